#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/battle/heat_tracker.h"
#include "main/chief/chief_system.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/rng/rng_system.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_system.h"
#include "main/targeting/foe_targeting_system.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/camera_system.h"

namespace quib::test {

// A figureless skeleton that counts its hit reactions.
class CountingSkeleton : public UnitSkeleton {
public:
    int hits_played = 0;
    void get_hit() override {
        ++hits_played;
        UnitSkeleton::get_hit();
    }
};

// A running battle without its state machines: the heat tracker and the targeting service are up,
// the battle's averages are 0, and each unit's skeleton hits fire its deck's active skill, as the
// battle's cast task does.
class CastWorld {
public:
    CastWorld() {
        // Effect icons and figures come from scene files, as in the game.
        register_game_types();
        auto scene = std::make_unique<eng::Node>("Main");
        streams = static_cast<RNGSystem*>(scene->add_child(std::make_unique<RNGSystem>()));
        battle = static_cast<BattleSystem*>(scene->add_child(std::make_unique<BattleSystem>()));
        chief = static_cast<ChiefSystem*>(scene->add_child(std::make_unique<ChiefSystem>()));
        // Casts mark their skills seen and shake the camera.
        scene->add_child(std::make_unique<SkillSystem>());
        scene->add_child(std::make_unique<CameraSystem>());
        main = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
        streams->seed_from_name("Cast World");
        heat = battle->create_child<HeatTracker>();
        auto* targeting = battle->create_child<FoeTargetingSystem>();
        targeting->heat_tracker = heat;
        battle->heat_tracker = eng::WeakRef<HeatTracker>(heat);
        battle->foe_targeting = eng::WeakRef<FoeTargetingSystem>(targeting);
        battle->is_active = true;
        battle->avg_battle_agility = 0.0;
        battle->avg_battle_strength = 0.0;
        battle->avg_battle_cunning = 0.0;
    }
    ~CastWorld() {
        battle->is_active = false;
        Glob::get().set_root_scene(nullptr);
    }

    // A fighter of 100 health that the battle knows; stats are strength, agility, cunning.
    UnitRoot* spawn(const std::string& name, UnitTeam team, int level = 0,
                    std::array<int, 3> stats = {0, 0, 0}, const std::vector<std::string>& skill_keys = {}) {
        auto data = std::make_shared<UnitData>();
        data->unit_type = UnitType::FOE;
        data->team = team;
        data->level = level;
        data->current_health = 100;
        data->max_health = 100;
        data->max_stagger = 10.0;
        data->stats = stats;
        for (const std::string& key : skill_keys) data->add_skill_key(key);
        auto root =
            UnitGlob::assemble_unit(std::move(data), std::make_unique<CountingSkeleton>(), name, team);
        auto* unit = static_cast<UnitRoot*>(main->add_child(std::move(root)));
        heat->register_new_unit(unit);
        unit->get_skeleton()->skill_event.connect(unit, [unit](const std::string&) {
            if (!BattleGlob::get().is_active()) return;
            if (Skill* skill = unit->get_skill_deck()->active_skill) skill->trigger_event();
        });
        return unit;
    }

    static int hits_played(UnitRoot* unit) {
        return static_cast<CountingSkeleton*>(unit->get_skeleton())->hits_played;
    }

    static Skill* give(UnitRoot* unit, int library, const std::string& name) {
        SkillDeck* deck = unit->get_skill_deck();
        deck->add_skill(library, name);
        return deck->skill_list.back();
    }

    void step() { tree.step(1.0 / 60.0); }

    // The cast as the battle runs it: casting entered, the cast, one skeleton hit a frame per event,
    // the animation's end, casting exited, then ticking again.
    void cast(UnitRoot* caster, Skill* skill, UnitRoot* target = nullptr) {
        UnitInfo* info = caster->get_unit_info();
        info->emit_casting_entered();
        skill->casting_target = eng::WeakRef<UnitRoot>(target);
        caster->get_skill_deck()->cast_skill(skill);
        for (size_t i = 0; i < skill->events.size(); ++i) {
            step();
            caster->get_skeleton()->skill_event.emit("hit");
        }
        step();
        caster->get_skeleton()->skill_complete.emit();
        info->emit_casting_exited();
        info->emit_ticking_entered();
        step();
    }

    // Battle log texts of one category, oldest first.
    static std::vector<std::string> log_of(unit_battle::LogCategory category) {
        std::vector<std::string> texts;
        for (const auto& entry : BattleGlob::get().battle_log()) {
            if (entry->category == category) texts.push_back(entry->display_string());
        }
        return texts;
    }

    eng::SceneTree tree;
    eng::Node* main = nullptr;
    RNGSystem* streams = nullptr;
    BattleSystem* battle = nullptr;
    ChiefSystem* chief = nullptr;
    HeatTracker* heat = nullptr;
};

}  // namespace quib::test
