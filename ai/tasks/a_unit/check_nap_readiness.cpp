/*
 * Decides from blackboard values alone whether a nap may start; it tests the cooldown but does not
 * start it.
 */
#include "ai/tasks/a_unit/check_nap_readiness.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"

namespace quib {

ENG_DEFINE_CLASS(CheckNapReadiness, "CheckNapReadiness") {
    c.field("cooldown_var", &CheckNapReadiness::cooldown_var, eng::StringName("nap_cooldown_until"));
}

eng::BtStatus CheckNapReadiness::tick(double) {
    const eng::Blackboard& vars = blackboard();
    // A unit whose traits were never rolled never naps.
    if (!vars.has("wander_laziness")) return eng::BtStatus::FAILURE;
    // Laziness must exceed the threshold, so exactly 0.55 fails.
    if (vars.get("wander_laziness").as_float(0.0) <= _LAZINESS_THRESHOLD) return eng::BtStatus::FAILURE;
    // Here the threshold itself is enough: 3 legs pass, while a missing count reads as 0 and
    // fails.
    if (vars.get("wander_legs_since_rest", 0).as_int(0) < _LEGS_THRESHOLD) return eng::BtStatus::FAILURE;
    if (field_tasks::on_cooldown(vars, cooldown_var)) return eng::BtStatus::FAILURE;
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
