#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Whether the agent stands within the distance of the point held in a variable.
class InRangeOf : public eng::BtTask {
    ENG_CLASS_STATIC(InRangeOf)
public:
    double distance = 0.0;
    eng::StringName target_var = "target";
    std::string get_label() const override;

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
