/*
 * Gives the service tests a small running game: a scene tree holding the systems, reachable
 * through plain pointers, and helpers that add heroes, start an act or end a battle. The
 * constructor fills the scene before it hands it to the tree, then registers it with Glob, through
 * which global code can find it. Heroes enter both the tree and the party's loadout, so party
 * lookups and scene lookups agree. Time passes only when a test calls step.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/act/act_tracker.h"
#include "main/balance/balance_glob.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_system.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/hero/hero_system.h"
#include "main/job/job_glob.h"
#include "main/party/party_system.h"
#include "main/quest/quest_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/skill/skill_system.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/camera_system.h"
#include "main/zone/zone_system.h"

namespace quib::test {

// A headless root scene with the systems the chief, act and party services reach, slot 2 active.
class ServiceWorld {
public:
    ServiceWorld() {
        auto scene = std::make_unique<eng::Node>("Main");
        // The raw pointer stays good after the move below, because moving the unique_ptr does not
        // move the node.
        main = scene.get();
        save = add<SaveSystem>(scene);
        streams = add<RNGSystem>(scene);
        battle = add<BattleSystem>(scene);
        zone = add<ZoneSystem>(scene);
        act = add<ActSystem>(scene);
        party = add<PartySystem>(scene);
        heroes = add<HeroSystem>(scene);
        foes = add<FoeSystem>(scene);
        quests = add<QuestSystem>(scene);
        chief = add<ChiefSystem>(scene);
        skills = add<SkillSystem>(scene);
        cameras = add<CameraSystem>(scene);
        tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
        save->active_save_slot = 2;
        // A fixed seed name gives each test the same starting streams.
        streams->seed_from_name("Service World");
    }
    // This body runs before the members are destroyed, so Glob lets go of the scene while the tree
    // still exists.
    ~ServiceWorld() { Glob::get().set_root_scene(nullptr); }

    // The act's tracker for the prison zone, in the tree.
    ActTracker* start_act() {
        act->swap_zone_def(Zone::IMPERIUM_PRISON);
        return act->current_tracker;
    }

    // Ends a battle that was never set up, as the battle facade announces it.
    void finish_battle(bool victory) {
        // The flag is set by hand because no battle was started; end_battle is then called as if
        // one were running.
        battle->is_active = true;
        BattleGlob::get().end_battle(victory);
    }

    // A loadout hero on the map with its own record.
    UnitRoot* spawn_hero(int id, int health, int max_health) {
        // The same id serves as record id, unit id and loadout entry. The skeleton is a bare one,
        // so no figure scene has to load.
        auto data = std::make_shared<UnitData>();
        data->id = id;
        data->unit_id = id;
        data->current_health = health;
        data->max_health = max_health;
        data->max_stagger = 3.0;
        auto root = UnitGlob::assemble_unit(data, std::make_unique<UnitSkeleton>(),
                                            "Hero" + std::to_string(id), UnitTeam::PARTY);
        auto* unit = static_cast<UnitRoot*>(main->add_child(std::move(root)));
        party->loadout.push_back(id);
        // The map holds a weak reference because the scene tree owns the unit and may free it
        // first.
        party->active_loadout_map.emplace_back(id, eng::WeakRef<UnitRoot>(unit));
        return unit;
    }

    // A balanced hero of `job` at `level`, full of health, in the job's first figure: added under
    // `parent` and to the party's loadout. Null when the figure's scene is damaged (the assembly logs why).
    UnitRoot* add_party_hero(eng::Node& parent, int id, JobGlob::Job job, int level,
                             std::optional<UnitRank> rank = std::nullopt) {
        auto data = UnitDataFactory::hero(static_cast<int>(job), id, level, UnitStatArchetype::BALANCED);
        data->id = id;
        data->unit_type = UnitType::HERO;
        if (rank) data->rank = *rank;
        data->team = UnitTeam::PARTY;
        // Balancing comes after the rank override, so that it sees the final rank, and before the
        // health is filled, since max_health is read right after it.
        BalanceGlob::get().balance_data(*data);
        data->current_health = data->max_health;
        auto root = UnitGlob::assemble_unit(
            data, UnitGlob::instantiate_skeleton(HeroGlob::get_skeleton_scene(static_cast<int>(job), 0)),
            "Hero" + std::to_string(id), UnitTeam::PARTY);
        // Leaving here keeps the loadout and the map without an entry for a hero that does not
        // exist.
        if (!root) return nullptr;
        auto* unit = static_cast<UnitRoot*>(parent.add_child(std::move(root)));
        party->loadout.push_back(id);
        party->active_loadout_map.emplace_back(id, eng::WeakRef<UnitRoot>(unit));
        return unit;
    }

    void step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(dt);
    }

    // Owns the scene and with it the systems; the pointers below only borrow, so none may be used
    // after the world is gone.
    eng::SceneTree tree;
    eng::Node* main = nullptr;
    SaveSystem* save = nullptr;
    RNGSystem* streams = nullptr;
    BattleSystem* battle = nullptr;
    ZoneSystem* zone = nullptr;
    ActSystem* act = nullptr;
    PartySystem* party = nullptr;
    HeroSystem* heroes = nullptr;
    FoeSystem* foes = nullptr;
    QuestSystem* quests = nullptr;
    ChiefSystem* chief = nullptr;
    SkillSystem* skills = nullptr;
    CameraSystem* cameras = nullptr;

private:
    // The node is created inside the scene, which keeps ownership, and is named after its class's
    // NodeName constant.
    template <class T>
    static T* add(std::unique_ptr<eng::Node>& scene) {
        auto* node = scene->create_child<T>();
        node->set_name(T::NodeName);
        return node;
    }
};

}  // namespace quib::test
