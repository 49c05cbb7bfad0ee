#pragma once

#include "engine/core/node2d.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace eng {
class ColorRect;
}

namespace quib {

// A screen-wide fade to black and back on the XMAX layer; callers swap what lies beneath at the
// moment of full darkness. Frees itself.
class Transition : public eng::Node2D {
public:
    static constexpr double TweenTime = 0.3;
    static constexpr double SwitchWaitTime = 0.5;

    Transition();
    std::string get_class_name() const override { return "Transition"; }

    // Starts fully dark, without the darkening fade and without the signal.
    bool is_short = false;

    eng::Signal<> transition_darkening_complete;
    eng::ColorRect* rect() const { return rect_; }

protected:
    void _ready() override;

private:
    eng::Task<void> run();
    eng::ColorRect* rect_ = nullptr;
};

}  // namespace quib
