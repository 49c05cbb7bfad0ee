#pragma once

#include <vector>

#include "engine/anim/attachment.h"

namespace figure_maker {

using eng::Color;
using eng::Vector2;
using Points = std::vector<Vector2>;

// Outlines in a bone's space; limbs run along +x.
Points ellipse(Vector2 centre, double rx, double ry, int segments = 14);
// A limb from 0 to `length` along x, `r0` thick at the start and `r1` at the end, round at both ends.
Points capsule(double length, double r0, double r1, int segments = 4);
// A four-sided shape with rounded corners: bottom at x0 with half width w0, top at x1 with w1.
Points trapezoid(double x0, double w0, double x1, double w1, double round = 3.0);
// The outline of overlapping round puffs (clouds, leafy crowns) as seen from the origin, which must lie
// inside them; nothing reaches below `floor`.
struct Puff {
    Vector2 c;
    double r;
};
Points puff_outline(const std::vector<Puff>& puffs, int segments, double floor = 1e9);
// A piece of a ring between two radii round `c`, from one angle to another (degrees, clockwise on
// screen); the inner edge moved `shift` back along x.
Points band(Vector2 c, double outer, double inner, double from, double to, int n = 10, double shift = 0.0);
Points moved(Points p, Vector2 by);
Points turned(Points p, double degrees);
Points scaled(Points p, Vector2 by);

eng::ShapePart part(Points points, Color fill, double outline = 2.0);
eng::ShapePart plain(Points points, Color fill);

// The colour shaded by `f`, its alpha kept.
Color darker(Color c, double f = 0.75);

}  // namespace figure_maker
