/*
 * Turns a list of points into a triangulated band and hands it to the canvas. Setters that affect
 * geometry or texture coordinates drop the cached band, and get_band rebuilds it the next time it
 * is asked for. The rebuild cleans the points, makes a rectangle with its joint for each span,
 * then adds the caps, cutting from each new piece whatever earlier pieces already cover. Only then
 * are the pieces triangulated, with coordinates measured along the span each belongs to. _draw
 * picks the canvas call that suits the texture mode.
 */
#include "engine/render/line_2d.h"

#include <cmath>

#include "engine/geom/clip.h"
#include "engine/geom/polygon.h"
#include "engine/geom/triangulate.h"
#include "engine/render/canvas.h"

namespace eng {

namespace {

// The end piece past a line's last point, in the line's direction `dir` there.
geom::Polygon cap_piece(Line2D::CapMode mode, Vector2 end, Vector2 dir, double hw) {
    // Callers must filter out NONE first, since every mode other than BOX yields the disc. The
    // whole disc is returned; the half lying over the band is cut away later because the spans are
    // placed before the caps.
    Vector2 n{-dir.y, dir.x};
    if (mode == Line2D::CapMode::BOX)
        return {end + n * hw, end + n * hw + dir * hw, end - n * hw + dir * hw, end - n * hw};
    geom::Polygon disc;
    // At least 24 corners, more for wide lines: a half width of 10 gives 24, one of 30 gives 60.
    const int steps = std::max(24, static_cast<int>(hw * 2));
    for (int i = 0; i < steps; ++i) {
        double a = 2.0 * M_PI * i / steps;
        disc.push_back(end + Vector2(std::cos(a), std::sin(a)) * hw);
    }
    return disc;
}

// One span's part of the band, with the span that places its texture.
struct SpanPiece {
    std::vector<geom::Polygon> outlines;
    size_t span = 0;
    // Bounds of the outlines after clipping, so later pieces can skip clipping against distant
    // ones.
    Rect2 box;
};

Rect2 bounds_of(const std::vector<geom::Polygon>& outlines) {
    Rect2 box;
    // The first non-empty outline replaces the default box instead of merging with it, which would
    // pull the origin into the bounds.
    bool first = true;
    for (const geom::Polygon& o : outlines) {
        if (o.empty()) continue;
        const Rect2 b = geom::polygon_bounds(o);
        box = first ? b : box.merge(b);
        first = false;
    }
    return box;
}

// The small slack makes boxes that merely touch count as meeting, so rounding cannot skip a clip
// that is needed.
bool boxes_meet(const Rect2& a, const Rect2& b) {
    return a.position.x <= b.position.x + b.size.x + 1e-6 && b.position.x <= a.position.x + a.size.x + 1e-6 &&
           a.position.y <= b.position.y + b.size.y + 1e-6 && b.position.y <= a.position.y + a.size.y + 1e-6;
}

// The fill on the outer side of the turn at `p` from direction d0 to d1.
geom::Polygon joint_piece(Line2D::JointMode mode, Vector2 p, Vector2 d0, Vector2 d1, double hw) {
    const Vector2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
    const double cross = d0.x * d1.y - d0.y * d1.x;
    // Straight on needs no fill. A full reversal also has a cross product near zero, but its dot
    // product is negative, so it still gets a joint.
    if (std::abs(cross) < 1e-9 && d0.dot(d1) > 0) return {};
    // Picks the normals on the outside of the turn. Going from (1,0) to (0,1) the cross product is
    // 1, so side is -1 and the outer normals are (0,-1) and (1,0), with b pointing along (1,-1)
    // between them.
    const double side = cross > 0 ? -1.0 : 1.0;
    const Vector2 o0 = n0 * side, o1 = n1 * side;
    Vector2 b = d0 - d1;
    b = b.length() > 1e-12 ? b.normalized() : o0;
    if (mode == Line2D::JointMode::BEVEL) return {p, p + o0 * hw, p + o1 * hw};
    if (mode == Line2D::JointMode::ROUND) {
        geom::Polygon fan{p};
        const double a0 = std::atan2(o0.y, o0.x);
        double sweep = std::atan2(o1.y, o1.x) - a0;
        // The short way round, through the outer bisector.
        while (sweep > M_PI) sweep -= 2 * M_PI;
        while (sweep < -M_PI) sweep += 2 * M_PI;
        // On a reversal both ways round are half a turn, so the angle alone cannot choose; if the
        // middle of the arc faces away from b, the sweep is turned to the other side.
        if (Vector2(std::cos(a0 + sweep / 2), std::sin(a0 + sweep / 2)).dot(b) < 0)
            sweep += sweep > 0 ? -2 * M_PI : 2 * M_PI;
        // Steps of at most 15 degrees: a turn of 100 degrees takes 7 steps and 8 rim points.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 12))));
        for (int k = 0; k <= steps; ++k) {
            const double a = a0 + sweep * k / steps;
            fan.push_back(p + Vector2(std::cos(a), std::sin(a)) * hw);
        }
        return fan;
    }
    // The mitre tip lies hw / cos_half from the turn. The 0.5 limit keeps it within twice the half
    // width, which allows turns up to 120 degrees; a right angle has cos_half near 0.707 and a tip
    // about 1.41 half widths out.
    const double cos_half = o0.dot(b);
    if (cos_half >= 0.5) return {p, p + o0 * hw, p + b * (hw / cos_half), p + o1 * hw};
    // Too sharp for a point: squared off half a width past the turn.
    const double t0 = d0.dot(b) > 1e-9 ? (hw - hw * o0.dot(b)) / d0.dot(b) : 0.0;
    // Each outer edge is extended until its distance along b equals hw. For a full reversal
    // o0.dot(b) is 0 and d0.dot(b) is 1, so t0 is hw and the joint has the shape of a box cap.
    const double t1 = -d1.dot(b) > 1e-9 ? (hw - hw * o1.dot(b)) / -d1.dot(b) : 0.0;
    return {p, p + o0 * hw, p + o0 * hw + d0 * t0, p + o1 * hw - d1 * t1, p + o1 * hw};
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
    // A negative width becomes 0, for which get_band gives an empty band.
    width_ = std::max(width, 0.0);
    shape_changed();
}
// The band holds no colour, so a redraw is enough and the cached geometry stays.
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
// The texture's proportions set the tile length in the band's coordinates, so a new texture needs
// a rebuild too.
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
    // Set before the early return below, so a line with nothing to draw is cached as an empty band
    // and not worked out again on each call.
    built_ = true;
    band_ = {};
    // Repeated points are dropped because a span without length has no direction to normalize.
    std::vector<Vector2> line;
    for (Vector2 p : points_)
        if (line.empty() || line.back().distance_to(p) > 1e-6) line.push_back(p);
    // A closed line may repeat its first point at the end; a square given as five points becomes
    // four, with no empty closing span.
    if (closed_ && line.size() > 2 && line.front().distance_to(line.back()) <= 1e-6) line.pop_back();
    const double hw = width_ * 0.5;
    if (line.size() < 2 || hw <= 0.0) return band_;
    // With only two distinct points left, a closed line is built as an open one and gets its caps.
    const bool closed = closed_ && line.size() > 2;

    // Each span is filled on its own, so the texture follows every bend instead of being stretched
    // across long triangles; what an earlier span covers is taken out, so the band is one layer.
    const size_t spans = closed ? line.size() : line.size() - 1;
    std::vector<Vector2> dirs(spans);
    // Distance from the start to each span's beginning: points (0,0), (3,0), (3,4) give 0, 3, 7.
    std::vector<double> walked(spans + 1, 0.0);
    for (size_t i = 0; i < spans; ++i) {
        const Vector2 a = line[i], b = line[(i + 1) % line.size()];
        dirs[i] = (b - a).normalized();
        walked[i + 1] = walked[i] + a.distance_to(b);
    }
    const double total = walked[spans];
    std::vector<SpanPiece> pieces;
    // Order decides who keeps an overlap: the earlier piece does, and the new one loses that area.
    // A piece that is wholly covered is not stored.
    auto add_piece = [&](std::vector<geom::Polygon> shape, size_t span) {
        std::vector<geom::Polygon> covered;
        const Rect2 box = bounds_of(shape);
        for (const SpanPiece& earlier : pieces)
            if (boxes_meet(box, earlier.box))
                covered.insert(covered.end(), earlier.outlines.begin(), earlier.outlines.end());
        if (!covered.empty()) {
            shape = geom::clip_difference(shape, covered);
        } else if (shape.size() == 1) {
            // Outer outlines turn clockwise, as the clipped ones do.
            geom::set_polygon_winding(shape[0], true);
        }
        // Clipping leaves slivers under half a pixel where pieces touch; taken for holes, they fail the
        // triangulation and the whole piece would go undrawn.
        std::erase_if(shape, [](const geom::Polygon& o) {
            return o.size() < 3 || std::abs(geom::polygon_area(o)) < 0.5;
        });
        if (!shape.empty()) pieces.push_back({shape, span, bounds_of(shape)});
    };
    for (size_t i = 0; i < spans; ++i) {
        const Vector2 a = line[i], b = line[(i + 1) % line.size()];
        const Vector2 n{-dirs[i].y * hw, dirs[i].x * hw};
        std::vector<geom::Polygon> shape{{a + n, b + n, b - n, a - n}};
        if (i > 0 || closed) {
            // The joint at a span's first point is merged into that span and takes its texture
            // direction. On a closed line, span 0 joins onto the last span through the modulo.
            geom::Polygon joint = joint_piece(joint_, a, dirs[(i + spans - 1) % spans], dirs[i], hw);
            if (joint.size() >= 3) shape = geom::clip_union({shape[0], joint});
        }
        add_piece(std::move(shape), i);
    }
    // Caps come after all spans, so the spans cut them and not the other way round. Each uses the
    // texture direction of its neighbouring span, so the begin cap gets negative lengths and the
    // end cap lengths beyond the total.
    if (!closed) {
        if (begin_cap_ != CapMode::NONE)
            add_piece({cap_piece(begin_cap_, line.front(), dirs.front() * -1.0, hw)}, 0);
        if (end_cap_ != CapMode::NONE)
            add_piece({cap_piece(end_cap_, line.back(), dirs.back(), hw)}, spans - 1);
    }

    const bool tiled = texture_ && texture_mode_ == TextureMode::TILE;
    // Length of one repeat at the texture's own aspect: a 64 by 16 texture on a line of width 8
    // repeats every 32 units, so a length of 48 gives u = 1.5.
    const double tile =
        tiled && texture_->get_height() > 0 ? texture_->get_size().x * width_ / texture_->get_size().y : 1.0;
    for (const SpanPiece& piece : pieces) {
        const Vector2 from = line[piece.span], dir = dirs[piece.span];
        for (const geom::Polygon& outer : piece.outlines) {
            // Winding tells the outlines apart: clockwise ones are filled, the others are holes of
            // whichever outer outline contains their first point.
            if (!geom::is_polygon_clockwise(outer)) continue;
            std::vector<geom::Polygon> holes;
            for (const geom::Polygon& hole : piece.outlines)
                if (&hole != &outer && !geom::is_polygon_clockwise(hole) &&
                    geom::point_in_polygon(hole.front(), outer))
                    holes.push_back(hole);
            std::vector<int> tris = geom::triangulate_polygon(outer, holes);
            if (tris.empty()) continue;
            // Triangle indices count from this piece's first vertex, through the outer ring and
            // then the holes, so the rings must be appended in the order they were given to the
            // triangulation.
            const auto base = static_cast<int32_t>(band_.points.size());
            auto add = [&](const geom::Polygon& ring) {
                for (Vector2 p : ring) {
                    // Along the piece's own span: its length there, and how far off to the left.
                    const double length = walked[piece.span] + (p - from).dot(dir);
                    const double offset = dir.x * (p - from).y - dir.y * (p - from).x;
                    const double u =
                        tiled ? length / std::max(tile, 1e-6) : (total > 0 ? length / total : 0.0);
                    band_.points.push_back(p);
                    band_.uvs.push_back({u, 0.5 - offset / width_});
                }
            };
            add(outer);
            for (const geom::Polygon& hole : holes) add(hole);
            for (int t : tris) band_.triangles.push_back(base + t);
        }
    }
    return band_;
}

void Line2D::_draw(Canvas& canvas) {
    const Band& band = get_band();
    if (band.triangles.empty()) return;
    // A texture mode without a texture falls through to the plain polygon in the line's colour.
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
