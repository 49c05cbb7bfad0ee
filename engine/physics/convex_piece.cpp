/*
 * Decides whether two convex pieces meet, and by how much and in which direction to part them. A
 * piece is a core of points grown by a radius. Both pair tests compare bounding boxes first, then
 * try separating axes on the bare cores if one is a polygon, and finally compare the distance
 * between the cores with the sum of the radii. The boxes are trusted for the early exit, so
 * update_bounds has to run after points or radius change. The offset shifts only the first piece,
 * which lets a caller try a position without rebuilding it.
 */
#include "engine/physics/convex_piece.h"

#include <limits>

namespace eng {

namespace {

// The shallowest push found so far. The infinite start lets the first usable axis replace it.
struct Axis {
    Vector2 normal;
    double depth = std::numeric_limits<double>::infinity();
};

void project(const std::vector<Vector2>& pts, Vector2 offset, Vector2 axis, double& lo, double& hi) {
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (Vector2 p : pts) {
        double d = (p + offset).dot(axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Tests the edge normals of `owner` as separating axes; false as soon as one separates.
bool test_axes(const std::vector<Vector2>& owner, const std::vector<Vector2>& a, Vector2 a_offset,
               const std::vector<Vector2>& b, Axis& best) {
    const size_t n = owner.size();
    // The two edges of a segment lie on the same line, so one normal is enough.
    const size_t edges = n == 2 ? 1 : n;
    for (size_t i = 0; i < edges; ++i) {
        Vector2 e = owner[(i + 1) % n] - owner[i];
        double len = e.length();
        // Ends that coincide give no direction, and dividing by the length would spoil the axis.
        if (len < 1e-12) continue;
        Vector2 axis = Vector2(-e.y, e.x) / len;
        double a_lo, a_hi, b_lo, b_hi;
        project(a, a_offset, axis, a_lo, a_hi);
        project(b, {}, axis, b_lo, b_hi);
        // The comparison is strict, so intervals that merely touch do not separate.
        if (a_hi < b_lo || b_hi < a_lo) return false;
        // With a at 0..3 and b at 2..6, moving a against the axis takes 3 - 2 = 1 and along it 6 -
        // 0 = 6, so the candidate is -axis with depth 1.
        double push_neg = a_hi - b_lo;  // a moves against the axis
        double push_pos = b_hi - a_lo;  // a moves along the axis
        if (push_neg < push_pos) {
            if (push_neg < best.depth) best = {-axis, push_neg};
        } else if (push_pos < best.depth) {
            best = {axis, push_pos};
        }
    }
    return true;
}

// The separating-axis test for cores where at least one is a polygon.
bool cores_intersect(const ConvexPiece& a, Vector2 offset, const ConvexPiece& b, Axis& best) {
    if (a.points.size() >= 2 && !test_axes(a.points, a.points, offset, b.points, best)) return false;
    if (b.points.size() >= 2 && !test_axes(b.points, a.points, offset, b.points, best)) return false;
    return true;
}

// Measures between outlines, so a core lying wholly inside a polygon still gets a positive
// distance; that is why the axis test comes first. Both cores need at least one point. A single
// point becomes a segment with equal ends, since 1 % 1 is 0.
double cores_distance_squared(const ConvexPiece& a, Vector2 offset, const ConvexPiece& b, Vector2& on_a,
                              Vector2& on_b) {
    double best = std::numeric_limits<double>::infinity();
    const size_t na = a.points.size(), nb = b.points.size();
    const size_t ea = na <= 2 ? 1 : na, eb = nb <= 2 ? 1 : nb;
    for (size_t i = 0; i < ea; ++i) {
        Vector2 a0 = a.points[i] + offset, a1 = a.points[(i + 1) % na] + offset;
        for (size_t j = 0; j < eb; ++j) {
            Vector2 pa, pb;
            double d = segment_distance_squared(a0, a1, b.points[j], b.points[(j + 1) % nb], pa, pb);
            if (d < best) {
                best = d;
                on_a = pa;
                on_b = pb;
            }
        }
    }
    return best;
}

// Two segments on one line with a gap between them project to the same value on their shared
// normal and would seem to meet. Pairs without a polygon are therefore decided by distance alone.
bool can_use_axes(const ConvexPiece& a, const ConvexPiece& b) {
    return a.points.size() >= 3 || b.points.size() >= 3;
}

}  // namespace

void ConvexPiece::update_bounds() {
    if (points.empty()) {
        bounds = Rect2();
        return;
    }
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Points (0, 0) and (4, 0) with radius 1 give a box at (-1, -1) of size (6, 2).
    Vector2 r{radius, radius};
    bounds = Rect2(lo - r, hi - lo + r * 2.0);
}

// The closest points are p1 + d1 * s and p2 + d2 * t, with s and t held within 0 to 1. Segments
// too short to have a direction are handled as points, which also avoids dividing by their zero
// length.
double segment_distance_squared(Vector2 p1, Vector2 q1, Vector2 p2, Vector2 q2, Vector2& c1, Vector2& c2) {
    Vector2 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    double a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    double s = 0.0, t = 0.0;
    constexpr double eps = 1e-12;
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return (c1 - c2).length_squared();
    }
    if (a <= eps) {
        t = clamp(f / e, 0.0, 1.0);
    } else {
        double c = d1.dot(r);
        if (e <= eps) {
            s = clamp(-c / a, 0.0, 1.0);
        } else {
            double b = d1.dot(d2);
            double denom = a * e - b * b;
            // Parallel segments make denom vanish. Starting from s = 0 is then good enough, as t
            // is computed from s and corrected below.
            s = denom > eps ? clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            // Once t is pinned to an end, s has to be found again for that end. For (0, 0)-(4, 0)
            // and (6, 1)-(6, 3), t comes out as -0.5 and becomes 0, s is clamped to 1, and the
            // squared distance is 5.
            if (t < 0.0) {
                t = 0.0;
                s = clamp(-c / a, 0.0, 1.0);
            } else if (t > 1.0) {
                t = 1.0;
                s = clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).length_squared();
}

bool pieces_overlap(const ConvexPiece& a, Vector2 offset, const ConvexPiece& b) {
    Rect2 ab = a.bounds;
    ab.position += offset;
    if (ab.position.x > b.bounds.end().x || b.bounds.position.x > ab.end().x ||
        ab.position.y > b.bounds.end().y || b.bounds.position.y > ab.end().y)
        return false;
    if (can_use_axes(a, b)) {
        Axis axis;
        // A failed axis test does not settle the matter: cores that are apart may still meet
        // through their radii.
        if (cores_intersect(a, offset, b, axis)) return true;
    }
    Vector2 pa, pb;
    double r = a.radius + b.radius;
    return cores_distance_squared(a, offset, b, pa, pb) <= r * r + 1e-12;
}

bool pieces_separation(const ConvexPiece& a, Vector2 offset, const ConvexPiece& b, Separation& out) {
    Rect2 ab = a.bounds;
    ab.position += offset;
    if (ab.position.x > b.bounds.end().x || b.bounds.position.x > ab.end().x ||
        ab.position.y > b.bounds.end().y || b.bounds.position.y > ab.end().y)
        return false;
    const double r = a.radius + b.radius;
    if (can_use_axes(a, b)) {
        Axis axis;
        if (cores_intersect(a, offset, b, axis)) {
            // The axes saw only the cores, so the radii are added: cores 0.5 deep with radii 1 and
            // 2 need a push of 3.5.
            out = {axis.normal, axis.depth + r};
            return true;
        }
    }
    Vector2 pa, pb;
    double d2 = cores_distance_squared(a, offset, b, pa, pb);
    if (d2 > r * r + 1e-12) return false;
    double d = std::sqrt(d2);
    if (d > 1e-9) {
        // Cores 2 apart with radii 1.5 and 1 overlap by 0.5, and a is pushed directly away from
        // b's closest point.
        out = {(pa - pb) / d, r - d};
    } else {
        // Cores touch at a point: push out across the other piece's segment, else upward.
        Vector2 n{0.0, -1.0};
        if (b.points.size() == 2) {
            Vector2 e = (b.points[1] - b.points[0]).normalized();
            n = Vector2(-e.y, e.x);
        }
        // With no distance between the cores the depth is the whole sum of the radii, which is 0
        // for two crossing segments without a radius.
        out = {n, r};
    }
    return true;
}

bool piece_contains_point(const ConvexPiece& piece, Vector2 point) {
    const Rect2& b = piece.bounds;
    if (point.x < b.position.x || point.y < b.position.y || point.x > b.end().x || point.y > b.end().y)
        return false;
    const size_t n = piece.points.size();
    if (n >= 3) {
        double sign = 0.0;
        bool inside = true;
        for (size_t i = 0; i < n; ++i) {
            // The point is inside if it lies on the same side of each edge. Comparing signs with
            // the first clear one accepts either winding, and a value near zero, on the edge's
            // line, is left for the other edges to decide.
            double c = (piece.points[(i + 1) % n] - piece.points[i]).cross(point - piece.points[i]);
            if (std::abs(c) < 1e-12) continue;
            if (sign == 0.0)
                sign = c;
            else if ((c > 0.0) != (sign > 0.0)) {
                inside = false;
                break;
            }
        }
        if (inside) return true;
    }
    if (piece.radius <= 0.0 && n >= 3) {
        // On the outline counts as inside.
        for (size_t i = 0; i < n; ++i) {
            Vector2 pa, pb;
            if (segment_distance_squared(piece.points[i], piece.points[(i + 1) % n], point, point, pa, pb) <
                1e-12)
                return true;
        }
        return false;
    }
    // Points, segments and rounded polygons take the general overlap test, with the point as a
    // piece of radius 0. Its bounds must be set first, because that test starts with the boxes.
    ConvexPiece dot;
    dot.points = {point};
    dot.update_bounds();
    return pieces_overlap(dot, {}, piece);
}

}  // namespace eng
