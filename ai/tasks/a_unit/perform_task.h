#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

class TaskProp;
class UnitRoot;

// Works at the claimed prop until it completes this unit's task or asks it to stop; the claim is
// given back however the work ends.
class PerformTask : public eng::BtTask {
    ENG_CLASS_STATIC(PerformTask)
public:
    eng::StringName task_prop_var = "task_prop";

    std::string get_label() const override { return "PerformTask " + variable_label(task_prop_var.str()); }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    void disconnect();
    eng::WeakRef<TaskProp> prop_;
    eng::Connection completed_;
    eng::Connection interrupted_;
    bool finished_ = false;
    eng::BtStatus result_ = eng::BtStatus::FAILURE;
};

}  // namespace quib
