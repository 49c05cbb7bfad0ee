#pragma once

#include <memory>
#include <string>

#include "engine/ai/state_machine.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"

namespace eng {
class BehaviorTree;
class BehaviorTreeState;
}  // namespace eng

namespace quib {

class UnitRoot;

// The field life of a foe or non-player character on the map: wandering runs its field tree, battle
// keeps the tree silent while any battle runs.
class UnitMapHSM : public eng::StateMachine {
    ENG_CLASS_STATIC(UnitMapHSM)

public:
    static constexpr const char* NpcBehaviorTree = "main/zone/unit_behavior/npc_behavior.json";
    static constexpr const char* FoeBehaviorTree = "main/zone/unit_behavior/foe_behavior.json";
    static constexpr double _NPC_STARTUP_DELAY_MIN = 2.0;
    static constexpr double _NPC_STARTUP_DELAY_MAX = 5.0;
    static constexpr const char* BattleStartedEvent = "battle_started";
    static constexpr const char* BattleEndedEvent = "battle_ended";

    UnitMapHSM();
    ~UnitMapHSM() override;
    std::string get_class_name() const override { return "UnitMapHSM"; }

    // Set (by ZoneGlob::create_map_behavior) before the machine enters the tree; also its agent.
    eng::WeakRef<UnitRoot> unit_root;

    // The scene's two states, found when the machine is ready.
    eng::BehaviorTreeState* wandering_state() const { return wandering_; }
    eng::State* battle_state() const { return battle_; }

    // A new field tree from a packaged file; nullptr (logged) when it cannot be read or built.
    static std::unique_ptr<eng::BehaviorTree> load_field_tree(const std::string& path);

protected:
    void _ready() override;
    // A unit leaving the map gives back the task props it held.
    void _exit_tree() override;

    // True while a battle the unit takes no part in keeps it out of sight.
    bool is_standing_aside() const { return standing_aside_; }

private:
    void release_task_props() const;
    // A bystander leaves the battle's ground to the fighters, and is back where it stood afterwards.
    void stand_aside();
    void come_back();
    eng::BehaviorTreeState* wandering_ = nullptr;
    eng::State* battle_ = nullptr;
    bool standing_aside_ = false;
};

}  // namespace quib
