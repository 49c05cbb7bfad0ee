/*
 * Maps the cast tree's outcome to machine events; both lead back to ticking. Exit runs for death
 * and battle end too, so a target never outlives its cast.
 */
#include "main/battle/unit_behavior/battle_states/casting/casting_state.h"

#include "engine/ai/blackboard.h"
#include "main/battle/unit_behavior/unit_battle_state_hsm.h"

namespace quib {

CastingState::CastingState() : eng::BehaviorTreeState("CastingState") {
    success_event = UnitBattleStateHSM::CastComplete;
    failure_event = UnitBattleStateHSM::CastFailure;
}

void CastingState::_on_exit() {
    eng::BehaviorTreeState::_on_exit();
    if (eng::Blackboard* vars = get_blackboard()) vars->set(target_var, eng::Variant());
}

}  // namespace quib
