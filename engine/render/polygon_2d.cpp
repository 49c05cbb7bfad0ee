/*
 * Turns a shape given as points, outlines or quads into index triples and draws them in a plain
 * colour or with a texture. Shape setters only mark the triangles stale and queue a redraw;
 * get_triangles rebuilds them the next time they are asked for, as _draw does. Colour and texture
 * setters leave the triangles alone.
 */
#include "engine/render/polygon_2d.h"

#include "engine/core/log.h"
#include "engine/geom/triangulate.h"
#include "engine/render/canvas.h"

namespace eng {

void Polygon2D::set_polygon(std::vector<Vector2> points) {
    points_ = std::move(points);
    shape_changed();
}
void Polygon2D::set_outlines(std::vector<std::vector<int32_t>> outlines) {
    outlines_ = std::move(outlines);
    shape_changed();
}
void Polygon2D::set_quads(std::vector<std::vector<int32_t>> quads) {
    quads_ = std::move(quads);
    shape_changed();
}
void Polygon2D::set_uv(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    queue_redraw();
}
void Polygon2D::set_color(Color c) {
    color_ = c;
    queue_redraw();
}
void Polygon2D::set_texture(TextureRef t) {
    texture_ = std::move(t);
    queue_redraw();
}
void Polygon2D::set_texture_offset(Vector2 offset) {
    texture_offset_ = offset;
    queue_redraw();
}
void Polygon2D::set_texture_scale(Vector2 scale) {
    texture_scale_ = scale;
    queue_redraw();
}
void Polygon2D::set_texture_repeat(bool on) {
    repeat_ = on;
    queue_redraw();
}

// Runs for each setter that changes points, outlines or quads; clearing reported_ lets a new shape
// warn again.
void Polygon2D::shape_changed() {
    triangulated_ = false;
    reported_ = false;
    queue_redraw();
}

const std::vector<int32_t>& Polygon2D::get_triangles() const {
    if (triangulated_) return triangles_;
    // Set before the work, so an empty result is kept too and not tried again until the shape
    // changes.
    triangulated_ = true;
    triangles_.clear();
    if (!quads_.empty()) {
        const auto valid = [&](int32_t i) { return i >= 0 && static_cast<size_t>(i) < points_.size(); };
        for (const auto& q : quads_) {
            // A malformed quad is skipped alone; {4, 5, 6, 7} becomes 4 5 6 and 4 6 7.
            if (q.size() != 4 || !valid(q[0]) || !valid(q[1]) || !valid(q[2]) || !valid(q[3])) continue;
            triangles_.insert(triangles_.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
        return triangles_;
    }
    if (outlines_.empty()) {
        triangles_ = geom::triangulate_polygon(points_);
        return triangles_;
    }
    // The triangulation counts through the outlines as one list; map its indices back to the points.
    std::vector<int32_t> order;
    std::vector<geom::Polygon> rings;
    for (const auto& outline : outlines_) {
        geom::Polygon ring;
        for (int32_t i : outline) {
            // One bad index gives up the whole fill: triangles_ is still empty here.
            if (i < 0 || static_cast<size_t>(i) >= points_.size()) return triangles_;
            ring.push_back(points_[static_cast<size_t>(i)]);
            order.push_back(i);
        }
        rings.push_back(std::move(ring));
    }
    geom::Polygon outer = std::move(rings.front());
    rings.erase(rings.begin());
    std::vector<int> tris = geom::triangulate_polygon(outer, rings);
    triangles_.reserve(tris.size());
    // With outlines {5, 6, 7} and {9, 10, 11}, t = 4 is the second ring's middle entry, point 10.
    for (int t : tris) triangles_.push_back(order[static_cast<size_t>(t)]);
    return triangles_;
}

void Polygon2D::_draw(Canvas& canvas) {
    if (points_.size() < 3) return;
    const std::vector<int32_t>& tris = get_triangles();
    if (tris.empty()) {
        if (!reported_)
            log_warning(strf("[Polygon2D] '%s': its outlines cross, touch or have no area; it is not filled",
                             get_name().c_str()));
        reported_ = true;
        return;
    }
    if (!texture_) {
        canvas.draw_polygon(points_, {color_}, {}, nullptr, tris);
        return;
    }
    std::vector<Vector2> texels;
    texels.reserve(points_.size());
    // uv_ counts only when it has one entry per point; otherwise all texels come from scale and
    // offset.
    for (size_t i = 0; i < points_.size(); ++i)
        texels.push_back(uv_.size() == points_.size() ? uv_[i]
                                                      : points_[i] * texture_scale_ + texture_offset_);
    if (repeat_) {
        canvas.draw_repeating_textured_polygon(points_, texture_, color_, texels, tris);
        return;
    }
    Vector2 size = texture_->get_size();
    if (size.x <= 0 || size.y <= 0) return;
    // draw_polygon gets fractions of the texture: texel 32 of a 64 wide one becomes 0.5. The
    // repeating path above takes plain texels.
    for (Vector2& t : texels) t = t / size;
    canvas.draw_polygon(points_, {color_}, texels, texture_, tris);
}

}  // namespace eng
