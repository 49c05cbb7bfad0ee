#pragma once

#include <memory>

#include "engine/ai/state_machine.h"
#include "engine/core/object.h"

namespace quib {

class BattleFormation;
class CastingState;
class TickingState;
class TurnState;
class UnitRoot;
class UnitRootBattleProperties;

// A unit's battle life: ticking (the speed bar fills), turn (draw, choose and approach a target),
// casting, dead and finished. Each state change is reported on the unit's battle state.
class UnitBattleStateHSM : public eng::StateMachine {
public:
    static constexpr const char* SpeedbarCompleted = "speedbar_completed";
    static constexpr const char* TargetReached = "target_reached";
    static constexpr const char* CastComplete = "cast_complete";
    static constexpr const char* CastFailure = "cast_failure";
    static constexpr const char* DebugSkipTurn = "debug_skip_turn";
    static constexpr const char* UnitDied = "unit_died";
    static constexpr const char* UnitRevived = "unit_revived";
    static constexpr const char* BattleEnded = "battle_ended";
    // The turn tree's failure; `on_turn_failure` takes it.
    static constexpr const char* TurnFailed = "turn_failed";

    UnitBattleStateHSM();
    ~UnitBattleStateHSM() override;
    // The path of the first of the packaged trees every unit fights with that does not load, or
    // empty when all do: a battle without them would never finish.
    static std::string first_broken_tree();
    std::string get_class_name() const override { return "UnitBattleStateHSM"; }

    // Both set by the facade before the machine enters the scene tree.
    eng::WeakRef<UnitRoot> unit_root;
    std::shared_ptr<UnitRootBattleProperties> battle_properties;

    TickingState* ticking_state = nullptr;
    TurnState* turn_state = nullptr;
    CastingState* casting_state = nullptr;
    eng::State* dead_state = nullptr;
    eng::State* finished_state = nullptr;

    BattleFormation* get_formation() const;

    // A failed turn: the bar goes back to half and the unit returns to ticking.
    bool on_turn_failure(const eng::Variant& cargo = {});
    // In the turn only: back to ticking.
    void kick_to_ticking();
    // Moves to finished, stops following the unit's death and revival, and frees the machine at the
    // end of the frame.
    void on_battle_end();

    void _enter_tree() override;

private:
    void on_turn_entered();
    eng::Connection died_;
    eng::Connection revived_;
    bool started_ = false;
};

}  // namespace quib
