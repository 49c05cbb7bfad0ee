/*
 * Reads the duration once on entry and counts it down, so changing the variable during a wait does
 * not affect that run.
 */
#include "ai/tasks/a_unit/bt_wait_from_variable.h"

#include "ai/tasks/a_unit/field_points.h"
#include "engine/ai/blackboard.h"

namespace quib {

ENG_DEFINE_CLASS(BtWaitFromVariable, "BtWaitFromVariable") {
    c.field("duration_var", &BtWaitFromVariable::duration_var, eng::StringName("wait_duration"))
        .field("fallback_duration", &BtWaitFromVariable::fallback_duration, 0.0);
}

void BtWaitFromVariable::enter() {
    remaining_ = FieldPoints::real_or(blackboard(), duration_var, fallback_duration);
}

eng::BtStatus BtWaitFromVariable::tick(double dt) {
    // Tested before the subtraction, so a zero or negative duration succeeds on the first tick.
    if (remaining_ <= 0.0) return eng::BtStatus::SUCCESS;
    remaining_ -= dt;
    return eng::BtStatus::RUNNING;
}

}  // namespace quib
