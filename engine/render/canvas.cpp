/*
 * Records 2D drawing as a list of commands over two shared arrays, vertices and indices. A draw
 * opens a command with begin, adds vertices that add_vertex moves through the current transform,
 * adds triangles numbered from the command's first vertex, and closes it with end, which fixes the
 * counts. Lines and outlines are built by stroke, filled circles and rounded rectangles by
 * fill_convex_fan. Curves and text read one raster scale shared by all canvases, so a recording
 * that used curve_segments is marked as sized for that scale. Multimeshes and particles add no
 * vertices and keep a reference with the transform instead.
 */
#include "engine/render/canvas.h"

#include <bit>
#include <cmath>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/geom/triangulate.h"
#include "engine/render/quad_list.h"

namespace eng {

namespace {

// Soft edges fade from full alpha to zero over this distance. It is measured in the caller's units
// before the transform, so a scaled canvas scales the fade too.
constexpr double Feather = 1.0;

// One value for every canvas: it sets both the size glyphs are rasterised at and how many points
// curves get.
double& text_raster_scale() {
    static double scale = 1.0;
    return scale;
}

// Radius 40 gives 30 segments; the clamp holds small or negative radii at 12 and anything from 128
// up at 96.
int circle_segments(double radius) { return std::clamp(static_cast<int>(radius * 0.75), 12, 96); }

// Drops points closer than 1e-6 to the last one kept, since a segment without length has no
// direction to build a normal from. Comparing with the kept point, not the previous input, lets a
// run of tiny steps still add up to a new point. When colors is given it must hold at least one
// entry; it comes back with one colour per kept point, its last entry repeated where it was too
// short.
std::vector<Vector2> without_repeats(const std::vector<Vector2>& points, std::vector<Color>* colors) {
    std::vector<Vector2> out;
    std::vector<Color> cols;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!out.empty() && out.back().distance_squared_to(points[i]) < 1e-12) continue;
        out.push_back(points[i]);
        if (colors) cols.push_back((*colors)[std::min(i, colors->size() - 1)]);
    }
    if (colors) *colors = std::move(cols);
    return out;
}

// Each outline that cannot be filled is reported once, not on every redraw.
bool first_report_of(const std::vector<Vector2>& points) {
    // Outlines are remembered by a hash of their coordinates' bits, so one that moves or changes
    // shape counts as new.
    static std::unordered_set<uint64_t> reported;
    uint64_t h = 1469598103934665603ull;
    for (Vector2 p : points)
        for (double v : {p.x, p.y}) {
            h ^= std::bit_cast<uint64_t>(v);
            h *= 1099511628211ull;
        }
    // Bounds the memory when outlines keep changing; after the reset an outline reported earlier
    // may be reported once more.
    if (reported.size() >= 4096) reported.clear();
    return reported.insert(h).second;
}

// The points an arc spanning `span` radians needs for its size on screen, at most `asked`.
int arc_points(Canvas& canvas, double radius, double span, int asked) {
    // The upper limit is set far out of the way here, so that `asked` is what caps the result
    // below.
    const int turn = canvas.curve_segments(radius, 12, 1 << 16);
    // The extra one is there because n segments have n + 1 ends: half of a 16-segment turn spans 8
    // segments and takes 9 points.
    const int needed = static_cast<int>(std::ceil(turn * std::min(std::abs(span), TAU) / TAU)) + 1;
    // Never less than two, because the callers divide by the count minus one.
    return std::clamp(needed, 2, std::max(asked, 2));
}

}  // namespace

// Tells whether the indices are exactly what the shared quad list would give, so 8 vertices need
// 12 indices, each equal to the list's entry. An empty draw is not a quad list.
bool is_quad_list(const uint32_t* indices, size_t index_count, size_t vertex_count) {
    if (vertex_count == 0 || vertex_count % 4 != 0 || index_count != vertex_count / 4 * 6) return false;
    for (size_t i = 0; i < index_count; ++i)
        if (indices[i] != quad_list_index(i)) return false;
    return true;
}

const char* draw_kind_name(DrawKind kind) {
    // Indexed by the enum's value, so the names must stay in the order of DrawKind.
    static const char* names[] = {"polygon", "polyline", "line",       "rect", "rounded_rect", "circle",
                                  "arc",     "texture",  "nine_patch", "text", "multimesh",    "particles"};
    int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(DrawKind::COUNT) ? names[i] : "?";
}

// Empties the arrays but leaves their capacity, so the next recording of similar size need not
// allocate. The transform and the material are reset as well and have to be set again for a new
// recording.
void Canvas::clear() {
    sized_for_scale_ = false;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    xform_ = Transform2D();
    material_.reset();
}

// Replaces the transform instead of adding to it. Vertices are transformed as they are added, so
// those already recorded stay where they are.
void Canvas::draw_set_transform(Vector2 position, double rotation, Vector2 scale) {
    xform_ = Transform2D::from_parts(position, rotation, scale);
}

// The reference points into commands_, and the next begin may move that storage. A draw must
// therefore finish with its command and end it before it begins another.
DrawCommand& Canvas::begin(DrawKind kind, const TextureRef& texture) {
    DrawCommand& cmd = commands_.emplace_back();
    cmd.kind = kind;
    cmd.texture = texture;
    cmd.material = material_;
    cmd.first_vertex = static_cast<uint32_t>(vertices_.size());
    cmd.first_index = static_cast<uint32_t>(indices_.size());
    // Later vertex numbers count from here, which keeps each command's indices independent of what
    // was recorded before it.
    base_vertex_ = cmd.first_vertex;
    return cmd;
}

void Canvas::end(DrawCommand& cmd) {
    cmd.vertex_count = static_cast<uint32_t>(vertices_.size()) - cmd.first_vertex;
    cmd.index_count = static_cast<uint32_t>(indices_.size()) - cmd.first_index;
    // Reads the counts set just above, so it has to come last. The comparison works because the
    // indices count from the command's own first vertex.
    cmd.quads = is_quad_list(indices_.data() + cmd.first_index, cmd.index_count, cmd.vertex_count);
}

// Returns the vertex's number within the open command: with 100 vertices stored before begin, the
// first one added gives 101 - 1 - 100 = 0. The transform is applied in double precision and
// narrowed to float afterwards. The last four fields start at zero.
uint32_t Canvas::add_vertex(Vector2 p, Vector2 uv, Color c) {
    Vector2 q = xform_.xform(p);
    vertices_.push_back({static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(uv.x),
                         static_cast<float>(uv.y), static_cast<float>(c.r), static_cast<float>(c.g),
                         static_cast<float>(c.b), static_cast<float>(c.a), 0, 0, 0, 0});
    return static_cast<uint32_t>(vertices_.size()) - 1 - base_vertex_;
}

void Canvas::add_triangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }

// Builds a band around the line: each point gets a left and a right vertex along its mitre, and
// neighbouring pairs are joined by two triangles. With antialiasing, a second pair further out
// with zero alpha makes a fading strip on both sides.
void Canvas::stroke(const std::vector<Vector2>& in_points, const std::vector<Color>& in_colors, double width,
                    bool closed, bool antialiased) {
    // An empty list becomes one default colour, because the lookups by index below need at least
    // one entry.
    std::vector<Color> colors = in_colors.empty() ? std::vector<Color>{Color()} : in_colors;
    std::vector<Vector2> pts = without_repeats(in_points, &colors);
    // A closed line whose last point repeats the first would get a closing segment of no length,
    // so the repeat goes, together with its colour.
    if (closed && pts.size() > 2 && pts.front().distance_squared_to(pts.back()) < 1e-12) {
        pts.pop_back();
        colors.pop_back();
    }
    // Leaves the caller's command without vertices; the caller still ends it.
    if (pts.size() < 2) return;
    double hw = std::max(width, 1.0) * 0.5;
    size_t n = pts.size();
    // A closed line visits its first point twice, so that the last segment has a pair of vertices
    // to end on: 4 points give 5 pairs and 4 segments.
    size_t count = closed ? n + 1 : n;
    std::vector<uint32_t> inner_l, inner_r, outer_l, outer_r;
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        Vector2 p = pts[i];
        bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
        // The missing neighbour at an open end yields a zero vector, and the mitre then comes from
        // the side that exists.
        Vector2 d_prev = has_prev ? (p - pts[(i + n - 1) % n]).normalized() : Vector2();
        Vector2 d_next = has_next ? (pts[(i + 1) % n] - p).normalized() : Vector2();
        Vector2 n_prev{-d_prev.y, d_prev.x}, n_next{-d_next.y, d_next.x};
        Vector2 miter = has_prev && has_next ? (n_prev + n_next).normalized() : (has_prev ? n_prev : n_next);
        // Where the line turns straight back on itself the two normals cancel out; one of them
        // then stands in for the mitre.
        if (miter.length_squared() < 1e-12) miter = has_next ? n_next : n_prev;
        double cosv = has_next ? miter.dot(n_next) : miter.dot(n_prev);
        // Dividing by the cosine keeps the band's width through a corner: at a right angle the
        // cosine is about 0.707, so a half width of 5 reaches 7.07 along the mitre. The floor of
        // 0.25 stops sharp corners at four half widths instead of letting them spike.
        double len = hw / std::max(cosv, 0.25);
        Color c = colors[std::min(i, colors.size() - 1)];
        inner_l.push_back(add_vertex(p + miter * len, {}, c));
        inner_r.push_back(add_vertex(p - miter * len, {}, c));
        if (antialiased) {
            // Uses the same floor as the solid edge, so both edges are cut short at the same angle
            // and the fade stays outside the band.
            double flen = (hw + Feather) / std::max(cosv, 0.25);
            outer_l.push_back(add_vertex(p + miter * flen, {}, c.with_alpha(0)));
            outer_r.push_back(add_vertex(p - miter * flen, {}, c.with_alpha(0)));
        }
    }
    // Each step joins pair k to pair k + 1, which is why it stops one short of the count.
    for (size_t k = 0; k + 1 < count; ++k) {
        add_triangle(inner_l[k], inner_r[k], inner_r[k + 1]);
        add_triangle(inner_l[k], inner_r[k + 1], inner_l[k + 1]);
        if (antialiased) {
            add_triangle(outer_l[k], inner_l[k], inner_l[k + 1]);
            add_triangle(outer_l[k], inner_l[k + 1], outer_l[k + 1]);
            add_triangle(inner_r[k], outer_r[k], outer_r[k + 1]);
            add_triangle(inner_r[k], outer_r[k + 1], inner_r[k + 1]);
        }
    }
}

// Fills by joining the centre to each edge of the ring, so each edge must be visible from the
// centre. The ring is taken as closed and must not repeat its first point at the end.
void Canvas::fill_convex_fan(Vector2 center, const std::vector<Vector2>& ring, Color color,
                             bool antialiased) {
    // The rim's and the feather's vertices follow one another, so their numbers need no lists.
    const uint32_t c = add_vertex(center, {}, color);
    for (const auto& p : ring) add_vertex(p, {}, color);
    const uint32_t n = static_cast<uint32_t>(ring.size());
    // The modulo brings the step after the last point back to the first: in a ring of 12, rim(12)
    // is rim(0). An empty ring runs no loop, so the modulo by zero is not reached.
    auto rim = [&](uint32_t i) { return c + 1 + i % n; };
    for (uint32_t i = 0; i < n; ++i) add_triangle(c, rim(i), rim(i + 1));
    if (!antialiased) return;
    // The fade runs straight away from the centre, not along the edge's normal; on a circle the
    // two agree.
    for (const auto& p : ring) add_vertex(p + (p - center).normalized() * Feather, {}, color.with_alpha(0));
    auto outer = [&](uint32_t i) { return c + 1 + n + i % n; };
    for (uint32_t i = 0; i < n; ++i) {
        add_triangle(rim(i), outer(i), outer(i + 1));
        add_triangle(rim(i), outer(i + 1), rim(i + 1));
    }
}

void Canvas::draw_line(Vector2 from, Vector2 to, Color color, double width, bool antialiased) {
    auto& cmd = begin(DrawKind::LINE, nullptr);
    // When both ends coincide stroke adds nothing, and the command stays in the list empty.
    stroke({from, to}, {color}, width, false, antialiased);
    end(cmd);
}

void Canvas::draw_polyline(const std::vector<Vector2>& points, Color color, double width, bool antialiased) {
    auto& cmd = begin(DrawKind::POLYLINE, nullptr);
    stroke(points, {color}, width, false, antialiased);
    end(cmd);
}

void Canvas::draw_polyline_colors(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                                  double width, bool antialiased) {
    auto& cmd = begin(DrawKind::POLYLINE, nullptr);
    // Fewer colours than points repeat the last one for the rest; an empty list draws in the
    // default colour.
    stroke(points, colors, width, false, antialiased);
    end(cmd);
}

// Shapes the band as stroke does, with v running from 0 on the left edge to 1 on the right. It has
// its own loop because u depends on the distance travelled along the line. There is no soft edge.
void Canvas::draw_textured_polyline(const std::vector<Vector2>& in_points, const TextureRef& texture,
                                    double width, Color color, double tile_length) {
    auto& cmd = begin(DrawKind::POLYLINE, texture);
    cmd.repeat = tile_length > 0.0;
    std::vector<Vector2> pts = without_repeats(in_points, nullptr);
    double hw = std::max(width, 1.0) * 0.5;
    double along = 0.0;
    std::vector<uint32_t> left, right;
    // The size test sits in the loop condition so that fewer than two points add nothing while the
    // command is still ended below.
    for (size_t i = 0; i < pts.size() && pts.size() >= 2; ++i) {
        Vector2 d_prev = i > 0 ? (pts[i] - pts[i - 1]).normalized() : Vector2();
        Vector2 d_next = i + 1 < pts.size() ? (pts[i + 1] - pts[i]).normalized() : Vector2();
        Vector2 n_prev{-d_prev.y, d_prev.x}, n_next{-d_next.y, d_next.x};
        // At either end one of the normals is zero, so the sum is simply the other one.
        Vector2 miter = (n_prev + n_next).normalized();
        if (miter.length_squared() < 1e-12) miter = i + 1 < pts.size() ? n_next : n_prev;
        double cosv = miter.dot(i + 1 < pts.size() ? n_next : n_prev);
        double len = hw / std::max(cosv, 0.25);
        if (i > 0) along += pts[i].distance_to(pts[i - 1]);
        // Counts tiles along the centre line: 80 units in, with a tile length of 32, u is 2.5.
        // Without a tile length it stays 0 until the pass below.
        double u = tile_length > 0.0 ? along / tile_length : 0.0;
        left.push_back(add_vertex(pts[i] + miter * len, {u, 0}, color));
        right.push_back(add_vertex(pts[i] - miter * len, {u, 1}, color));
    }
    double total = along;
    if (tile_length <= 0.0 && total > 0.0) {
        // Stretched once along the whole line.
        double acc = 0.0;
        // The total length is known only once all points have been passed, so u is filled in
        // afterwards: segments of 30 and 10 give 0, 0.75 and 1.
        for (size_t i = 0; i < left.size(); ++i) {
            if (i > 0) acc += pts[i].distance_to(pts[i - 1]);
            // The stored numbers count from the command's first vertex, so base_vertex_ has to be
            // added to reach the shared array.
            vertices_[base_vertex_ + left[i]].u = static_cast<float>(acc / total);
            vertices_[base_vertex_ + right[i]].u = static_cast<float>(acc / total);
        }
    }
    for (size_t k = 0; k + 1 < left.size(); ++k) {
        add_triangle(left[k], right[k], right[k + 1]);
        add_triangle(left[k], right[k + 1], left[k + 1]);
    }
    end(cmd);
}

// Adds a command on every path, even when nothing can be filled; draw_triangles and
// draw_repeating_textured_polygon rely on that when they change the last command. With no indices
// the points are an outline to triangulate; otherwise they are just the corners that the indices
// pick from.
void Canvas::draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                          const std::vector<Vector2>& uvs, const TextureRef& texture,
                          const std::vector<int32_t>& indices) {
    auto& cmd = begin(DrawKind::POLYGON, texture);
    std::vector<int32_t> made;
    const std::vector<int32_t>* tris = &indices;
    if (points.size() >= 3 && indices.empty()) {
        made = geom::triangulate_polygon(points);
        tris = &made;
        // An outline that crosses or touches itself has no inside to fill: nothing is drawn.
        if (made.empty() && first_report_of(points))
            log_warning(
                strf("[Canvas] a polygon of %zu points crosses or touches itself or has no area; "
                     "it is not filled",
                     points.size()));
    }
    if (points.size() >= 3 && !tris->empty()) {
        // Figures hand over hundreds of points a frame: room is made once, colours read directly.
        vertices_.reserve(vertices_.size() + points.size());
        indices_.reserve(indices_.size() + tris->size());
        // With too few colours the last one covers the remaining points, which is how a single
        // colour fills a whole polygon.
        const bool per_point = colors.size() >= points.size();
        const Color first = colors.empty() ? Color() : colors.front();
        for (size_t i = 0; i < points.size(); ++i) {
            const Color c = per_point        ? colors[i]
                            : colors.empty() ? first
                                             : colors[std::min(i, colors.size() - 1)];
            add_vertex(points[i], i < uvs.size() ? uvs[i] : Vector2(), c);
        }
        const auto count = static_cast<int32_t>(points.size());
        // A triangle naming a point outside the list is dropped whole, and one or two indices left
        // over at the end are ignored: 7 indices make 2 triangles.
        auto fits = [count](int32_t v) { return v >= 0 && v < count; };
        for (size_t i = 0; i + 2 < tris->size(); i += 3) {
            const int32_t a = (*tris)[i], b = (*tris)[i + 1], c = (*tris)[i + 2];
            if (fits(a) && fits(b) && fits(c))
                add_triangle(static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c));
        }
    }
    end(cmd);
}

void Canvas::draw_triangles(DrawKind kind, const std::vector<Vector2>& points,
                            const std::vector<Color>& colors, const std::vector<Vector2>& uvs,
                            const TextureRef& texture, const std::vector<int32_t>& indices) {
    // An empty list would make draw_polygon triangulate the points as an outline, which is not
    // what a list of triangles means.
    if (indices.empty()) return;
    draw_polygon(points, colors, uvs, texture, indices);
    // draw_polygon records its command as a polygon, so the caller's kind is put in afterwards.
    commands_.back().kind = kind;
}

// Takes finished vertices as they are: the canvas transform is not applied. The indices must count
// from the first vertex given and stay below vertex_count, because they are copied without a
// check.
void Canvas::draw_vertices(const Vertex* vertices, size_t vertex_count, const uint32_t* indices,
                           size_t index_count, const TextureRef& texture) {
    if (vertex_count == 0 || index_count == 0) return;
    auto& cmd = begin(DrawKind::POLYGON, texture);
    vertices_.insert(vertices_.end(), vertices, vertices + vertex_count);
    indices_.insert(indices_.end(), indices, indices + index_count);
    end(cmd);
}

void Canvas::draw_colored_polygon(const std::vector<Vector2>& points, Color color,
                                  const std::vector<Vector2>& uvs, const TextureRef& texture) {
    draw_polygon(points, {color}, uvs, texture);
}

void Canvas::draw_repeating_textured_polygon(const std::vector<Vector2>& points, const TextureRef& texture,
                                             Color color, const std::vector<Vector2>& uvs,
                                             const std::vector<int32_t>& indices) {
    Vector2 size = texture ? texture->get_size() : Vector2(1, 1);
    // Keeps the division below away from zero; the coordinates then pass through unchanged.
    if (size.x <= 0 || size.y <= 0) size = {1, 1};
    std::vector<Vector2> norm;
    norm.reserve(points.size());
    // Texture coordinates arrive in texels and are scaled to the texture's size. A point without
    // one uses its own position, so on a 64 by 64 texture the point (96, 32) samples (1.5, 0.5)
    // and the pattern stays fixed to the canvas's coordinates.
    for (size_t i = 0; i < points.size(); ++i) norm.push_back((i < uvs.size() ? uvs[i] : points[i]) / size);
    draw_polygon(points, {color}, norm, texture, indices);
    commands_.back().repeat = true;
}

void Canvas::draw_rect(const Rect2& rect, Color color, bool filled, double width, bool antialiased) {
    Vector2 a = rect.position, b = rect.end();
    if (filled) {
        auto& cmd = begin(DrawKind::RECT, nullptr);
        uint32_t i0 = add_vertex(a, {0, 0}, color), i1 = add_vertex({b.x, a.y}, {1, 0}, color);
        uint32_t i2 = add_vertex(b, {1, 1}, color), i3 = add_vertex({a.x, b.y}, {0, 1}, color);
        add_triangle(i0, i1, i2);
        add_triangle(i0, i2, i3);
        end(cmd);
        return;
    }
    auto& cmd = begin(DrawKind::RECT, nullptr);
    // The outline sits inside the rectangle so that neighbouring boxes do not overlap.
    double h = std::max(width, 1.0) * 0.5;
    // The centre line moves in by half the width: a box from 0 to 10 with width 2 is stroked from
    // 1 to 9 and its solid edge ends at 0 and 10. The antialiased fade still lies outside that.
    stroke({{a.x + h, a.y + h}, {b.x - h, a.y + h}, {b.x - h, b.y - h}, {a.x + h, b.y - h}}, {color}, width,
           true, antialiased);
    end(cmd);
}

void Canvas::draw_rounded_rect(const Rect2& rect, Color color, double radius, bool filled, double width,
                               bool antialiased) {
    // Half the shorter side is the most a corner can take before two of them overlap.
    double r = std::clamp(radius, 0.0, std::min(std::abs(rect.size.x), std::abs(rect.size.y)) * 0.5);
    // This is the radius of the outline's centre line; radius 10 with width 4 becomes 8, so the
    // outer edge is still rounded by 10.
    if (!filled) r = std::max(0.0, r - std::max(width, 1.0) * 0.5);
    Rect2 box = rect;
    if (!filled) {
        double h = std::max(width, 1.0) * 0.5;
        box = Rect2(rect.position + Vector2(h, h), rect.size - Vector2(2 * h, 2 * h));
    }
    std::vector<Vector2> ring;
    int seg = std::clamp(static_cast<int>(r * 0.5), 2, 16);
    if (r > 0) {
        // A quarter turn needs a quarter of what a whole turn of the outermost edge needs on screen.
        const double outer = r + (filled ? 0.0 : std::max(width, 1.0) * 0.5) + (antialiased ? Feather : 0.0);
        // Adding 3 before dividing rounds up, so 13 segments for a turn become 4 per corner. The
        // result can only lower the count, and the minimum of 8 keeps at least 2.
        seg = std::min(seg, (curve_segments(outer, 8, 4 * seg) + 3) / 4);
    }
    // Listed in the order the angles below sweep, starting at the top right, so that the four
    // quarter arcs follow one another as a single ring.
    Vector2 centers[4] = {{box.end().x - r, box.position.y + r},
                          {box.end().x - r, box.end().y - r},
                          {box.position.x + r, box.end().y - r},
                          {box.position.x + r, box.position.y + r}};
    for (int c = 0; c < 4; ++c) {
        double start = -PI / 2 + c * PI / 2;
        for (int s = 0; s <= seg; ++s) {
            double ang = start + (PI / 2) * s / seg;
            ring.push_back(centers[c] + Vector2(std::cos(ang), std::sin(ang)) * r);
        }
    }
    // With radius 0 each corner's points fall on one spot, and this leaves a plain box of four
    // points.
    ring = without_repeats(ring, nullptr);
    auto& cmd = begin(DrawKind::ROUNDED_RECT, nullptr);
    if (filled)
        fill_convex_fan(box.get_center(), ring, color, antialiased);
    else
        stroke(ring, {color}, width, true, antialiased);
    end(cmd);
}

void Canvas::draw_circle(Vector2 center, double radius, Color color, bool filled, double width,
                         bool antialiased) {
    // As fine as the outermost edge needs on screen, never finer than a circle of its size was drawn.
    const double outer =
        std::abs(radius) + (filled ? 0.0 : std::max(width, 1.0) * 0.5) + (antialiased ? Feather : 0.0);
    // The ceiling comes from the radius alone: a radius of 100 allows at most 75 segments, however
    // large the raster scale is.
    const int seg = curve_segments(outer, 12, circle_segments(radius));
    std::vector<Vector2> ring;
    // Stops before the full turn because both ways of drawing the ring join its last point to the
    // first.
    for (int i = 0; i < seg; ++i) ring.push_back(center + Vector2::from_angle(TAU * i / seg) * radius);
    auto& cmd = begin(DrawKind::CIRCLE, nullptr);
    if (filled)
        fill_convex_fan(center, ring, color, antialiased);
    else
        stroke(ring, {color}, width, true, antialiased);
    end(cmd);
}

void Canvas::draw_arc(Vector2 center, double radius, double start_angle, double end_angle, int point_count,
                      Color color, double width, bool antialiased) {
    // The caller's point_count is an upper limit; a small arc gets by with fewer. The radius
    // passed is that of the outermost edge, the one where corners would show most.
    point_count =
        arc_points(*this, std::abs(radius) + std::max(width, 1.0) * 0.5 + (antialiased ? Feather : 0.0),
                   end_angle - start_angle, point_count);
    std::vector<Vector2> pts;
    for (int i = 0; i < point_count; ++i) {
        double t = static_cast<double>(i) / (point_count - 1);
        pts.push_back(center + Vector2::from_angle(lerp(start_angle, end_angle, t)) * radius);
    }
    auto& cmd = begin(DrawKind::ARC, nullptr);
    // On a full turn the last point lands on the first, so it is dropped and the line is closed
    // instead, giving the seam a proper join.
    bool full = std::abs(end_angle - start_angle) >= TAU - 1e-9;
    if (full) pts.pop_back();
    stroke(pts, {color}, width, full, antialiased);
    end(cmd);
}

void Canvas::draw_filled_arc(Vector2 center, double radius, double start_angle, double end_angle,
                             int point_count, Color color, bool antialiased) {
    point_count = arc_points(*this, std::abs(radius) + (antialiased ? Feather : 0.0), end_angle - start_angle,
                             point_count);
    bool full = std::abs(end_angle - start_angle) >= TAU - 1e-9;
    std::vector<Vector2> rim;
    for (int i = 0; i < point_count; ++i) {
        double t = static_cast<double>(i) / (point_count - 1);
        rim.push_back(center + Vector2::from_angle(lerp(start_angle, end_angle, t)) * radius);
    }
    auto& cmd = begin(DrawKind::ARC, nullptr);
    if (full) {
        rim.pop_back();
        fill_convex_fan(center, rim, color, antialiased);
        end(cmd);
        return;
    }
    // A partial arc builds its own fan, because fill_convex_fan would also join the last rim point
    // to the first and close the open side.
    uint32_t c = add_vertex(center, {}, color);
    std::vector<uint32_t> ids;
    for (const auto& p : rim) ids.push_back(add_vertex(p, {}, color));
    for (size_t i = 0; i + 1 < ids.size(); ++i) add_triangle(c, ids[i], ids[i + 1]);
    if (antialiased) {
        // Soften the curved edge; the two straight edges meet the centre and stay sharp.
        std::vector<uint32_t> outer;
        for (const auto& p : rim)
            outer.push_back(add_vertex(p + (p - center).normalized() * Feather, {}, color.with_alpha(0)));
        for (size_t i = 0; i + 1 < ids.size(); ++i) {
            add_triangle(ids[i], outer[i], outer[i + 1]);
            add_triangle(ids[i], outer[i + 1], ids[i + 1]);
        }
    }
    end(cmd);
}

void Canvas::draw_texture(const TextureRef& texture, Vector2 position, Color modulate) {
    if (!texture) return;
    // The empty source rectangle stands for the whole texture.
    draw_texture_rect_region(texture, Rect2(position, texture->get_size()), Rect2(), modulate);
}

void Canvas::draw_texture_rect(const TextureRef& texture, const Rect2& rect, bool tile, Color modulate) {
    if (!texture) return;
    if (!tile) {
        draw_texture_rect_region(texture, rect, Rect2(), modulate);
        return;
    }
    auto& cmd = begin(DrawKind::TEXTURE, texture);
    cmd.repeat = true;
    Vector2 a = rect.position, b = rect.end();
    // Coordinates beyond 1 make the texture repeat: a rectangle 100 wide over a texture 40 wide
    // ends at u = 2.5, two and a half copies.
    Vector2 uv = rect.size / texture->get_size();
    uint32_t i0 = add_vertex(a, {0, 0}, modulate), i1 = add_vertex({b.x, a.y}, {uv.x, 0}, modulate);
    uint32_t i2 = add_vertex(b, uv, modulate), i3 = add_vertex({a.x, b.y}, {0, uv.y}, modulate);
    add_triangle(i0, i1, i2);
    add_triangle(i0, i2, i3);
    end(cmd);
}

void Canvas::draw_texture_rect_region(const TextureRef& texture, const Rect2& rect, const Rect2& src_rect,
                                      Color modulate) {
    if (!texture) return;
    Vector2 ts = texture->get_size();
    // Checked before begin, so a texture without size leaves no command and the divisions below
    // are sound.
    if (ts.x <= 0 || ts.y <= 0) return;
    Rect2 src = src_rect.size == Vector2() ? Rect2({}, ts) : src_rect;
    auto& cmd = begin(DrawKind::TEXTURE, texture);
    Vector2 a = rect.position, b = rect.end();
    // Converts texels to fractions of the texture: a region starting at 32 and 16 wide in a
    // 64-wide texture runs from 0.5 to 0.75.
    Vector2 ua = src.position / ts, ub = src.end() / ts;
    uint32_t i0 = add_vertex(a, ua, modulate), i1 = add_vertex({b.x, a.y}, {ub.x, ua.y}, modulate);
    uint32_t i2 = add_vertex(b, ub, modulate), i3 = add_vertex({a.x, b.y}, {ua.x, ub.y}, modulate);
    add_triangle(i0, i1, i2);
    add_triangle(i0, i2, i3);
    end(cmd);
}

// Cuts the target and the source into a 3 by 3 grid at the margins. Corners keep their size, edges
// stretch along one direction and the middle along both. Pieces that would paint nothing are
// sorted out first, then only the grid points still needed become vertices.
void Canvas::draw_nine_patch(const TextureRef& texture, const Rect2& rect, const Rect2& src_rect,
                             NinePatchMargins m, bool draw_center, Color modulate) {
    if (!texture) return;
    Vector2 ts = texture->get_size();
    if (ts.x <= 0 || ts.y <= 0) return;
    Rect2 src = src_rect.size == Vector2() ? Rect2({}, ts) : src_rect;
    // Margins larger than the target squeeze evenly instead of overlapping.
    double sx =
        m.left + m.right > rect.size.x && m.left + m.right > 0 ? rect.size.x / (m.left + m.right) : 1.0;
    // Worked out apart from the horizontal factor: margins of 30 and 30 in a height of 40 shrink
    // to 20 each, leaving no middle row, while the columns may keep their full margins.
    double sy =
        m.top + m.bottom > rect.size.y && m.top + m.bottom > 0 ? rect.size.y / (m.top + m.bottom) : 1.0;
    double xs[4] = {rect.position.x, rect.position.x + m.left * sx, rect.end().x - m.right * sx,
                    rect.end().x};
    double ys[4] = {rect.position.y, rect.position.y + m.top * sy, rect.end().y - m.bottom * sy,
                    rect.end().y};
    // The source side keeps the unsqueezed margins, so a squeezed border still shows its whole
    // strip of texture, only smaller.
    double us[4] = {src.position.x, src.position.x + m.left, src.end().x - m.right, src.end().x};
    double vs[4] = {src.position.y, src.position.y + m.top, src.end().y - m.bottom, src.end().y};
    // A margin of nothing leaves pieces without area: they would cover no pixel, and the grid
    // points only they use are left out too.
    // Nor is a piece whose texels are all clear drawn (a frame's open middle): with the texel beside
    // them that smooth filtering blends in, they paint nothing under the plain shader.
    auto clear = [&](int i, int j) {
        // A custom material may paint where the texture is clear, so with one set no piece is
        // skipped on these grounds.
        if (material_) return false;
        // Margins wider than the source make its middle column run backwards; taking the smaller
        // and larger end keeps the tested range in order.
        const auto lo = [](double a, double b) { return static_cast<int>(std::floor(std::min(a, b))) - 1; };
        const auto hi = [](double a, double b) { return static_cast<int>(std::ceil(std::max(a, b))) + 1; };
        return texture->is_clear(lo(us[i], us[i + 1]), lo(vs[j], vs[j + 1]), hi(us[i], us[i + 1]),
                                 hi(vs[j], vs[j + 1]));
    };
    bool piece[3][3], used[4][4] = {};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The texel test comes last, so it runs only for pieces that have area and are wanted
            // at all.
            piece[j][i] =
                (draw_center || i != 1 || j != 1) && xs[i] != xs[i + 1] && ys[j] != ys[j + 1] && !clear(i, j);
            if (piece[j][i]) used[j][i] = used[j][i + 1] = used[j + 1][i] = used[j + 1][i + 1] = true;
        }
    auto& cmd = begin(DrawKind::NINE_PATCH, texture);
    // Entries are filled only where `used` is set, and a drawn piece has marked its four corners.
    // Sharing them means a full patch takes 16 vertices instead of 36.
    uint32_t grid[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            if (used[j][i]) grid[j][i] = add_vertex({xs[i], ys[j]}, Vector2(us[i], vs[j]) / ts, modulate);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (!piece[j][i]) continue;
            add_triangle(grid[j][i], grid[j][i + 1], grid[j + 1][i + 1]);
            add_triangle(grid[j][i], grid[j + 1][i + 1], grid[j + 1][i]);
        }
    end(cmd);
}

// Zero or less falls back to 1, because draw_string divides by this value.
void Canvas::set_text_raster_scale(double scale) { text_raster_scale() = scale > 0.0 ? scale : 1.0; }
double Canvas::get_text_raster_scale() { return text_raster_scale(); }

// Finds the fewest segments of a full turn whose chords stay within a quarter of a unit from the
// true arc after scaling. Radius 50 at scale 2 counts as 100 and needs 45.
int Canvas::curve_segments(double radius, int minimum, int maximum) {
    // Marks that the recorded points depend on the current scale; clear takes the mark away.
    sized_for_scale_ = true;
    constexpr double Tolerance = 0.25;
    const double r = std::abs(radius) * text_raster_scale();
    // A chord of a turn in n strays r (1 - cos(pi / n)) from the arc at its middle.
    const double needed = r > Tolerance ? std::ceil(PI / std::acos(1.0 - Tolerance / r)) : 0.0;
    // Capping at 1e6 first keeps the conversion to int in range, and the inner max keeps clamp's
    // limits in order when maximum is below minimum.
    return std::clamp(static_cast<int>(std::min(needed, 1e6)), minimum, std::max(minimum, maximum));
}

// Rasterises glyphs at the size they have on screen and shrinks their quads back by the same
// scale: size 16 at scale 1.5 uses glyphs of size 24, and one 24 wide is drawn 16 wide.
void Canvas::draw_string(const FontRef& font, Vector2 position, std::string_view text, int font_size,
                         Color color) {
    if (!font) return;
    double scale = text_raster_scale();
    int raster = std::max(1, static_cast<int>(std::lround(font_size * scale)));
    // When rounding leads back to the asked size, the glyphs already fit and must not be shrunk:
    // 16 at scale 1.02 rasterises at 16.
    if (raster == font_size) scale = 1.0;
    Vector2 pen = position;
    uint32_t prev = 0;
    DrawCommand* cmd = nullptr;
    Texture* current = nullptr;
    for (uint32_t cp : Font::decode_utf8(text)) {
        if (cp == '\n') {
            pen = Vector2(position.x, pen.y + font->get_line_height(font_size));
            // Forgets the last character so that no kerning reaches across the line break.
            prev = 0;
            continue;
        }
        pen.x += font->get_kerning(prev, cp, font_size);
        const Glyph& g = font->get_glyph(cp, raster);
        // A character without an image, such as a space may be, adds no quad but still moves the
        // pen.
        if (g.texture) {
            if (g.texture.get() != current) {
                // A command holds one texture, so a glyph from another one closes the open command
                // first; begin would otherwise move the base its counts rest on.
                if (cmd) end(*cmd);
                cmd = &begin(DrawKind::TEXT, g.texture);
                current = g.texture.get();
            }
            Vector2 a = pen + g.offset / scale, b = a + g.size / scale;
            Vector2 ua = g.uv.position, ub = g.uv.end();
            uint32_t i0 = add_vertex(a, ua, color), i1 = add_vertex({b.x, a.y}, {ub.x, ua.y}, color);
            uint32_t i2 = add_vertex(b, ub, color), i3 = add_vertex({a.x, b.y}, {ua.x, ub.y}, color);
            add_triangle(i0, i1, i2);
            add_triangle(i0, i2, i3);
        }
        // At another raster size the advance is asked for at font_size, as kerning is, so the
        // spacing of a text does not change with the scale.
        pen.x += raster == font_size ? g.advance : font->get_advance(cp, font_size);
        prev = cp;
    }
    if (cmd) end(*cmd);
}

void Canvas::draw_multiline_string(const FontRef& font, Vector2 position, std::string_view text,
                                   int font_size, double max_width, Color color, TextAlign align) {
    if (!font) return;
    double y = position.y;
    for (const auto& line : font->wrap_lines(text, font_size, max_width)) {
        double x = position.x;
        // Alignment needs a width to align in, so without a positive max_width lines start at the
        // left.
        if (align != TextAlign::LEFT && max_width > 0) {
            double spare = max_width - font->get_string_width(line, font_size);
            x += align == TextAlign::CENTER ? spare * 0.5 : spare;
        }
        draw_string(font, {x, y}, line, font_size, color);
        y += font->get_line_height(font_size);
    }
}

void Canvas::draw_multimesh(const MultiMeshRef& multimesh, const TextureRef& texture) {
    if (!multimesh) return;
    auto& cmd = begin(DrawKind::MULTIMESH, texture);
    cmd.multimesh = multimesh;
    // No vertex passes through add_vertex here, so the transform in force is stored with the
    // command.
    cmd.multimesh_transform = xform_;
    end(cmd);
}

// Recorded just as a multimesh is, with its own kind to tell the two apart.
void Canvas::draw_particles(const MultiMeshRef& quads, const TextureRef& texture) {
    if (!quads) return;
    auto& cmd = begin(DrawKind::PARTICLES, texture);
    cmd.multimesh = quads;
    cmd.multimesh_transform = xform_;
    end(cmd);
}

}  // namespace eng
