#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "main/hero/hero_glob.h"
#include "main/input_map.h"
#include "main/job/job_glob.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "tests/unit/unit_test_support.h"

namespace quib::test {

// A walled room of 800 by 500 with a pillar standing out of the top wall in its middle: a unit
// crossing from west to east walks down round the pillar's foot. The walkable ground is the room
// less the pillar, as three regions on every unit layer; the pillar and the room's outline are walls.
struct FieldLayout {
    static constexpr double Width = 800.0;
    static constexpr double Height = 500.0;
    static constexpr double PillarLeft = 350.0;
    static constexpr double PillarRight = 450.0;
    static constexpr double PillarFoot = 350.0;

    static std::vector<eng::Vector2> box(double x0, double y0, double x1, double y1) {
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }
    static bool in_pillar(eng::Vector2 p, double margin = 0.0) {
        return p.x > PillarLeft + margin && p.x < PillarRight - margin && p.y < PillarFoot - margin;
    }

    // Builds the map under `parent` and returns it.
    static eng::Node2D* build(eng::Node* parent) {
        auto* map = parent->create_child<eng::Node2D>();
        map->set_name("FieldMap");
        auto* ground = map->create_child<eng::NavigationRegion2D>();
        ground->set_name("Ground");
        ground->set_polygons({box(0, 0, PillarLeft, Height), box(PillarLeft, PillarFoot, PillarRight, Height),
                              box(PillarRight, 0, Width, Height)});
        ground->set_navigation_layers(UnitGlob::NAV_LAYER_PARTY | UnitGlob::NAV_LAYER_FOE |
                                      UnitGlob::NAV_LAYER_NPC);
        auto* walls = map->create_child<eng::StaticBody2D>();
        walls->set_name("Walls");
        walls->create_child<eng::CollisionPolygon2D>(box(PillarLeft, -40, PillarRight, PillarFoot));
        walls->create_child<eng::CollisionPolygon2D>(box(0, 0, Width, Height),
                                                     eng::CollisionPolygon2D::BuildMode::SEGMENTS);
        return map;
    }
};

// The field in a headless tree: its root scene, the room, the game's input map and its heroes.
class TestField : public UnitWorld {
public:
    TestField() {
        eng::Input::get().reset();
        install_game_input_map();
        map = FieldLayout::build(main);
        tree.step(1.0 / 60);
    }
    ~TestField() { eng::Input::get().reset(); }

    // A hero wearing its job's figure.
    UnitRoot* spawn_hero(eng::Vector2 at, const std::string& name = "Hero",
                         JobGlob::Job job = JobGlob::Job::MONK) {
        auto data = UnitWorld::record();
        data->unit_type = UnitType::HERO;
        data->job_id = static_cast<int>(job);
        auto root = UnitGlob::assemble_unit(
            data, UnitGlob::instantiate_skeleton(HeroGlob::get_skeleton_scene(static_cast<int>(job), 0)), name,
            UnitTeam::PARTY);
        root->get_unit_body()->set_position(at);
        return static_cast<UnitRoot*>(map->add_child(std::move(root)));
    }

    void press(const char* action) { eng::Input::get().inject_action(tree, action, true); }
    void release(const char* action) { eng::Input::get().inject_action(tree, action, false); }
    // The pointer over a map point (the view is not moved, so screen and map agree).
    void point_at(eng::Vector2 p) { eng::Input::get().parse_input_event(eng::InputEventMouseMotion(p)); }
    void click(eng::Vector2 p) {
        point_at(p);
        press("targeted_move");
        tick();
        release("targeted_move");
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) tree.step(1.0 / 60);
    }
    eng::NavMap& nav() { return *eng::NavMap::of(tree); }

    eng::Node2D* map = nullptr;
};

}  // namespace quib::test
