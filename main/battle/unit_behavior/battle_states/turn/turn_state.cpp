/*
 * Names the turn tree's outcome events: success moves on to casting, failure goes to the machine's
 * handler.
 */
#include "main/battle/unit_behavior/battle_states/turn/turn_state.h"

#include "main/battle/unit_behavior/unit_battle_state_hsm.h"

namespace quib {

TurnState::TurnState() : eng::BehaviorTreeState("TurnState") {
    success_event = UnitBattleStateHSM::TargetReached;
    failure_event = UnitBattleStateHSM::TurnFailed;
}

}  // namespace quib
