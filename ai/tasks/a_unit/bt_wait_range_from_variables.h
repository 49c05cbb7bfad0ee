#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Waits a random time between two bounds held in tree variables (an idle pause).
class BtWaitRangeFromVariables : public eng::BtTask {
    ENG_CLASS_STATIC(BtWaitRangeFromVariables)
public:
    eng::StringName min_var = "idle_step_min";
    eng::StringName max_var = "idle_step_max";
    double fallback_min = 1.5;
    double fallback_max = 3.0;
    std::string get_label() const override {
        return "WaitRange [" + variable_label(min_var.str()) + ".." + variable_label(max_var.str()) + "]";
    }
    // The time drawn for the current run.
    double get_duration() const { return duration_; }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;

private:
    double duration_ = 0.0;
    double remaining_ = 0.0;
};

}  // namespace quib
