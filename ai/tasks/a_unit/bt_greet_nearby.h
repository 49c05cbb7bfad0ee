#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Now and then greets the nearest character with a heart; always succeeds.
class BtGreetNearby : public eng::BtTask {
    ENG_CLASS_STATIC(BtGreetNearby)
public:
    static constexpr double _RANGE = 150.0;
    static constexpr double _COOLDOWN = 8.0;
    static constexpr double _CHANCE_BASE = 0.25;
    static constexpr double HeartTime = 1.4;

    eng::StringName cooldown_var = "greet_cooldown_until";

    std::string get_label() const override { return "GreetNearby"; }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
