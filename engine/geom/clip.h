#pragma once

#include <vector>

#include "engine/geom/polygon.h"

// Boolean operations and offsets of polygons. Results are lists of outlines: outer outlines turn
// clockwise on screen (positive signed area), holes the other way. Boolean results never touch
// themselves: pieces that meet at a corner come out as separate outlines. Coordinates are kept to a
// thousandth of a pixel. Input outlines may wind either way; overlapping parts of one input count
// once (non-zero filling).

namespace eng::geom {

enum class JoinType { SQUARE, ROUND, MITER };
enum class EndType {
    // The outline is a closed polygon: it grows (positive delta) or shrinks (negative).
    CLOSED_POLYGON,
    // The points are a closed line: a band around the loop.
    CLOSED_LINE,
    // The points are an open line: a band around it with flat, square or round ends.
    OPEN_BUTT,
    OPEN_SQUARE,
    OPEN_ROUND,
};

std::vector<Polygon> clip_difference(const Polygon& subject, const Polygon& cutter);
std::vector<Polygon> clip_difference(const std::vector<Polygon>& subjects,
                                     const std::vector<Polygon>& cutters);
std::vector<Polygon> clip_union(const Polygon& a, const Polygon& b);
std::vector<Polygon> clip_union(const std::vector<Polygon>& polygons);
std::vector<Polygon> clip_intersection(const Polygon& a, const Polygon& b);
std::vector<Polygon> clip_xor(const Polygon& a, const Polygon& b);

// Grows a polygon outward by `delta` pixels (shrinks it for a negative delta). A shrink may split
// it into several outlines or leave none.
std::vector<Polygon> offset_polygon(const Polygon& polygon, double delta, JoinType join = JoinType::SQUARE,
                                    double miter_limit = 2.0);
// A band of half-width `delta` around a line.
std::vector<Polygon> offset_polyline(const Polygon& line, double delta, JoinType join = JoinType::ROUND,
                                     EndType end = EndType::OPEN_ROUND);

}  // namespace eng::geom
