#include "engine/render/batch_queue.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/render/material.h"
#include "engine/render/quad_list.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

// More cells than this and a draw's bounds are kept in one list that every later draw reads.
constexpr int MAX_CELLS_PER_DRAW = 16;
constexpr size_t NONE = static_cast<size_t>(-1);

int cell_index(float v, int count) {
    if (!(v >= 0)) return 0;
    if (v >= static_cast<float>(count)) return count - 1;
    return static_cast<int>(v);
}

}  // namespace

void BatchQueue::set_area(Vector2 size) {
    // The cells hold the bounds of waiting draws: they stay as they are until those are drawn.
    if (count_ > 0) return;
    columns_ = std::clamp(static_cast<int>(std::ceil(size.x / CELL)), 1, 256);
    rows_ = std::clamp(static_cast<int>(std::ceil(size.y / CELL)), 1, 256);
    size_t needed = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    if (cells_.size() < needed) cells_.resize(needed);
}

void BatchQueue::cells_of(const Box& box, int& cx0, int& cy0, int& cx1, int& cy1) const {
    cx0 = cell_index(box.x0 / CELL, columns_);
    cx1 = cell_index(box.x1 / CELL, columns_);
    cy0 = cell_index(box.y0 / CELL, rows_);
    cy1 = cell_index(box.y1 / CELL, rows_);
}

inline BatchQueue::Join BatchQueue::joins(const Batch& b, const DrawBatch& draw, const Texture* texture) {
    if (b.direct ? b.direct_count + draw.vertex_count > b.direct_room
                 : b.vertices.size() + draw.vertex_count > MAX_BATCH_VERTICES)
        return Join::NO;
    if (b.texture == texture && b.material == draw.material && b.repeat == draw.repeat) return Join::SAME;
    // Plain-colour draws and draws from a texture with a white block (text, atlas pages) share a
    // batch: the plain ones sample the white block.
    if (b.material || b.repeat || draw.material || draw.repeat) return Join::NO;
    if (!texture && b.texture && b.texture->has_white_texel()) return Join::PLAIN_ON_WHITE;
    if (texture && !b.texture && texture->has_white_texel()) return Join::WHITE_OVER_PLAIN;
    return Join::NO;
}

size_t BatchQueue::latest_covered(const Box& box, size_t floor) {
    size_t last = count_ - 1, found = floor;
    uint64_t first = batches_[0].serial;
    int budget = LOOK_BACK;
    auto look = [&](std::vector<Entry>& entries) {
        // Entries of batches already drawn matter no more: the oldest go as they are met.
        size_t drawn = 0;
        while (drawn < entries.size() && entries[drawn].serial < first) ++drawn;
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(drawn));
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (--budget < 0) {
                found = last;
                return false;
            }
            if (it->serial < first) continue;
            size_t index = static_cast<size_t>(it->serial - first);
            if (index > found && it->box.overlaps(box)) {
                found = index;
                if (found == last) return false;
            }
        }
        return true;
    };
    if (!look(large_)) return found;
    int cx0, cy0, cx1, cy1;
    cells_of(box, cx0, cy0, cx1, cy1);
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            if (--budget < 0) return last;
            if (!look(cells_[static_cast<size_t>(cy) * static_cast<size_t>(columns_) +
                             static_cast<size_t>(cx)]))
                return found;
        }
    return found;
}

namespace {

// Boxes that are not numbers or reach out to minus infinity say nothing of where a draw lies.
bool telling(const BatchQueue::Box& box) {
    constexpr float far = -std::numeric_limits<float>::infinity();
    return box.x0 <= box.x1 && box.y0 <= box.y1 && box.x0 > far && box.y0 > far;
}

// Where a draw's texture coordinates land in its batch: its own, on a shared page, or all on the
// white block of the batch's texture (a plain-colour draw).
struct UvMap {
    enum Kind { OWN, PAGE, WHITE, NONE } kind = OWN;  // NONE: measured only, nothing written
    float u0 = 0, v0 = 0, du = 1, dv = 1;
};

// Draws whose vertices come placed already (their bounds measured with them).
struct GivenVertices {
    const Vertex* in;

    const Vertex& raw(size_t i) const { return in[i]; }
    void measure(size_t, BatchQueue::Box&) const {}  // measured with the bounds they came with
    void write(CompactVertex* out, size_t n, const UvMap& uv, BatchQueue::Box&, bool) const {
        for (size_t i = 0; i < n; ++i) {
            const Vertex& v = in[i];
            float u = v.u, w = v.v;
            if (uv.kind == UvMap::WHITE)
                u = uv.u0, w = uv.v0;
            else if (uv.kind == UvMap::PAGE)
                u = uv.u0 + v.u * uv.du, w = uv.v0 + v.v * uv.dv;
            out[i] = {v.x, v.y, u, w, v.r, v.g, v.b, v.a};
        }
    }
};

// Draws placed as they are written: four lanes at a time (x, y, u, v and the colour), each vertex
// read once and written once, with its bounds measured from the very numbers written.
using Lanes = float __attribute__((vector_size(16)));
static_assert(offsetof(Vertex, u) == 2 * sizeof(float) && offsetof(Vertex, r) == 4 * sizeof(float),
              "a vertex's position, texture position and colour lead it, as the lanes read them");
using LaneMask = int __attribute__((vector_size(16)));

inline Lanes load_lanes(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store_lanes(float* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

// `Fixed`, when not 0, is the vertex count known ahead (a quad's four), so the loop unrolls.
template <bool Shift, bool Measure, UvMap::Kind Kind, size_t Fixed = 0>
[[gnu::always_inline]] inline void write_placed(const VertexPlacement& h, size_t count, CompactVertex* out,
                                                const UvMap& uv, BatchQueue::Box& box) {
    const size_t n = Fixed ? Fixed : count;
    // Read by bytes: the source vertices may be kept without their custom data.
    const char* const source = reinterpret_cast<const char*>(h.source);
    const size_t stride = h.stride;
    // x' = x a + y b + c and y' = x d + y e + f in the first two lanes, u' = u du + u0 and
    // v' = v dv + v0 in the others, in the order of the scalar placing so the bits are the same.
    const Lanes by_x = {h.a, h.d, uv.du, uv.dv}, by_y = {h.b, h.e, 0, 0}, plus = {h.c, h.f, uv.u0, uv.v0};
    const Lanes shift = {h.dx, h.dy, 0, 0}, tint = {h.r, h.g, h.bl, h.al};
    const Lanes white = {0, 0, uv.u0, uv.v0}, zero = {0, 0, 0, 0};
    const LaneMask position = {-1, -1, 0, 0};
    auto put = [&](size_t i) {
        const float* s = reinterpret_cast<const float*>(source + i * stride);
        const Lanes p = load_lanes(s);
        const Lanes xs = __builtin_shuffle(p, LaneMask{0, 0, 2, 3});
        const Lanes ys = __builtin_shuffle(p, zero, LaneMask{1, 1, 4, 4});
        Lanes q = xs * by_x + ys * by_y + plus;
        if constexpr (Shift) q += shift;
        if constexpr (Kind == UvMap::OWN) q = position ? q : p;
        if constexpr (Kind == UvMap::WHITE) q = position ? q : white;
        if constexpr (Kind != UvMap::NONE) {
            store_lanes(&out[i].x, q);
            store_lanes(&out[i].r, load_lanes(s + 4) * tint);
        }
        return q;
    };
    if (n == 0) return;
    Lanes lo = put(0), hi = lo;
#pragma GCC unroll 4
    for (size_t i = 1; i < n; ++i) {
        const Lanes q = put(i);
        if constexpr (Measure) {
            // Not-a-number stays where the first vertex put it, as in a scalar min and max.
            lo = q < lo ? q : lo;
            hi = q > hi ? q : hi;
        }
    }
    if constexpr (Measure) box = {lo[0], lo[1], hi[0], hi[1]};
}

template <bool Shift>
struct PlacedVertices {
    const VertexPlacement& how;

    // Placing leaves the custom data as it is. Only a shader reads it, and vertices kept without
    // it never come with one.
    const Vertex& raw(size_t i) const { return how.source[i]; }
    void measure(size_t n, BatchQueue::Box& box) const {
        write_placed<Shift, true, UvMap::NONE>(how, n, nullptr, UvMap{}, box);
    }
    void write(CompactVertex* out, size_t n, const UvMap& uv, BatchQueue::Box& box, bool measure) const {
        if (measure)
            write_as<true>(out, n, uv, box);
        else
            write_as<false>(out, n, uv, box);
    }
    template <bool Measure>
    void write_as(CompactVertex* out, size_t n, const UvMap& uv, BatchQueue::Box& box) const {
        // Most draws are quads: their four vertices are written without a loop.
        if (n == 4)
            write_kind<Measure, 4>(out, n, uv, box);
        else
            write_kind<Measure, 0>(out, n, uv, box);
    }
    template <bool Measure, size_t Fixed>
    void write_kind(CompactVertex* out, size_t n, const UvMap& uv, BatchQueue::Box& box) const {
        if (uv.kind == UvMap::OWN)
            write_placed<Shift, Measure, UvMap::OWN, Fixed>(how, n, out, uv, box);
        else if (uv.kind == UvMap::PAGE)
            write_placed<Shift, Measure, UvMap::PAGE, Fixed>(how, n, out, uv, box);
        else
            write_placed<Shift, Measure, UvMap::WHITE, Fixed>(how, n, out, uv, box);
    }
};

}  // namespace

void BatchQueue::add(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place) {
    // In double the far edges come back exactly as the vertices have them.
    const Box box{static_cast<float>(draw.bounds.position.x), static_cast<float>(draw.bounds.position.y),
                  static_cast<float>(draw.bounds.position.x + draw.bounds.size.x),
                  static_cast<float>(draw.bounds.position.y + draw.bounds.size.y)};
    add_from(draw, texture, place, GivenVertices{draw.vertices}, &box);
}

void BatchQueue::add(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place,
                     const VertexPlacement& how) {
    if (how.shift)
        add_from(draw, texture, place, PlacedVertices<true>{how}, nullptr);
    else
        add_from(draw, texture, place, PlacedVertices<false>{how}, nullptr);
}

template <class Source>
void BatchQueue::add_from(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place,
                          const Source& source, const Box* measured) {
    // Most draws of a busy frame are quads that join the latest batch as they are: of its texture,
    // with no shader, in its layer and z index. They take the short way.
    if (count_ > 0 && draw.quads && !draw.material && draw.layer == layer_ && draw.z == z_) {
        Batch& b = batches_[count_ - 1];
        const size_t n = draw.vertex_count;
        const bool room =
            b.direct ? b.direct_count + n <= b.direct_room : b.vertices.size() + n <= MAX_BATCH_VERTICES;
        if (room && b.quads && b.texture == texture && !b.material && b.repeat == draw.repeat &&
            !(texture && texture->get_render_target())) {
            CompactVertex* out;
            if (b.direct) {
                out = b.direct + b.direct_count;
                b.direct_count += n;
            } else {
                size_t base = b.vertices.size();
                b.vertices.resize(base + n);
                out = b.vertices.data() + base;
            }
            UvMap uv;
            if (place) uv = {UvMap::PAGE, place->u0, place->v0, place->du, place->dv};
            Box box;
            if (measured) box = *measured;
            source.write(out, n, uv, box, measured == nullptr);
            if (!telling(box)) reorder_from_ = count_;
            if (count_ - 1 > reorder_from_) keep_bounds(b.serial, box);
            return;
        }
    }
    add_anywhere(draw, texture, place, source, measured);
}

template <class Source>
[[gnu::noinline]] void BatchQueue::add_anywhere(const DrawBatch& draw, const Texture* texture,
                                                const TextureAtlas::Place* place, const Source& source,
                                                const Box* measured) {
    const size_t n = draw.vertex_count;
    // A shader may move its vertices away from their bounds, a view's picture is read where it was
    // asked for, and bounds that say nothing fix a draw too: such a draw moves nowhere, and nothing
    // moves in front of it.
    const bool shaded = draw.material || (texture && texture->get_render_target());
    Box box;
    bool boxed = measured != nullptr;
    if (boxed) box = *measured;
    if (draw.layer != layer_ || draw.z != z_) {
        reorder_from_ = count_;
        layer_ = draw.layer;
        z_ = draw.z;
    }

    size_t target = NONE;
    Join join = Join::NO;
    if (count_ > 0) {
        size_t last = count_ - 1;
        join = joins(batches_[last], draw, texture);
        if (join != Join::NO) {
            target = last;
        } else if (!shaded && last > reorder_from_) {
            // Only a draw that may move needs its bounds before its vertices are written.
            if (!boxed) {
                source.measure(n, box);
                boxed = true;
            }
            if (telling(box)) {
                // Any batch from the latest one holding a draw this one covers takes it unchanged.
                size_t floor = latest_covered(box, reorder_from_);
                for (size_t k = last; k-- > floor;) {
                    join = joins(batches_[k], draw, texture);
                    if (join != Join::NO) {
                        target = k;
                        break;
                    }
                }
            }
        }
    }
    if (target == NONE) {
        if (count_ == MAX_WAITING) issue_oldest();
        if (batches_.size() == count_) batches_.emplace_back();
        target = count_++;
        Batch& fresh = batches_[target];
        fresh.clear();
        fresh.texture = texture;
        fresh.material = draw.material;
        fresh.repeat = draw.repeat;
        fresh.serial = next_serial_++;
        fresh.wide =
            draw.material && draw.material->get_shader() && draw.material->get_shader()->reads_custom_data();
        // Only the oldest batch writes into the stream: it is drawn before any other needs the room.
        if (target == 0 && !fresh.wide && stream_) {
            size_t room = 0;
            if (CompactVertex* at = stream_(n, room); at && room >= n) {
                fresh.direct = at;
                fresh.direct_room = std::min(room, MAX_BATCH_VERTICES);
            }
        }
        join = Join::SAME;
    }

    Batch& b = batches_[target];
    if (join == Join::WHITE_OVER_PLAIN) {
        Vector2 uv = texture->get_white_uv();
        CompactVertex* all = b.vertex_data();
        for (size_t i = 0, count = b.vertex_count(); i < count; ++i) {
            all[i].u = static_cast<float>(uv.x);
            all[i].v = static_cast<float>(uv.y);
        }
        b.texture = texture;
    }
    // Each vertex is written once here, in the layout the GPU reads.
    uint32_t base = static_cast<uint32_t>(b.vertex_count());
    CompactVertex* out;
    if (b.direct) {
        out = b.direct + base;
        b.direct_count += n;
    } else {
        b.vertices.resize(base + n);
        out = b.vertices.data() + base;
    }
    UvMap uv;
    if (join == Join::PLAIN_ON_WHITE) {
        Vector2 white = b.texture->get_white_uv();
        uv = {UvMap::WHITE, static_cast<float>(white.x), static_cast<float>(white.y), 0, 0};
    } else if (place) {
        uv = {UvMap::PAGE, place->u0, place->v0, place->du, place->dv};
    }
    source.write(out, n, uv, box, !boxed);
    if (b.wide)
        for (size_t i = 0; i < n; ++i) {
            const Vertex& v = source.raw(i);
            b.custom.push_back({v.c0, v.c1, v.c2, v.c3});
        }
    if (b.quads && !draw.quads) {
        // The first draw of another shape: the quads so far get their indices written out.
        b.indices.resize(base / 4 * 6);
        for (size_t i = 0; i < b.indices.size(); ++i) b.indices[i] = quad_list_index(i);
        b.quads = false;
    }
    if (!b.quads) {
        size_t first = b.indices.size();
        b.indices.resize(first + draw.index_count);
        for (size_t i = 0; i < draw.index_count; ++i) b.indices[first + i] = draw.indices[i] + base;
    }

    if (shaded || !telling(box)) reorder_from_ = count_;
    // Only draws that a later one could move in front of need their bounds kept.
    if (target <= reorder_from_) return;
    keep_bounds(b.serial, box);
}

void BatchQueue::keep_bounds(uint64_t serial, const Box& box) {
    const Entry entry{serial, box};
    int cx0, cy0, cx1, cy1;
    cells_of(box, cx0, cy0, cx1, cy1);
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > MAX_CELLS_PER_DRAW) {
        large_.push_back(entry);
        return;
    }
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            size_t index = static_cast<size_t>(cy) * static_cast<size_t>(columns_) + static_cast<size_t>(cx);
            if (cells_[index].empty()) filled_.push_back(index);
            cells_[index].push_back(entry);
        }
}

void BatchQueue::issue_oldest() {
    issue_(batches_[0]);
    batches_[0].clear();
    std::rotate(batches_.begin(), batches_.begin() + 1,
                batches_.begin() + static_cast<std::ptrdiff_t>(count_));
    --count_;
    if (reorder_from_ > 0) --reorder_from_;
}

void BatchQueue::flush() {
    for (size_t i = 0; i < count_; ++i) {
        issue_(batches_[i]);
        batches_[i].clear();
    }
    count_ = 0;
    reorder_from_ = 0;
    for (size_t index : filled_) cells_[index].clear();
    filled_.clear();
    large_.clear();
}

}  // namespace eng
