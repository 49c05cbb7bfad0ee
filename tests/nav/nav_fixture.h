/*
 * Builds small navigation scenes for tests. NavWorld holds a scene tree with one map node, under
 * which regions and links are created, and reaches the NavMap that belongs to that tree. Walker
 * asks its child agent for the next path point in each physics step and moves either at once or
 * when the agent's velocity signal calls back.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_agent_2d.h"
#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"

namespace eng::test {

using Polygon = std::vector<Vector2>;

inline Polygon box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

struct NavWorld {
    SceneTree tree;
    Node2D* map = nullptr;

    NavWorld() {
        map = tree.get_root()->create_child<Node2D>();
        map->set_name("Map");
    }
    // The default mask 7 sets bits 1, 2 and 4, so a query on any one of them finds the region.
    NavigationRegion2D* region(std::vector<Polygon> polygons, uint32_t layers = 7,
                               std::string name = "Region") {
        auto* r = map->create_child<NavigationRegion2D>();
        r->set_name(name);
        r->set_polygons(std::move(polygons));
        r->set_navigation_layers(layers);
        return r;
    }
    NavigationLink2D* link(Vector2 a, Vector2 b, uint32_t layers = 7) {
        auto* l = map->create_child<NavigationLink2D>();
        l->set_start_position(a);
        l->set_end_position(b);
        l->set_navigation_layers(layers);
        return l;
    }
    NavMap& nav() { return *NavMap::of(tree); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) tree.step(1.0 / 60.0);
    }
};

// A unit stand-in: each physics step it heads for its agent's next path point at its speed, either
// directly or through the avoidance result of the same tick.
class Walker : public Node2D {
public:
    NavigationAgent2D* agent = nullptr;
    double speed = 120.0;
    int deliveries = 0;
    uint64_t asked_tick = 0, delivered_tick = 0;

    Walker() {
        agent = create_child<NavigationAgent2D>();
        agent->velocity_computed.connect(this, &Walker::on_safe_velocity);
    }
    void _physics_process(double dt) override {
        if (agent->is_navigation_finished()) {
            // A finished walker still hands in a zero velocity, so its last request is to stand
            // still and not the move before it.
            if (agent->is_avoidance_enabled()) agent->set_velocity({});
            return;
        }
        Vector2 to = agent->get_next_path_position() - get_global_position();
        // The speed is capped at the distance left divided by dt, so a step cannot overshoot: 1
        // unit away at 1/60 s gives min(120, 60) = 60, which lands on the point.
        Vector2 v = to.normalized() * std::min(speed, to.length() / dt);
        if (agent->is_avoidance_enabled()) {
            asked_tick = get_tree()->get_physics_frames();
            agent->set_velocity(v);
        } else {
            translate(v * dt);
        }
    }
    void on_safe_velocity(Vector2 v) {
        ++deliveries;
        delivered_tick = get_tree()->get_physics_frames();
        // The signal carries no dt, so the move uses the fixed physics step.
        translate(v * SceneTree::PHYSICS_DELTA);
    }
};

}  // namespace eng::test
