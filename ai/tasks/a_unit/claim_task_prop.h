#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Claims the chosen task prop; another unit may have taken its last place since the search.
class ClaimTaskProp : public eng::BtTask {
    ENG_CLASS_STATIC(ClaimTaskProp)
public:
    eng::StringName task_prop_var = "task_prop";

    std::string get_label() const override { return "ClaimTaskProp " + variable_label(task_prop_var.str()); }

protected:
    eng::BtStatus tick(double dt) override;
};

// Gives back the claim on the chosen task prop, for a tree that leaves the work before performing
// it; fails, so the branch it closes still fails.
class ReleaseTaskProp : public eng::BtTask {
    ENG_CLASS_STATIC(ReleaseTaskProp)
public:
    eng::StringName task_prop_var = "task_prop";

    std::string get_label() const override {
        return "ReleaseTaskProp " + variable_label(task_prop_var.str());
    }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
