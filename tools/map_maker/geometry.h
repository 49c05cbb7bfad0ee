#pragma once

#include <cstdint>
#include <vector>

#include "engine/geom/polygon.h"
#include "tools/map_maker/layout.h"

// The shapes a map is built from: wall curves as points, the bands walls block, and the walkable
// ground left when those bands are cut out of the rooms.

namespace map_maker {

using eng::geom::Polygon;

// An outline with the holes inside it.
struct Piece {
    Polygon outer;
    std::vector<Polygon> holes;
};

struct NavMesh {
    Points vertices;
    std::vector<std::vector<int32_t>> polygons;
    int unfilled = 0;  // pieces the triangulation could not fill (outlines that touch)
};

// The wall's curve turned into points with the engine's tessellation (5 stages, 4 degrees).
Points wall_points(const Wall& wall);
// The runs of a wall's points that show a face: spans that run more across than up and down (a
// wall seen from above and in front shows its face only where it runs across the view).
std::vector<Points> face_runs(const Points& line, bool closed);
// What a wall takes from the floor: the band of its thickness along the line, and the faces that
// hang below it, with the thickness around them too.
std::vector<Polygon> wall_block(const Wall& wall, const WallStyle& style);
// Clip results sorted into outlines and the holes each holds.
std::vector<Piece> to_pieces(const std::vector<Polygon>& outlines);
// The rooms' union less every wall block.
std::vector<Piece> walkable(const std::vector<const Room*>& rooms, const std::vector<Polygon>& blocks);
// Convex polygons over the pieces, sharing vertices: triangles, joined while they stay convex.
NavMesh nav_mesh(const std::vector<Piece>& pieces);
bool on_pieces(eng::Vector2 point, const std::vector<Piece>& pieces);
double pieces_area(const std::vector<Piece>& pieces);

}  // namespace map_maker
