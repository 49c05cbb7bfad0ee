#pragma once

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace quib {

// A screen-wide fade on the XMAX layer: darkens, holds dark, clears, frees itself.
class Transition : public eng::Node {
public:
    static constexpr double TweenTime = 0.3;
    static constexpr double SwitchWaitTime = 0.5;

    // Starts fully dark, without the darkening fade and without the signal.
    bool is_short = false;

    eng::Signal<> transition_darkening_complete;

protected:
    void _ready() override;

private:
    eng::Task<void> run();
};

// A small "saving" mark on the MAX layer that fades and frees itself.
class SaveIndicator : public eng::Node {
public:
    static constexpr double FadeInTime = 0.15;
    static constexpr double HoldTime = 1.2;
    static constexpr double FadeOutTime = 0.3;

protected:
    void _ready() override;

private:
    eng::Task<void> run();
};

}  // namespace quib
