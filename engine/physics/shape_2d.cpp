/*
 * Turns each kind of shape into convex pieces: a few points placed by a transform, plus a radius
 * that rounds them. The setters store the geometry and bump the version, which tells users that
 * their cached pieces are stale. Pieces draw their point lists from a small per-thread pool that
 * recycle_pieces refills, so steady rebuilding reuses memory. The class definitions at the end
 * expose the same getters and setters as properties.
 */
#include "engine/physics/shape_2d.h"

#include <algorithm>

#include "engine/geom/polygon.h"

namespace eng {

namespace {

// A circle stays a circle under the transform's largest scale.
double scaled_radius(const Transform2D& xform, double r) {
    // With axis lengths 2 and 3, a radius of 10 becomes 30.
    return r * std::max(xform.x.length(), xform.y.length());
}

// Point lists of pieces let go, for the next pieces made: a moving body's pieces are made anew every
// physics step, and a few dozen lists cover a crowd.
constexpr size_t MaxSparePointLists = 64;
// One pool per thread, so it needs no lock; a list returned on one thread is reused on that
// thread.
thread_local std::vector<std::vector<Vector2>> spare_point_lists;

// The returned reference lasts only until `out` grows again, so callers fill the piece before they
// add another. A reused list arrives empty but with its capacity, which the later assignments can
// use.
ConvexPiece& new_piece(std::vector<ConvexPiece>& out) {
    ConvexPiece& p = out.emplace_back();
    if (!spare_point_lists.empty()) {
        p.points = std::move(spare_point_lists.back());
        spare_point_lists.pop_back();
    }
    return p;
}

// Both ends are included, so there are steps + 1 points.
std::vector<Vector2> circle_outline(Vector2 centre, double r, double from, double to, int steps) {
    std::vector<Vector2> pts;
    for (int i = 0; i <= steps; ++i) {
        double a = from + (to - from) * i / steps;
        pts.push_back(centre + Vector2::from_angle(a) * r);
    }
    return pts;
}

}  // namespace

void recycle_pieces(std::vector<ConvexPiece>& pieces) {
    // Reserving the full size once means the pool's own storage does not grow again later.
    if (spare_point_lists.capacity() == 0) spare_point_lists.reserve(MaxSparePointLists);
    for (ConvexPiece& p : pieces) {
        // Once the pool is full, the remaining lists are freed by the clear below.
        if (spare_point_lists.size() == MaxSparePointLists) break;
        p.points.clear();
        spare_point_lists.push_back(std::move(p.points));
    }
    pieces.clear();
}

void CircleShape2D::set_radius(double r) {
    // A negative radius becomes 0, which leaves a point.
    radius_ = std::max(0.0, r);
    changed();
}

void CircleShape2D::append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const {
    ConvexPiece& p = new_piece(out);
    p.points.assign(1, xform.origin);
    p.radius = scaled_radius(xform, radius_);
    p.update_bounds();
}

std::vector<Vector2> CircleShape2D::get_debug_outline() const {
    auto pts = circle_outline({}, radius_, 0.0, TAU, 24);
    // 24 steps give 25 points, and the last repeats the first after a full turn.
    pts.pop_back();
    return pts;
}

void RectangleShape2D::set_size(Vector2 s) {
    // The sign is dropped, so (-20, 10) gives the same rectangle as (20, 10).
    size_ = s.abs();
    changed();
}

void RectangleShape2D::append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const {
    Vector2 h = size_ * 0.5;
    ConvexPiece& p = new_piece(out);
    p.points = {xform.xform({-h.x, -h.y}), xform.xform({h.x, -h.y}), xform.xform({h.x, h.y}),
                xform.xform({-h.x, h.y})};
    p.radius = 0.0;
    p.update_bounds();
}

std::vector<Vector2> RectangleShape2D::get_debug_outline() const {
    Vector2 h = size_ * 0.5;
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

void CapsuleShape2D::set_radius(double r) {
    radius_ = std::max(0.0, r);
    changed();
}

void CapsuleShape2D::set_height(double h) {
    height_ = std::max(0.0, h);
    changed();
}

void CapsuleShape2D::append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const {
    // Half the length of the straight part. Height 30 with radius 10 gives 5: the ends lie at -5
    // and 5, and the radius extends them to -15 and 15. Height 12 with radius 10 gives 0, so the
    // shape is a circle 20 long. The stored height is left as it was set.
    double half = std::max(0.0, height_ * 0.5 - radius_);
    ConvexPiece& p = new_piece(out);
    p.points = {xform.xform({0.0, -half}), xform.xform({0.0, half})};
    p.radius = scaled_radius(xform, radius_);
    p.update_bounds();
}

std::vector<Vector2> CapsuleShape2D::get_debug_outline() const {
    double half = std::max(0.0, height_ * 0.5 - radius_);
    // Two half circles of 13 points each; joined in this order they run round the whole outline.
    auto top = circle_outline({0.0, -half}, radius_, PI, TAU, 12);
    auto bottom = circle_outline({0.0, half}, radius_, 0.0, PI, 12);
    top.insert(top.end(), bottom.begin(), bottom.end());
    return top;
}

ConvexPolygonShape2D::ConvexPolygonShape2D(std::vector<Vector2> points) { set_points(std::move(points)); }

void ConvexPolygonShape2D::set_points(std::vector<Vector2> points) {
    // Points that are already convex keep their order and winding; others are sorted and reduced
    // to their hull.
    points_ = geom::is_polygon_convex(points) ? std::move(points) : convex_hull(std::move(points));
    changed();
}

void ConvexPolygonShape2D::append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const {
    // Leaving before new_piece keeps a piece without points out of `out`.
    if (points_.empty()) return;
    ConvexPiece& p = new_piece(out);
    p.points.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) p.points[i] = xform.xform(points_[i]);
    p.radius = 0.0;
    p.update_bounds();
}

void ConcavePolygonShape2D::set_segments(std::vector<Vector2> segments) {
    segments_ = std::move(segments);
    changed();
}

void ConcavePolygonShape2D::append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const {
    // Points are taken in pairs, and a last one without a partner is skipped: five points make two
    // pieces.
    for (size_t i = 0; i + 1 < segments_.size(); i += 2) {
        ConvexPiece& p = new_piece(out);
        p.points = {xform.xform(segments_[i]), xform.xform(segments_[i + 1])};
        p.radius = 0.0;
        p.update_bounds();
    }
}

void SegmentShape2D::set_a(Vector2 a) {
    a_ = a;
    changed();
}

void SegmentShape2D::set_b(Vector2 b) {
    b_ = b;
    changed();
}

void SegmentShape2D::append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const {
    ConvexPiece& p = new_piece(out);
    p.points = {xform.xform(a_), xform.xform(b_)};
    p.radius = 0.0;
    p.update_bounds();
}

// Builds the hull as two chains over the sorted points, one going forward and one coming back.
std::vector<Vector2> convex_hull(std::vector<Vector2> pts) {
    if (pts.size() < 3) return pts;
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> hull(pts.size() * 2);
    size_t k = 0;
    // A point is popped when the turn through it is not strictly positive, which also removes
    // duplicates and points along a straight edge.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && (hull[k - 1] - hull[k - 2]).cross(pts[i] - hull[k - 2]) <= 0.0) --k;
        hull[k++] = pts[i];
    }
    // t keeps the return chain from popping the finished forward chain, whose last point is where
    // it starts.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && (hull[k - 1] - hull[k - 2]).cross(pts[i - 1] - hull[k - 2]) <= 0.0) --k;
        hull[k++] = pts[i - 1];
    }
    // The return chain ends on the starting point again, so that copy is cut: a square ends with k
    // at 5 and keeps 4 points.
    hull.resize(k - 1);
    return hull;
}

// Values set through the property pass through set_radius, so they are clamped and bump the
// version. The default equals the constructor's.
ENG_DEFINE_CLASS(CircleShape2D, "CircleShape2D") {
    c.property("radius", &CircleShape2D::get_radius, &CircleShape2D::set_radius, 10.0).base<Resource>();
}

ENG_DEFINE_CLASS(RectangleShape2D, "RectangleShape2D") {
    c.property("size", &RectangleShape2D::get_size, &RectangleShape2D::set_size, Vector2(20.0, 20.0))
        .base<Resource>();
}

ENG_DEFINE_CLASS(CapsuleShape2D, "CapsuleShape2D") {
    c.property("radius", &CapsuleShape2D::get_radius, &CapsuleShape2D::set_radius, 10.0)
        .property("height", &CapsuleShape2D::get_height, &CapsuleShape2D::set_height, 30.0)
        .base<Resource>();
}

// The lambdas convert between the packed array and the vector; setting goes through set_points, so
// a concave list is stored as its hull.
ENG_DEFINE_CLASS(ConvexPolygonShape2D, "ConvexPolygonShape2D") {
    c.property(
         "points", [](const ConvexPolygonShape2D& s) { return PackedVector2Array(s.get_points()); },
         [](ConvexPolygonShape2D& s, PackedVector2Array v) {
             s.set_points(std::vector<Vector2>(v.begin(), v.end()));
         })
        .base<Resource>();
}

ENG_DEFINE_CLASS(ConcavePolygonShape2D, "ConcavePolygonShape2D") {
    c.property(
         "segments", [](const ConcavePolygonShape2D& s) { return PackedVector2Array(s.get_segments()); },
         [](ConcavePolygonShape2D& s, PackedVector2Array v) {
             s.set_segments(std::vector<Vector2>(v.begin(), v.end()));
         })
        .base<Resource>();
}

ENG_DEFINE_CLASS(SegmentShape2D, "SegmentShape2D") {
    c.property("a", &SegmentShape2D::get_a, &SegmentShape2D::set_a, Vector2())
        .property("b", &SegmentShape2D::get_b, &SegmentShape2D::set_b, Vector2(10.0, 0.0))
        .base<Resource>();
}

}  // namespace eng
