#include "engine/render/batch_queue.h"

#include <algorithm>
#include <cmath>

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

BatchQueue::Join BatchQueue::joins(const Batch& b, const DrawBatch& draw, const Texture* texture) {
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

void BatchQueue::add(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place) {
    const Vertex* in = draw.vertices;
    add_from(draw, texture, place, [in](size_t i) -> const Vertex& { return in[i]; });
}

void BatchQueue::add(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place,
                     const VertexPlacement& how) {
    // A copy, so the placement's numbers stay in registers while the vertices are written.
    const VertexPlacement h = how;
    if (h.shift)
        add_from(draw, texture, place, [h](size_t i) { return h.place<true>(h.source[i]); });
    else
        add_from(draw, texture, place, [h](size_t i) { return h.place<false>(h.source[i]); });
}

template <class Source>
void BatchQueue::add_from(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place,
                          const Source& vertex_at) {
    Box box{static_cast<float>(draw.bounds.position.x), static_cast<float>(draw.bounds.position.y),
            static_cast<float>(draw.bounds.position.x + draw.bounds.size.x),
            static_cast<float>(draw.bounds.position.y + draw.bounds.size.y)};
    // A shader may move its vertices away from their bounds, a view's picture is read where it was
    // asked for, and bounds that are not numbers say nothing: such a draw moves nowhere, and nothing
    // moves in front of it.
    bool fixed =
        draw.material || (texture && texture->get_render_target()) || !(box.x0 <= box.x1 && box.y0 <= box.y1);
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
        } else if (!fixed && last > reorder_from_) {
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
            if (CompactVertex* at = stream_(draw.vertex_count, room); at && room >= draw.vertex_count) {
                fresh.direct = at;
                fresh.direct_room = std::min(room, MAX_BATCH_VERTICES);
            }
        }
        join = Join::SAME;
    }
    if (fixed) reorder_from_ = count_;

    Batch& b = batches_[target];
    if (join == Join::WHITE_OVER_PLAIN) {
        Vector2 uv = texture->get_white_uv();
        CompactVertex* all = b.vertex_data();
        for (size_t i = 0, n = b.vertex_count(); i < n; ++i) {
            all[i].u = static_cast<float>(uv.x);
            all[i].v = static_cast<float>(uv.y);
        }
        b.texture = texture;
    }
    // Each vertex is written once here, in the layout the GPU reads.
    uint32_t base = static_cast<uint32_t>(b.vertex_count());
    const size_t n = draw.vertex_count;
    CompactVertex* out;
    if (b.direct) {
        out = b.direct + base;
        b.direct_count += n;
    } else {
        b.vertices.resize(base + n);
        out = b.vertices.data() + base;
    }
    if (join == Join::PLAIN_ON_WHITE) {
        Vector2 white = b.texture->get_white_uv();
        float wu = static_cast<float>(white.x), wv = static_cast<float>(white.y);
        for (size_t i = 0; i < n; ++i) {
            const Vertex& v = vertex_at(i);
            out[i] = {v.x, v.y, wu, wv, v.r, v.g, v.b, v.a};
        }
    } else if (place) {
        const float u0 = place->u0, v0 = place->v0, du = place->du, dv = place->dv;
        for (size_t i = 0; i < n; ++i) {
            const Vertex& v = vertex_at(i);
            out[i] = {v.x, v.y, u0 + v.u * du, v0 + v.v * dv, v.r, v.g, v.b, v.a};
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            const Vertex& v = vertex_at(i);
            out[i] = {v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a};
        }
    }
    if (b.wide)
        for (size_t i = 0; i < n; ++i) {
            const Vertex& v = vertex_at(i);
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

    // Only draws that a later one could move in front of need their bounds kept.
    if (target <= reorder_from_) return;
    Entry entry{b.serial, box};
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
