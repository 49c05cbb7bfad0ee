/*
 * Holds a point within a polygon and moves a polygon's edges inward, on plain values with no
 * shared state. Clamping a box's centre to a convex region eroded by the box's half extents keeps
 * the whole box inside that region. Both functions hand back their input when the region has fewer
 * than three points.
 */
#include "main/zone/camera_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quib::camera_limits {

namespace {

bool inside(const std::vector<eng::Vector2>& poly, eng::Vector2 p) {
    bool in = false;
    const size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const eng::Vector2 a = poly[i], b = poly[j];
        // The first test passes only when the edge's ends lie on different sides of p.y, so the
        // division never meets a zero b.y - a.y. Each crossing to the right of p flips the result.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

eng::Vector2 closest_on_segment(eng::Vector2 a, eng::Vector2 b, eng::Vector2 p) {
    const eng::Vector2 ab = b - a;
    const double len2 = ab.dot(ab);
    if (len2 <= 0.0) return a;
    double t = (p - a).dot(ab) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return a + ab * t;
}

double cross(eng::Vector2 a, eng::Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

eng::Vector2 clamp_to_region(const std::vector<eng::Vector2>& region, eng::Vector2 p) {
    if (region.size() < 3 || inside(region, p)) return p;
    eng::Vector2 best = p;
    double best_d = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < region.size(); ++i) {
        const eng::Vector2 c = closest_on_segment(region[i], region[(i + 1) % region.size()], p);
        const double d = (c - p).dot(c - p);
        if (d < best_d) {
            best_d = d;
            best = c;
        }
    }
    return best;
}

std::vector<eng::Vector2> erode_region(const std::vector<eng::Vector2>& region, eng::Vector2 half) {
    const size_t n = region.size();
    if (n < 3) return region;
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) area += cross(region[i], region[(i + 1) % n]);
    // The sign of the summed cross products tells the winding, so the normals below point inward
    // whichever way the points run.
    const double sign = area > 0.0 ? 1.0 : -1.0;
    struct Line {
        eng::Vector2 at;
        eng::Vector2 dir;
    };
    std::vector<Line> lines;
    for (size_t i = 0; i < n; ++i) {
        const eng::Vector2 e = region[(i + 1) % n] - region[i];
        const double len = std::sqrt(e.dot(e));
        if (len < 0.0001) continue;
        const eng::Vector2 normal = eng::Vector2(-e.y, e.x) / len * sign;
        // The box's reach along the normal: with half (320, 180), a normal of (1, 0) moves the
        // edge by 320 and (0, 1) by 180.
        const double inset = std::abs(normal.x) * half.x + std::abs(normal.y) * half.y;
        lines.push_back({region[i] + normal * inset, e / len});
    }
    if (lines.size() < 3) return region;
    std::vector<eng::Vector2> out;
    out.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& a = lines[i];
        const Line& b = lines[(i + 1) % lines.size()];
        const double denom = cross(a.dir, b.dir);
        // Parallel neighbours have no single crossing point, so one extra point along a straight
        // side gives the region back uneroded.
        if (std::abs(denom) < 0.0001) return region;
        const double t = cross(b.at - a.at, b.dir) / denom;
        out.push_back(a.at + a.dir * t);
    }
    return out;
}

}  // namespace quib::camera_limits
