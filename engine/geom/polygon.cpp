/*
 * Answers questions of area, winding, convexity, containment and distance for point lists whose
 * last point joins the first. Edge loops start with that closing edge by setting `j` to the last
 * index. The sign of the area decides the winding, and the projection onto a segment serves both
 * containment and nearest-point search.
 */
#include "engine/geom/polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::geom {

double polygon_signed_area(const Polygon& polygon) {
    size_t n = polygon.size();
    if (n < 3) return 0.0;
    double sum = 0.0;
    // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) adds up to 2, giving an area of +1.
    for (size_t i = 0, j = n - 1; i < n; j = i++) sum += polygon[j].cross(polygon[i]);
    return sum * 0.5;
}

double polygon_area(const Polygon& polygon) { return std::abs(polygon_signed_area(polygon)); }

// A zero area counts as not clockwise.
bool is_polygon_clockwise(const Polygon& polygon) { return polygon_signed_area(polygon) > 0.0; }

void set_polygon_winding(Polygon& polygon, bool clockwise) {
    if (polygon.size() < 3) return;
    if (is_polygon_clockwise(polygon) != clockwise) std::reverse(polygon.begin(), polygon.end());
}

bool is_polygon_convex(const Polygon& polygon) {
    // Repeated neighbouring points are removed first, since their zero-length edges would have no
    // direction to compare.
    Polygon pts;
    pts.reserve(polygon.size());
    for (Vector2 p : polygon)
        if (pts.empty() || pts.back() != p) pts.push_back(p);
    while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    const size_t n = pts.size();
    if (n < 3) return true;
    double sign = 0.0;
    double turning = 0.0;
    bool doubles_back = false;
    for (size_t i = 0; i < n; ++i) {
        Vector2 d1 = pts[(i + 1) % n] - pts[i], d2 = pts[(i + 2) % n] - pts[(i + 1) % n];
        double c = d1.cross(d2);
        // No turn at this corner: going straight on is fine, but a reversal means the outline
        // folds back on itself.
        if (std::abs(c) < 1e-12) {
            if (d1.dot(d2) < 0.0) doubles_back = true;
            continue;
        }
        if (sign == 0.0)
            sign = c;
        else if ((c > 0.0) != (sign > 0.0))
            return false;
        turning += std::atan2(c, d1.dot(d2));
    }
    // All points on one line count as convex.
    if (sign == 0.0) return true;
    // Once round is a full turn; a star that crosses itself turns two or more.
    return !doubles_back && std::abs(turning) < 3.0 * PI;
}

Vector2 closest_point_on_segment(Vector2 point, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    double len2 = ab.length_squared();
    // Both ends coincide, and the division below would be by zero.
    if (len2 == 0.0) return a;
    double t = std::clamp((point - a).dot(ab) / len2, 0.0, 1.0);
    return a + ab * t;
}

bool point_in_polygon(Vector2 point, const Polygon& polygon) {
    size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = polygon[j], b = polygon[i];
        // A point on an edge counts as inside, whatever the crossing count says.
        if (closest_point_on_segment(point, a, b).distance_squared_to(point) < 1e-18) return true;
        // Counts crossings of a ray toward positive x. The one-sided comparison counts a vertex
        // shared by two edges consistently and skips horizontal edges, so the division below is
        // never by zero.
        if ((b.y > point.y) != (a.y > point.y)) {
            double x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < x) inside = !inside;
        }
    }
    return inside;
}

Vector2 closest_point_on_polygon(Vector2 point, const Polygon& polygon) {
    if (polygon.empty()) return point;
    if (polygon.size() == 1) return polygon[0];
    Vector2 best = polygon[0];
    double best_d = std::numeric_limits<double>::infinity();
    size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 c = closest_point_on_segment(point, polygon[j], polygon[i]);
        double d = c.distance_squared_to(point);
        // The strict comparison keeps the first edge found when several are equally near.
        if (d < best_d) {
            best_d = d;
            best = c;
        }
    }
    return best;
}

Rect2 polygon_bounds(const Polygon& polygon) {
    if (polygon.empty()) return {};
    Vector2 lo = polygon[0], hi = polygon[0];
    for (Vector2 p : polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The rectangle is built from its corner and size, not from two corners.
    return {lo, hi - lo};
}

}  // namespace eng::geom
