/*
 * Owns the map's Detour objects and does the lookups on them: layers to filter, point to polygon,
 * two points to a corridor, and corridor to corner points. The mesh, the query and the tables
 * belong to one bake and are dropped together, while the avoidance query lives as long as the
 * detail itself.
 */
#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/nav_detour.h"

namespace eng {

NavMap::Detail::Detail() {
    avoidance = dtAllocObstacleAvoidanceQuery();
    // Room for 32 circles and no segments; Detour ignores circles added beyond that.
    avoidance->init(32, 0);
}

NavMap::Detail::~Detail() {
    clear();
    dtFreeObstacleAvoidanceQuery(avoidance);
}

void NavMap::Detail::clear() {
    if (query) dtFreeNavMeshQuery(query);
    if (mesh) dtFreeNavMesh(mesh);
    // Nulled so that clearing twice is harmless and lookups see that there is no mesh.
    query = nullptr;
    mesh = nullptr;
    poly_region.clear();
    poly_region_order.clear();
    connection_link.clear();
    flag_layers.clear();
}

// Equal layer sets share a bit: sets 1, 6, 1 give the flags 1, 2, 1.
uint16_t NavMap::Detail::flag_for(uint32_t layers) {
    for (size_t i = 0; i < flag_layers.size(); ++i)
        if (flag_layers[i] == layers) return static_cast<uint16_t>(1u << i);
    if (flag_layers.size() < 16) {
        flag_layers.push_back(layers);
        return static_cast<uint16_t>(1u << (flag_layers.size() - 1));
    }
    // More than 16 distinct sets: the last bit stands for all of the rest together.
    static bool warned = false;
    if (!warned) {
        warned = true;
        log_warning("[NavMap] more than 16 distinct navigation layer sets; the rest share one");
    }
    flag_layers[15] |= layers;
    return static_cast<uint16_t>(1u << 15);
}

// With the sets 1 and 6 in the table, layers 2 meet only the second and include flag 2. Layers
// that meet no set give 0, and nearest() then finds nothing.
dtQueryFilter NavMap::Detail::filter_for(uint32_t layers) const {
    dtQueryFilter f;
    uint16_t include = 0;
    for (size_t i = 0; i < flag_layers.size(); ++i)
        if (flag_layers[i] & layers) include = static_cast<uint16_t>(include | (1u << i));
    f.setIncludeFlags(include);
    f.setExcludeFlags(0);
    return f;
}

dtPolyRef NavMap::Detail::nearest(Vector2 point, const dtQueryFilter& filter, float* nearest_point) const {
    if (!query || filter.getIncludeFlags() == 0) return 0;
    float p[3];
    to_detour(point, p);
    // Half extents, so this cheap first search reaches 64 units each way.
    const float near_box[3] = {64.0f, QUERY_HEIGHT, 64.0f};
    dtPolyRef ref = 0;
    query->findNearestPoly(p, near_box, &filter, &ref, nearest_point);
    if (ref) return ref;
    // Far off the map: a box reaching over all of it.
    float whole[3] = {std::abs(p[0] - centre[0]) + half_size[0] + 1.0f, QUERY_HEIGHT,
                      std::abs(p[2] - centre[2]) + half_size[2] + 1.0f};
    // On a map from 0 to 100, a point at x 300 gets 250 + 50 + 1 = 301, just past the far side.
    query->findNearestPoly(p, whole, &filter, &ref, nearest_point);
    return ref;
}

bool NavMap::Detail::plan(Vector2 from, Vector2 to, const dtQueryFilter& filter,
                          std::vector<dtPolyRef>& polys, float* start, float* end) const {
    polys.clear();
    dtPolyRef start_ref = nearest(from, filter, start);
    if (!start_ref) return false;
    dtPolyRef end_ref = nearest(to, filter, end);
    if (!end_ref) return false;
    // The scratch is shared, so two plans must not run on one detail at the same time.
    if (path_scratch.size() < static_cast<size_t>(MAX_PATH_POLYS)) path_scratch.resize(MAX_PATH_POLYS);
    int count = 0;
    query->findPath(start_ref, end_ref, start, end, &filter, path_scratch.data(), &count, MAX_PATH_POLYS);
    polys.assign(path_scratch.begin(), path_scratch.begin() + std::max(count, 0));
    if (count == 0) return false;
    // Detour returns a partial path when the goal cannot be reached, so the end moves to the
    // closest point on the last polygon reached. It is copied first because `end` is also the
    // output.
    if (polys.back() != end_ref) {
        float target[3];
        dtVcopy(target, end);
        query->closestPointOnPoly(polys.back(), target, end, nullptr);
    }
    return true;
}

std::vector<Vector2> NavMap::Detail::straight(const float* start, const float* end,
                                              const std::vector<dtPolyRef>& polys) const {
    std::vector<Vector2> out;
    if (polys.empty()) return out;
    float pts[MAX_STRAIGHT_POINTS * 3];
    int count = 0;
    // A path with more corners than MAX_STRAIGHT_POINTS is cut off there.
    query->findStraightPath(start, end, polys.data(), static_cast<int>(polys.size()), pts, nullptr, nullptr,
                            &count, MAX_STRAIGHT_POINTS);
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.push_back(from_detour(&pts[i * 3]));
    return out;
}

int NavMap::Detail::poly_index(dtPolyRef ref) const {
    if (!mesh || !ref) return -1;
    // The mesh has a single tile, so the polygon part of the reference is enough.
    return static_cast<int>(mesh->decodePolyIdPoly(ref));
}

bool NavMap::Detail::is_ground(dtPolyRef ref) const {
    int i = poly_index(ref);
    // Links come after the ground: with 10 ground polygons, index 10 is the first connection.
    return i >= 0 && i < static_cast<int>(poly_region.size());
}

}  // namespace eng
