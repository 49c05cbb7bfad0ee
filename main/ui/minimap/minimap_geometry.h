#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Node;
}

namespace quib {

class MinimapResource;

// What a map's minimap draws, in world coordinates, collected once when it is set up.
struct MinimapGeometry {
    // Wall pieces, corner ticks, vertical-wall loops and walkable-area outlines.
    std::vector<std::vector<eng::Vector2>> lines;
    std::vector<std::pair<eng::Vector2, eng::Vector2>> archways;
    // Convex walkable polygons.
    std::vector<std::vector<eng::Vector2>> walkable;
};

// Visits `root` and its descendants depth first and bakes the walls, vertical walls and archways
// (walls flag) and the navigation (navigation flag) that `settings.source` asks for.
MinimapGeometry collect_minimap_geometry(eng::Node& root, const MinimapResource& settings);

// The rectangle round every line point grown by `padding`; the unit rectangle at the origin when
// there are no points or they span no area.
eng::Rect2 minimap_full_bounds(const std::vector<std::vector<eng::Vector2>>& lines, double padding);

// The outline loops of a set of convex polygons: the edges no two polygons share, chained end to end,
// each loop closed by repeating its first point.
std::vector<std::vector<eng::Vector2>> walkable_outlines(
    const std::vector<std::vector<eng::Vector2>>& polygons);

}  // namespace quib
