/*
 * Turns the unit to the facing its task prop asks for, after StandstillWait reports that it has
 * stopped.
 */
#include "ai/tasks/a_unit/face_task_prop.h"

#include "engine/ai/blackboard.h"
#include "main/props/task_prop.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

ENG_DEFINE_CLASS(FaceTaskProp, "FaceTaskProp") {
    c.field("task_prop_var", &FaceTaskProp::task_prop_var, eng::StringName("task_prop"));
}

eng::BtStatus FaceTaskProp::tick(double) {
    const auto* prop = blackboard().get_object_as<TaskProp>(task_prop_var);
    // Checked on each tick, so a prop lost during the wait ends the task at once with success and
    // no turn.
    if (!prop || prop->is_queued_for_deletion()) return eng::BtStatus::SUCCESS;
    UnitRoot* unit = get_agent_as<UnitRoot>();
    if (!wait_.step(unit)) return eng::BtStatus::RUNNING;
    if (UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr)
        skeleton->request_facing_update(prop->facing);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
