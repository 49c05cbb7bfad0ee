#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// A lazy unit three legs into a stroll, off its nap cooldown, is ready for a nap.
class CheckNapReadiness : public eng::BtTask {
    ENG_CLASS_STATIC(CheckNapReadiness)
public:
    static constexpr double _LAZINESS_THRESHOLD = 0.55;
    static constexpr int _LEGS_THRESHOLD = 3;

    eng::StringName cooldown_var = "nap_cooldown_until";

    std::string get_label() const override { return "CheckNapReadiness"; }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
