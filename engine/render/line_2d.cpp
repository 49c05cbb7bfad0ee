#include "engine/render/line_2d.h"

#include <cmath>

#include "engine/geom/clip.h"
#include "engine/geom/triangulate.h"
#include "engine/render/canvas.h"

namespace eng {

namespace {

// The end piece past a line's last point, in the line's direction `dir` there.
geom::Polygon cap_piece(Line2D::CapMode mode, Vector2 end, Vector2 dir, double hw) {
    Vector2 n{-dir.y, dir.x};
    if (mode == Line2D::CapMode::BOX)
        return {end + n * hw, end + n * hw + dir * hw, end - n * hw + dir * hw, end - n * hw};
    geom::Polygon disc;
    const int steps = std::max(24, static_cast<int>(hw * 2));
    for (int i = 0; i < steps; ++i) {
        double a = 2.0 * M_PI * i / steps;
        disc.push_back(end + Vector2(std::cos(a), std::sin(a)) * hw);
    }
    return disc;
}

// How far along the line a point of the band lies, and on which side and how far off it.
struct Along {
    double length = 0.0;
    double offset = 0.0;  // signed, positive on the left of the direction of travel
};

Along place_along(Vector2 p, const std::vector<Vector2>& line, bool closed) {
    Along best;
    double best_d2 = INFINITY, walked = 0.0;
    const size_t spans = closed ? line.size() : line.size() - 1;
    for (size_t i = 0; i < spans; ++i) {
        Vector2 a = line[i], b = line[(i + 1) % line.size()];
        Vector2 q = geom::closest_point_on_segment(p, a, b);
        double d2 = (p - q).length_squared();
        double span = a.distance_to(b);
        if (d2 < best_d2 - 1e-9) {
            best_d2 = d2;
            Vector2 dir = span > 0 ? (b - a) / span : Vector2(1, 0);
            double side = dir.x * (p - a).y - dir.y * (p - a).x;
            best.length = walked + a.distance_to(q);
            best.offset = side >= 0 ? std::sqrt(d2) : -std::sqrt(d2);
        }
        walked += span;
    }
    return best;
}

}  // namespace

void Line2D::set_points(std::vector<Vector2> points) {
    points_ = std::move(points);
    shape_changed();
}
void Line2D::set_closed(bool on) {
    closed_ = on;
    shape_changed();
}
void Line2D::set_width(double width) {
    width_ = std::max(width, 0.0);
    shape_changed();
}
void Line2D::set_default_color(Color c) {
    color_ = c;
    queue_redraw();
}
void Line2D::set_joint_mode(JointMode mode) {
    joint_ = mode;
    shape_changed();
}
void Line2D::set_begin_cap_mode(CapMode mode) {
    begin_cap_ = mode;
    shape_changed();
}
void Line2D::set_end_cap_mode(CapMode mode) {
    end_cap_ = mode;
    shape_changed();
}
void Line2D::set_texture(TextureRef t) {
    texture_ = std::move(t);
    shape_changed();
}
void Line2D::set_texture_mode(TextureMode mode) {
    texture_mode_ = mode;
    shape_changed();
}

void Line2D::shape_changed() {
    built_ = false;
    queue_redraw();
}

const Line2D::Band& Line2D::get_band() const {
    if (built_) return band_;
    built_ = true;
    band_ = {};
    std::vector<Vector2> line;
    for (Vector2 p : points_)
        if (line.empty() || line.back().distance_to(p) > 1e-6) line.push_back(p);
    if (closed_ && line.size() > 2 && line.front().distance_to(line.back()) <= 1e-6) line.pop_back();
    const double hw = width_ * 0.5;
    if (line.size() < 2 || hw <= 0.0) return band_;
    const bool closed = closed_ && line.size() > 2;

    geom::JoinType join = joint_ == JointMode::ROUND   ? geom::JoinType::ROUND
                          : joint_ == JointMode::BEVEL ? geom::JoinType::SQUARE
                                                       : geom::JoinType::MITER;
    std::vector<geom::Polygon> pieces =
        geom::offset_polyline(line, hw, join, closed ? geom::EndType::CLOSED_LINE : geom::EndType::OPEN_BUTT);
    if (!closed && (begin_cap_ != CapMode::NONE || end_cap_ != CapMode::NONE)) {
        if (begin_cap_ != CapMode::NONE)
            pieces.push_back(cap_piece(begin_cap_, line.front(), (line[0] - line[1]).normalized(), hw));
        if (end_cap_ != CapMode::NONE) {
            size_t n = line.size();
            pieces.push_back(cap_piece(end_cap_, line.back(), (line[n - 1] - line[n - 2]).normalized(), hw));
        }
        pieces = geom::clip_union(pieces);
    }

    // Outer outlines turn clockwise; each hole goes with the outline it lies in.
    double total = 0.0;
    for (size_t i = 0; i + 1 < line.size(); ++i) total += line[i].distance_to(line[i + 1]);
    if (closed) total += line.back().distance_to(line.front());
    const bool tiled = texture_ && texture_mode_ == TextureMode::TILE;
    const double tile =
        tiled && texture_->get_height() > 0 ? texture_->get_size().x * width_ / texture_->get_size().y : 1.0;
    for (const geom::Polygon& outer : pieces) {
        if (!geom::is_polygon_clockwise(outer)) continue;
        std::vector<geom::Polygon> holes;
        for (const geom::Polygon& hole : pieces)
            if (&hole != &outer && !geom::is_polygon_clockwise(hole) && !hole.empty() &&
                geom::point_in_polygon(hole.front(), outer))
                holes.push_back(hole);
        std::vector<int> tris = geom::triangulate_polygon(outer, holes);
        if (tris.empty()) continue;
        const auto base = static_cast<int32_t>(band_.points.size());
        auto add = [&](const geom::Polygon& ring) {
            for (Vector2 p : ring) {
                Along at = place_along(p, line, closed);
                double u = tiled ? at.length / std::max(tile, 1e-6) : (total > 0 ? at.length / total : 0.0);
                band_.points.push_back(p);
                band_.uvs.push_back({u, 0.5 - at.offset / width_});
            }
        };
        add(outer);
        for (const geom::Polygon& hole : holes) add(hole);
        for (int t : tris) band_.triangles.push_back(base + t);
    }
    return band_;
}

void Line2D::_draw(Canvas& canvas) {
    const Band& band = get_band();
    if (band.triangles.empty()) return;
    const bool textured = texture_ && texture_mode_ != TextureMode::NONE;
    if (textured && texture_mode_ == TextureMode::TILE) {
        // The repeating form takes texels.
        std::vector<Vector2> texels;
        texels.reserve(band.uvs.size());
        for (Vector2 uv : band.uvs) texels.push_back(uv * texture_->get_size());
        canvas.draw_repeating_textured_polygon(band.points, texture_, color_, texels, band.triangles);
        return;
    }
    canvas.draw_polygon(band.points, {color_}, band.uvs, textured ? texture_ : nullptr, band.triangles);
}

}  // namespace eng
