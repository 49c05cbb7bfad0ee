/*
 * Steps through three phases, at most one per tick, and turns the unit to its battle formation's
 * facing in the last. A unit that is still from the start passes MOVING on the first tick,
 * SETTLING on the second, and turns on the third.
 */
#include "ai/tasks/a_unit/turn_after_stop.h"

#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

void TurnAfterStop::enter() { phase_ = Phase::MOVING; }

eng::BtStatus TurnAfterStop::tick(double) {
    auto* unit = get_agent_as<UnitRoot>();
    if (phase_ == Phase::MOVING) {
        const UnitBody* body = unit ? unit->get_unit_body() : nullptr;
        // A missing unit or body counts as standing still, so the task cannot wait forever on it.
        if (!body || body->movement_vector == eng::Vector2()) phase_ = Phase::SETTLING;
        return eng::BtStatus::RUNNING;
    }
    if (phase_ == Phase::SETTLING) {
        phase_ = Phase::DONE;
        return eng::BtStatus::RUNNING;
    }
    auto* formation = blackboard().get_object_as<BattleFormation>(task_vars::battle_formation());
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    if (formation && skeleton && info && !info->is_dead)
        skeleton->request_facing_from_vector(UnitGlob::facing_to_vector(formation->facing));
    // The task succeeds even when there was nothing to turn.
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
