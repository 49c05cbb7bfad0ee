/*
 * Builds the outlines the figures are drawn from and turns them into finished shapes. The
 * generators return plain point lists, the transforms take a list by value and return the changed
 * copy so that calls can be nested, and part() or plain() comes last, adding colour and preparing
 * the shape.
 */
#include "tools/figure_maker/shapes.h"

#include <algorithm>
#include <cmath>

namespace figure_maker {

namespace {
const Color Ink(0.11, 0.09, 0.12, 1.0);
}

Points ellipse(Vector2 c, double rx, double ry, int segments) {
    Points p;
    for (int i = 0; i < segments; ++i) {
        double a = eng::TAU * i / segments;
        p.emplace_back(c.x + std::cos(a) * rx, c.y + std::sin(a) * ry);
    }
    return p;
}

// Two half circles, each with segments + 1 points, the far one first; the straight sides are
// simply the edges that join them.
Points capsule(double length, double r0, double r1, int segments) {
    Points p;
    for (int i = 0; i <= segments; ++i) {
        double a = -eng::PI / 2 + eng::PI * i / segments;
        p.emplace_back(length + std::cos(a) * r1, std::sin(a) * r1);
    }
    for (int i = 0; i <= segments; ++i) {
        double a = eng::PI / 2 + eng::PI * i / segments;
        p.emplace_back(std::cos(a) * r0, std::sin(a) * r0);
    }
    return p;
}

Points trapezoid(double x0, double w0, double x1, double w1, double round) {
    // A rounding deeper than an end's half width would turn that end inside out.
    double r0 = std::min(round, w0), r1 = std::min(round, w1);
    // Corners are cut by the full rounding across the end but only 0.3 of it along the side. If
    // the rounding reaches the half width, the end's two points meet on the axis and it becomes a
    // point.
    return {{x0, -w0 + r0}, {x0 + r0 * 0.3, -w0}, {x1 - r1 * 0.3, -w1}, {x1, -w1 + r1},
            {x1, w1 - r1},  {x1 - r1 * 0.3, w1},  {x0 + r0 * 0.3, w0},  {x0, w0 - r0}};
}

Points puff_outline(const std::vector<Puff>& puffs, int segments, double floor) {
    Points p;
    for (int i = 0; i < segments; ++i) {
        double a = eng::TAU * i / segments;
        Vector2 d(std::cos(a), std::sin(a));
        double far = 0.0;
        for (const Puff& f : puffs) {
            // Where the ray from the middle leaves this puff, if it meets it.
            double b = d.dot(f.c), disc = b * b - (f.c.length_squared() - f.r * f.r);
            if (disc >= 0) far = std::max(far, b + std::sqrt(disc));
        }
        Vector2 at = d * far;
        at.y = std::min(at.y, floor);
        p.push_back(at);
    }
    return p;
}

Points band(Vector2 c, double outer, double inner, double from, double to, int n, double shift) {
    Points p;
    for (int i = 0; i <= n; ++i) {
        double a = eng::deg_to_rad(from + (to - from) * i / n);
        p.emplace_back(c.x + std::cos(a) * outer, c.y + std::sin(a) * outer);
    }
    // Walks the inner arc backwards so the two arcs join end to end.
    for (int i = n; i >= 0; --i) {
        double a = eng::deg_to_rad(from + (to - from) * i / n);
        p.emplace_back(c.x - shift + std::cos(a) * inner, c.y + std::sin(a) * inner);
    }
    return p;
}

Points moved(Points p, Vector2 by) {
    for (Vector2& v : p) v += by;
    return p;
}

Points turned(Points p, double degrees) {
    for (Vector2& v : p) v = v.rotated(eng::deg_to_rad(degrees));
    return p;
}

Points scaled(Points p, Vector2 by) {
    for (Vector2& v : p) v = v * by;
    return p;
}

eng::ShapePart part(Points points, Color fill, double outline) {
    eng::ShapePart s;
    // Three decimals: short files, and the same text whatever the machine's sine tables.
    for (Vector2& p : points) p = {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000};
    s.points = std::move(points);
    s.fill = fill;
    if (outline > 0) {
        s.outline = Ink;
        s.outline_width = outline;
    }
    // Comes last, once the points, fill and outline are all set.
    s.prepare();
    return s;
}

eng::ShapePart plain(Points points, Color fill) { return part(std::move(points), fill, 0.0); }

Color darker(Color c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace figure_maker
