/*
 * Gives tests of field behaviour a small world: one map with wide walkable ground, a spawner, and
 * units placed one at a time with npc(). Time passes only when a test calls step() or run_for().
 * Solo wraps a single task as a whole behaviour tree, which the test ticks itself, apart from the
 * world's frames.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ai/behavior_tree.h"
#include "engine/ai/blackboard.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/random.h"
#include "engine/nav/navigation_region_2d.h"
#include "main/game_types.h"
#include "main/npc/npc_system.h"
#include "main/ui/ui_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"

namespace quib::test {

constexpr double FieldFrame = 1.0 / 60.0;

// A prison yard with open ground, the character registry, and prisoners placed by hand.
class FieldWorld {
public:
    static constexpr const char* PrisonerScene = "main/npc/imperium_prison/imperium_prisoner/skeleton";

    explicit FieldWorld(uint64_t seed = 1) {
        // Both the named streams and the global generator are seeded, so a run repeats for the
        // same seed.
        world.streams->seed_from_name("Field World " + std::to_string(seed));
        eng::global_rng().set_seed(seed);
        world.main->create_child<UiSystem>();
        npcs = world.main->create_child<NpcSystem>();
        npcs->set_name(NpcSystem::NodeName);
        world.start_act();
        register_game_types();
        auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "yard");
        map = owned.get();
        auto* ground = map->create_child<eng::NavigationRegion2D>();
        ground->set_polygons({{{-3000.0, -2000.0}, {5000.0, -2000.0}, {5000.0, 2000.0}, {-3000.0, 2000.0}}});
        // The one ground serves the three layers, so party, foe and NPC navigation can all use it.
        ground->set_navigation_layers(UnitGlob::NAV_LAYER_PARTY | UnitGlob::NAV_LAYER_FOE |
                                      UnitGlob::NAV_LAYER_NPC);
        spawner = map->create_child<NpcSpawner>();
        world.zone->map = world.zone->map_canvas->add_child(std::move(owned));
    }
    // The destructor's body runs before the members are destroyed, so the zone drops the map while
    // the world still exists.
    ~FieldWorld() { world.zone->map = nullptr; }

    // A prisoner of the spawner, on the map at `at`.
    UnitRoot* npc(eng::Vector2 at, const std::string& dialogue = "general",
                  std::vector<std::string> tags = {}) {
        // A failed assembly is passed on as null, which the caller has to check.
        auto owned = UnitGlob::assemble_npc("Inmate", PrisonerScene, std::move(tags), {}, {}, dialogue);
        if (!owned) return nullptr;
        // The unit is tied to the spawner before it joins the map, so a lookup by its id already
        // works while it is being added.
        npcs->spawner_by_unit[owned->get_instance_id()] = eng::WeakRef<eng::Node>(spawner);
        auto* unit = static_cast<UnitRoot*>(map->add_child(std::move(owned)));
        map->add_unit_to_map(unit);
        // Set once the unit is on the map, because the position is a global one.
        unit->get_unit_body()->set_global_position(at);
        return unit;
    }

    void step(int frames = 1) { world.step(FieldFrame, frames); }
    // Rounds to the nearest whole frame: 0.33 seconds is 19.8 frames, and the added half makes it
    // 20.
    void run_for(double seconds) { step(static_cast<int>(seconds / FieldFrame + 0.5)); }

    ServiceWorld world;
    NpcSystem* npcs = nullptr;
    Map* map = nullptr;
    NpcSpawner* spawner = nullptr;
};

// One field task alone as a tree, run by a unit over variables the test sets.
template <class T>
struct Solo {
    explicit Solo(UnitRoot* unit = nullptr)
        : tree(std::make_unique<eng::BehaviorTree>(std::make_unique<T>())) {
        tree->set_agent(unit);
    }
    // The cast holds because the constructor made the root as a T.
    T& task() { return *static_cast<T*>(tree->get_root()); }
    eng::Blackboard& vars() { return tree->blackboard(); }
    eng::BtStatus tick(double dt = FieldFrame) { return tree->tick(dt); }
    std::unique_ptr<eng::BehaviorTree> tree;
};

}  // namespace quib::test
