#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/variant.h"

namespace quib {

// After a leg: strolls straight on, or rests, longer for a lazy unit and always after three legs.
class WanderPause : public eng::BtTask {
public:
    static constexpr double _BASE_MIN = 1.0;
    static constexpr double _BASE_MAX = 2.5;
    static constexpr double _NAP_MIN = 3.0;
    static constexpr double _NAP_MAX = 6.0;
    static constexpr double _REST_AFTER_CHAIN_MIN = 2.5;
    static constexpr double _REST_AFTER_CHAIN_MAX = 4.5;
    static constexpr double _LAZY_NAP_CHANCE_BASE = 0.1;
    static constexpr double _LAZY_NAP_CHANCE_SCALE = 0.4;
    static constexpr double _STROLL_CONTINUE_SCALE = 0.55;
    static constexpr int _MAX_STROLL_CHAIN = 3;

    std::string get_label() const override { return "Wander Pause"; }
    double remaining() const { return remaining_; }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;

private:
    double remaining_ = 0.0;
};

}  // namespace quib
