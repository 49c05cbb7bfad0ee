/*
 * Computes points, areas, bounds, interpolation factors and random picks, and moves points onto
 * navigation regions. The functions keep no state between calls, apart from drawing on the
 * engine's generator. Polygon areas are summed from triangles, and the two clamps ask the
 * navigation map which region owns or lies nearest to a point.
 */
#include "main/helper/math_glob.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/geom/triangulate.h"
#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_region_2d.h"

namespace quib {

namespace {

// Bisection steps of the anchor clamp: the border is found within 1/256 of the way.
constexpr int AnchorClampSteps = 8;

}  // namespace

MathGlob& MathGlob::get() {
    static MathGlob glob;
    return glob;
}

std::vector<eng::Vector2> MathGlob::get_positions_around_circle(double radius, int count, double rotation,
                                                                eng::Vector2 offset) {
    if (count == 1) return {offset};
    std::vector<eng::Vector2> points;
    if (count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    const double step = 2.0 * eng::PI / count;
    // Count 4 with radius 10 and no rotation gives the offset plus (10, 0), (0, 10), (-10, 0) and
    // (0, -10), up to rounding.
    for (int i = 0; i < count; ++i) {
        const double angle = step * i;
        points.push_back(eng::Vector2(radius * std::cos(angle), radius * std::sin(angle)).rotated(rotation) +
                         offset);
    }
    return points;
}

double MathGlob::triangle_area(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c) {
    return 0.5 * std::abs((c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y));
}

double MathGlob::polygon_area(const std::vector<eng::Vector2>& polygon) {
    const std::vector<int> triangles = eng::geom::triangulate_polygon(polygon);
    double area = 0.0;
    // The indices come in threes. Writing the bound as i + 2 keeps an empty list from underflowing
    // the unsigned size.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        area += triangle_area(polygon[triangles[i]], polygon[triangles[i + 1]], polygon[triangles[i + 2]]);
    return area;
}

double MathGlob::small_polygon_area(const std::vector<eng::Vector2>& polygon) {
    return polygon_area(polygon) / 100.0;
}

// Picks a point on edge bc by r2, then goes sqrt(r1) of the way to it from a. The root makes up
// for the triangle widening away from a; without it points would crowd there.
eng::Vector2 MathGlob::random_triangle_point(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c) {
    const double r1 = eng::global_rng().randf();
    const double r2 = eng::global_rng().randf();
    return a + ((b - a) + (c - b) * r2) * std::sqrt(r1);
}

// The mask leaves 0 or 2, so the result is -1 or 1.
int MathGlob::get_pos_or_neg_one() { return static_cast<int>(eng::global_rng().randi() & 2u) - 1; }

bool MathGlob::coin_flip() { return get_pos_or_neg_one() == 1; }

double MathGlob::linearstep(double edge_0, double edge_1, double x) {
    // Equal edges would divide by zero, so they act as a hard step that is already 1 at the edge
    // itself.
    if (edge_1 == edge_0) return x < edge_0 ? 0.0 : 1.0;
    return eng::clamp((x - edge_0) / (edge_1 - edge_0), 0.0, 1.0);
}

// Unlike linearstep() the result is not clamped: bounds 10 and 20 with position 25 give 1.5.
double MathGlob::inv_lerp(double lower_bound, double upper_bound, double middle_position) {
    if (upper_bound == lower_bound) return 0.0;
    return (middle_position - lower_bound) / (upper_bound - lower_bound);
}

eng::Rect2 MathGlob::polygon_bounding_box(const std::vector<eng::Vector2>& polygon) {
    const double m = static_cast<double>(std::numeric_limits<int32_t>::max());
    // The corners start inside out, so the first point replaces both.
    eng::Vector2 lo(m, m), hi(-m, -m);
    if (polygon.empty()) return {};
    for (eng::Vector2 p : polygon) {
        lo = minv(lo, p);
        hi = maxv(hi, p);
    }
    return {lo, hi - lo};
}

eng::Vector2 MathGlob::minv(eng::Vector2 a, eng::Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

eng::Vector2 MathGlob::maxv(eng::Vector2 a, eng::Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

eng::Vector2 MathGlob::clamp_point_to_anchor_region(eng::Vector2 point, eng::Vector2 anchor,
                                                    eng::NavMap& map) {
    const eng::NavigationRegion2D* home = map.get_closest_point_owner(anchor);
    if (map.get_closest_point_owner(point) == home) return point;
    // Fraction lo stays in the home region and hi outside it, which is why lo is returned. With a
    // border at 0.3, the middles 0.5, 0.25 and 0.375 set hi, lo and hi.
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < AnchorClampSteps; ++i) {
        const double mid = (lo + hi) / 2.0;
        if (map.get_closest_point_owner(anchor.lerp(point, mid)) == home)
            lo = mid;
        else
            hi = mid;
    }
    return anchor.lerp(point, lo);
}

eng::Vector2 MathGlob::clamp_point_to_navigable(eng::Vector2 point, eng::NavMap& map, uint32_t layer_mask) {
    bool found = false;
    eng::Vector2 best = point;
    double best_distance = 0.0;
    for (const eng::NavigationRegion2D* region : map.get_regions()) {
        if ((region->get_navigation_layers() & layer_mask) == 0) continue;
        const eng::Vector2 closest = region->get_closest_point(point);
        const double distance = closest.distance_squared_to(point);
        // The flag lets the first matching region in, since no distance is below the initial 0.
        // Squared distances order the same way as real ones.
        if (!found || distance < best_distance) {
            found = true;
            best = closest;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace quib
