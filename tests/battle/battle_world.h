/*
 * Builds a small game world in memory for battle tests and fills it with units. The systems are
 * gathered under one scene, which then joins the tree and is published through Glob, so code that
 * asks for the root scene finds this one until the world is destroyed. The tree owns the nodes;
 * the raw pointers only point into it and are good for as long as the world lives.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/glob.h"
#include "main/rng/rng_system.h"
#include "main/skill/skill_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_clickable.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/camera_system.h"
#include "main/zone/zone_system.h"

namespace quib::test {

// A headless root scene with the stream, battle, zone, camera and skill systems, and helpers to field
// units.
class BattleWorld {
public:
    BattleWorld() {
        auto scene = std::make_unique<eng::Node>("Main");
        streams = static_cast<RNGSystem*>(scene->add_child(std::make_unique<RNGSystem>()));
        battle = static_cast<BattleSystem*>(scene->add_child(std::make_unique<BattleSystem>()));
        zone = static_cast<ZoneSystem*>(scene->add_child(std::make_unique<ZoneSystem>()));
        cameras = static_cast<CameraSystem*>(scene->add_child(std::make_unique<CameraSystem>()));
        skills = static_cast<SkillSystem*>(scene->add_child(std::make_unique<SkillSystem>()));
        main = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
        // The fixed seed name gives each world the same random streams, so draws repeat from run
        // to run.
        streams->seed_from_name("Battle World");
    }
    // The body runs before the members are destroyed, so Glob has let go of the scene by the time
    // the tree goes.
    ~BattleWorld() { Glob::get().set_root_scene(nullptr); }

    UnitRoot* spawn(const std::string& name, UnitTeam team, eng::Vector2 at = {},
                    UnitType type = UnitType::FOE, UnitRank rank = UnitRank::PATHETIC) {
        auto data = std::make_shared<UnitData>();
        data->unit_type = type;
        data->rank = rank;
        data->team = team;
        data->current_health = 50;
        data->max_health = 50;
        data->max_stagger = 3.0;
        auto root = UnitGlob::assemble_unit(std::move(data), std::make_unique<UnitSkeleton>(), name, team);
        auto* unit = static_cast<UnitRoot*>(main->add_child(std::move(root)));
        unit->get_unit_body()->set_global_position(at);
        return unit;
    }

    // The flag is set before the signal, so listeners already see a dead unit. Health is left as
    // it was.
    static void kill(UnitRoot* unit) {
        unit->get_unit_info()->is_dead = true;
        unit->get_unit_info()->died.emit();
    }

    eng::SceneTree tree;
    eng::Node* main = nullptr;
    RNGSystem* streams = nullptr;
    BattleSystem* battle = nullptr;
    ZoneSystem* zone = nullptr;
    CameraSystem* cameras = nullptr;
    SkillSystem* skills = nullptr;
};

}  // namespace quib::test
