#pragma once

#include <vector>

#include "engine/geom/polygon.h"

// Ear clipping of simple polygons, with holes bridged into the outer outline first.

namespace eng::geom {

// Outlines and holes with more points than this in all are not triangulated: the work grows with the
// square of the points, and no shape the game draws comes near it.
constexpr size_t MaxTriangulatedPoints = 16384;

// Index triples into `polygon`, each triangle turning clockwise on screen (positive area), whatever
// the outline's own winding. Empty when the outline cannot be triangulated: more than
// `MaxTriangulatedPoints`, fewer than three points,
// no area (all points on one line), or an outline that crosses or touches itself (a corner on
// another corner or edge, an edge that doubles back). Repeated points and points in a line are fine.
std::vector<int> triangulate_polygon(const Polygon& polygon);

// The same with holes. Indices count through the outer outline first and then each hole in turn, as
// if they were one list: hole h's point j is outer.size() + (sizes of holes before h) + j. Holes may
// wind either way; they must lie inside the outer outline without touching it or each other (empty
// otherwise). Holes of fewer than three points or no area are left out.
std::vector<int> triangulate_polygon(const Polygon& outer, const std::vector<Polygon>& holes);

}  // namespace eng::geom
