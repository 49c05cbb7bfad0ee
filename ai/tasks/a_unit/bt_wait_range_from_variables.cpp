/*
 * Draws one duration on entry and counts it down, so the bounds are read once per run.
 */
#include "ai/tasks/a_unit/bt_wait_range_from_variables.h"

#include <algorithm>

#include "ai/tasks/a_unit/field_points.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"

namespace quib {

ENG_DEFINE_CLASS(BtWaitRangeFromVariables, "BtWaitRangeFromVariables") {
    using T = BtWaitRangeFromVariables;
    c.field("min_var", &T::min_var, eng::StringName("idle_step_min"))
        .field("max_var", &T::max_var, eng::StringName("idle_step_max"))
        .field("fallback_min", &T::fallback_min, 1.5)
        .field("fallback_max", &T::fallback_max, 3.0);
}

void BtWaitRangeFromVariables::enter() {
    const double low = FieldPoints::real_or(blackboard(), min_var, fallback_min);
    // Raising the upper bound to the lower one keeps the range in order: a minimum of 4.0 with a
    // maximum of 3.0 waits 4.0.
    const double high = std::max(low, FieldPoints::real_or(blackboard(), max_var, fallback_max));
    duration_ = low == high ? low : eng::global_rng().randf_range(low, high);
    remaining_ = duration_;
}

eng::BtStatus BtWaitRangeFromVariables::tick(double dt) {
    // Checked before the subtraction, so a wait of 1.0 with ticks of 0.5 succeeds on the third
    // tick.
    if (remaining_ <= 0.0) return eng::BtStatus::SUCCESS;
    remaining_ -= dt;
    return eng::BtStatus::RUNNING;
}

}  // namespace quib
