#pragma once

#include <vector>

#include "engine/core/math.h"

// Plain polygon helpers on outlines (lists of points, the closing edge implied).
// Orientation follows the screen, where y grows downward: an outline whose points turn clockwise
// on screen has a positive signed area.

namespace eng::geom {

using Polygon = std::vector<Vector2>;

// Shoelace sum / 2: positive for outlines turning clockwise on screen (y down).
double polygon_signed_area(const Polygon& polygon);
double polygon_area(const Polygon& polygon);
// Clockwise as seen on screen; fewer than three points are neither (false).
bool is_polygon_clockwise(const Polygon& polygon);
// Reverses the point order in place when it does not already turn the wanted way.
void set_polygon_winding(Polygon& polygon, bool clockwise);
// Whether the outline turns one way only and goes round once, in either winding. Points in a line
// and repeated points are allowed; a star that winds round twice or a spike that doubles back is
// not convex. Outlines of fewer than three points, or all on one line, count as convex.
bool is_polygon_convex(const Polygon& polygon);

// Inside or on the edge; outlines of fewer than three points hold no point. Self-crossing
// outlines use the even-odd rule.
bool point_in_polygon(Vector2 point, const Polygon& polygon);
// The nearest point on the outline's edges (the closing edge included); the point itself for an
// empty outline, the single point for one of one point.
Vector2 closest_point_on_polygon(Vector2 point, const Polygon& polygon);
Vector2 closest_point_on_segment(Vector2 point, Vector2 a, Vector2 b);

// The axis-aligned box around the points; an empty rectangle for no points.
Rect2 polygon_bounds(const Polygon& polygon);

}  // namespace eng::geom
