#pragma once

#include <string>

#include "engine/ui/control.h"

namespace quib {

// The outline a portrait wears while its unit is the player's chosen enemy or ally target.
class PortraitReticle : public eng::Control {
public:
    enum class State { NONE, ENEMY, ALLY };
    static constexpr eng::Color EnemyColor{0.1, 0.9, 0.8, 1.0};
    static constexpr eng::Color AllyColor{0.75, 0.35, 1.0, 1.0};
    static constexpr double BorderWidth = 4.0;
    static constexpr double CornerRadius = 8.0;

    PortraitReticle();
    std::string get_class_name() const override { return "PortraitReticle"; }

    void set_state(State state);
    State get_state() const { return state_; }

    void _draw_control(eng::Canvas& canvas) override;

private:
    State state_ = State::NONE;
};

}  // namespace quib
