#pragma once

// The Detour side of the navigation, shared by this module's sources only: no public header includes
// it. Detour's ground is its (x, z) plane, so the map's (x, y) becomes (x, 0, y).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_map.h"

namespace eng {

class NavigationLink2D;
class NavigationRegion2D;

inline void to_detour(Vector2 p, float* out) {
    out[0] = static_cast<float>(p.x);
    out[1] = 0.0f;
    out[2] = static_cast<float>(p.y);
}
inline Vector2 from_detour(const float* v) { return {v[0], v[2]}; }

// Query boxes are flat on the ground but must have some height, or Detour finds no polygon.
constexpr float QUERY_HEIGHT = 8.0f;
constexpr int MAX_PATH_POLYS = 2048;
constexpr int MAX_STRAIGHT_POINTS = 512;

struct NavMap::Detail {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtObstacleAvoidanceQuery* avoidance = nullptr;
    // Per ground polygon of the built tile: its region and that region's place in the map's order.
    std::vector<NavigationRegion2D*> poly_region;
    std::vector<int> poly_region_order;
    // Per off-mesh connection of the built tile: its link.
    std::vector<NavigationLink2D*> connection_link;
    // Polygon flags are 16 bits and must not be zero, so each distinct layer set in the map takes one
    // flag bit; a filter for a unit's layers includes the bits of every set sharing a bit with them.
    std::vector<uint32_t> flag_layers;
    // Room for the longest corridor, filled once: every plan would otherwise clear 8 KB first.
    mutable std::vector<dtPolyRef> path_scratch;
    float half_size[3] = {0, 0, 0};
    float centre[3] = {0, 0, 0};

    Detail();
    ~Detail();
    void clear();
    uint16_t flag_for(uint32_t layers);
    dtQueryFilter filter_for(uint32_t layers) const;
    // The nearest polygon on the filter, searching the whole map when none is close.
    dtPolyRef nearest(Vector2 point, const dtQueryFilter& filter, float* nearest_point) const;
    // Plans a corridor; false when there is nowhere to start. `end` comes back moved onto the last polygon.
    bool plan(Vector2 from, Vector2 to, const dtQueryFilter& filter, std::vector<dtPolyRef>& polys,
              float* start, float* end) const;
    std::vector<Vector2> straight(const float* start, const float* end,
                                  const std::vector<dtPolyRef>& polys) const;
    bool is_ground(dtPolyRef ref) const;
    int poly_index(dtPolyRef ref) const;
};

}  // namespace eng
