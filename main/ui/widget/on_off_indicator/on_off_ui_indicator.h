#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/ui/control.h"

namespace eng {
class Tween;
}  // namespace eng

namespace quib {

// The lamp itself: a white glass bead, coloured by the indicator's modulation.
class OnOffLamp : public eng::Node2D {
public:
    std::string get_class_name() const override { return "OnOffLamp"; }
    double radius = 12.0;
    void _draw(eng::Canvas& canvas) override;
};

// A lamp: green and full size when on, dark red and smaller when off, with a short scale animation.
class OnOffUiIndicator : public eng::Control {
public:
    static constexpr double ActiveScale = 1.0;
    static constexpr double InactiveScale = 0.7;
    static constexpr double TweenTime = 0.16;
    static constexpr eng::Color ActiveColor{0.0, 1.0, 127.0 / 255.0, 1.0};
    static constexpr eng::Color InactiveColor{139.0 / 255.0, 0.0, 0.0, 1.0};
    static constexpr double LampSize = 24.0;

    OnOffUiIndicator();
    ~OnOffUiIndicator() override;
    std::string get_class_name() const override { return "OnOffUiIndicator"; }

    // Before the lamp is ready the value is only recorded.
    void set_is_active(bool on);
    bool get_is_active() const { return is_active_; }

    OnOffLamp* sprite() const { return sprite_; }
    bool is_animating() const;

protected:
    void _ready() override;

private:
    bool is_active_ = false;
    bool ready_ = false;
    OnOffLamp* sprite_ = nullptr;
    std::shared_ptr<eng::Tween> tween_;
};

}  // namespace quib
