#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Waits as long as a tree variable says, in game time.
class BtWaitFromVariable : public eng::BtTask {
    ENG_CLASS_STATIC(BtWaitFromVariable)
public:
    eng::StringName duration_var = "wait_duration";
    double fallback_duration = 0.0;
    std::string get_label() const override { return "Wait " + variable_label(duration_var.str()); }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;

private:
    double remaining_ = 0.0;
};

}  // namespace quib
