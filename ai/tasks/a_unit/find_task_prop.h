#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Picks the best free task prop of the map for the unit's task tags; reserves nothing yet.
class FindTaskProp : public eng::BtTask {
    ENG_CLASS_STATIC(FindTaskProp)
public:
    eng::StringName tags_var = "task_tags";
    eng::StringName task_prop_var = "task_prop";
    eng::StringName interact_pos_var = "task_interact_pos";
    eng::StringName unlock_at_var = "startup_unlock_at";

    std::string get_label() const override;

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
