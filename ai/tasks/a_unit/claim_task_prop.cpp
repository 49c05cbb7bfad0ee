/*
 * Pairs the claim on a task prop with its release; both find the prop through a blackboard
 * variable, so their variable names must match to act on the same one.
 */
#include "ai/tasks/a_unit/claim_task_prop.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "main/props/task_prop.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(ClaimTaskProp, "ClaimTaskProp") {
    c.field("task_prop_var", &ClaimTaskProp::task_prop_var, eng::StringName("task_prop"));
}

ENG_DEFINE_CLASS(ReleaseTaskProp, "ReleaseTaskProp") {
    c.field("task_prop_var", &ReleaseTaskProp::task_prop_var, eng::StringName("task_prop"));
}

eng::BtStatus ClaimTaskProp::tick(double) {
    auto* prop = blackboard().get_object_as<TaskProp>(task_prop_var);
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    // A prop already queued for deletion can still be found on the blackboard, so it is turned
    // down before the claim.
    if (!prop || prop->is_queued_for_deletion() || !unit) return eng::BtStatus::FAILURE;
    return prop->try_claim(unit) ? eng::BtStatus::SUCCESS : eng::BtStatus::FAILURE;
}

eng::BtStatus ReleaseTaskProp::tick(double) {
    auto* prop = blackboard().get_object_as<TaskProp>(task_prop_var);
    // The agent is passed on without the liveness test that the claim makes.
    if (prop) prop->release(get_agent_as<UnitRoot>());
    return eng::BtStatus::FAILURE;
}

}  // namespace quib
