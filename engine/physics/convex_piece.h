#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

// One convex part of a shape in world space: a point, a segment or a convex polygon, grown by a
// radius (circles and capsules are a point or a segment with a radius). Every shape is tested as a
// set of these.
struct ConvexPiece {
    std::vector<Vector2> points;
    double radius = 0.0;
    Rect2 bounds;

    void update_bounds();
};

// How far `a` (moved by `offset`) would have to move along `normal` to stop overlapping `b`.
struct Separation {
    Vector2 normal;  // unit, pointing from b towards a
    double depth = 0.0;
};

// Touching counts as overlapping: shapes are closed sets.
bool pieces_overlap(const ConvexPiece& a, Vector2 offset, const ConvexPiece& b);
// True with the separation when `a` moved by `offset` penetrates `b` (touching gives depth 0).
bool pieces_separation(const ConvexPiece& a, Vector2 offset, const ConvexPiece& b, Separation& out);
bool piece_contains_point(const ConvexPiece& piece, Vector2 point);

// The closest points of two segments (a point is a segment with equal ends).
double segment_distance_squared(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1, Vector2& on_a, Vector2& on_b);

}  // namespace eng
