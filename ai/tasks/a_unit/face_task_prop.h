#pragma once

#include <string>

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Once the unit stands still at the prop, turns it the way the prop asks.
class FaceTaskProp : public eng::BtTask {
    ENG_CLASS_STATIC(FaceTaskProp)
public:
    eng::StringName task_prop_var = "task_prop";

    std::string get_label() const override { return "FaceTaskProp " + variable_label(task_prop_var.str()); }

protected:
    void enter() override { wait_.reset(); }
    eng::BtStatus tick(double dt) override;

private:
    field_tasks::StandstillWait wait_;
};

}  // namespace quib
