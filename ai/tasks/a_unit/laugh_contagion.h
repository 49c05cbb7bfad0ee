#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Laughs along with a chatting pair close by, then holds off a good while.
class LaughContagion : public eng::BtTask {
    ENG_CLASS_STATIC(LaughContagion)
public:
    static constexpr double _RANGE = 250.0;
    static constexpr double _COOLDOWN_AFTER_SUCCESS = 20.0;
    static constexpr double _COOLDOWN_AFTER_FAIL = 2.0;
    static constexpr double _CHANCE = 0.35;
    static constexpr double _HOLD = 1.8;

    eng::StringName cooldown_var = "laugh_cooldown_until";

    std::string get_label() const override { return "LaughContagion"; }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;

private:
    eng::BtStatus fail_with_cooldown();
    double hold_left_ = 0.0;
    bool started_ = false;
};

}  // namespace quib
