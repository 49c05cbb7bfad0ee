/*
 * Hands a unit over to a task prop and waits for the prop's signals to settle the result. The
 * first signal that counts sets finished_ and result_, later ones are ignored, and tick merely
 * reports them.
 */
#include "ai/tasks/a_unit/perform_task.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "main/props/task_prop.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(PerformTask, "PerformTask") {
    c.field("task_prop_var", &PerformTask::task_prop_var, eng::StringName("task_prop"));
}

void PerformTask::enter() {
    finished_ = false;
    result_ = eng::BtStatus::FAILURE;
    auto* prop = blackboard().get_object_as<TaskProp>(task_prop_var);
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    prop_ = eng::WeakRef<TaskProp>(prop);
    if (!prop || prop->is_queued_for_deletion() || !unit) {
        // With result_ still at FAILURE, the first tick fails.
        finished_ = true;
        return;
    }
    completed_ = prop->task_completed.connect([this, unit](TaskProp*, UnitRoot* done) {
        // The signal names the unit that is done, so completions for other units are passed over.
        if (done != unit || finished_) return;
        finished_ = true;
        result_ = eng::BtStatus::SUCCESS;
    });
    interrupted_ = prop->interrupt_requested.connect([this] {
        if (finished_) return;
        finished_ = true;
        result_ = eng::BtStatus::FAILURE;
    });
    // The arrival is announced after both connections are made, so a signal the prop emits during
    // this call is not missed.
    prop->on_unit_arrived(unit);
}

eng::BtStatus PerformTask::tick(double) { return finished_ ? result_ : eng::BtStatus::RUNNING; }

void PerformTask::disconnect() {
    if (TaskProp* prop = prop_.get()) {
        prop->task_completed.disconnect(completed_);
        prop->interrupt_requested.disconnect(interrupted_);
    }
    completed_ = {};
    interrupted_ = {};
}

void PerformTask::exit() {
    // Signals are cut before the release, so nothing the prop emits while letting go reaches this
    // task.
    disconnect();
    if (TaskProp* prop = prop_.get()) prop->release(get_agent_as<UnitRoot>());
    prop_.reset();
}

}  // namespace quib
