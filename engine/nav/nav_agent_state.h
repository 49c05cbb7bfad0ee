#pragma once

// An agent's Detour state, for this module's sources only.

#include <cstdint>

#include "engine/nav/nav_detour.h"
#include "engine/nav/navigation_agent_2d.h"

namespace eng {

struct NavigationAgent2D::State {
    dtPathCorridor corridor;
    std::vector<dtPolyRef> polys;
    uint64_t iteration = 0;
    uint32_t layers = 0;
    Vector2 planned_target;
    Vector2 link_end;
    // The velocity others see: the last safe one delivered, or the wanted one without avoidance.
    Vector2 current_velocity;
    // The corner headed for, found again every few steps or when reached (finding corners walks the
    // corridor's portals, the costliest part of following a path).
    Vector2 corner;
    unsigned char corner_flags = 0;
    dtPolyRef corner_ref = 0;
    int corner_age = 1 << 20;
    bool has_corridor = false;
    // The query filter for the agent's layers on the map as built at `filter_iteration`: asked for at
    // every step, and each one is built with a table of area costs.
    dtQueryFilter filter;
    uint64_t filter_iteration = ~uint64_t{0};
    uint32_t filter_layers = 0;
    // The parent last asked for the agent's position, by its id (never reused), as a 2D node if it is one.
    ObjectId parent_id = 0;
    const Node2D* parent_2d = nullptr;
    bool needs_plan = true;
    bool on_link = false;
    bool queued = false;

    State() { corridor.init(MAX_PATH_POLYS); }
};

}  // namespace eng
