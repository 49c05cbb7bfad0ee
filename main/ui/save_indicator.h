#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace eng {
class ColorRect;
class Label;
}  // namespace eng

namespace quib {

// A small spinning mark in the corner while the game saves; fades and frees itself.
class SaveIndicator : public eng::Control {
public:
    static constexpr double FadeInTime = 0.15;
    static constexpr double HoldTime = 1.2;
    static constexpr double FadeOutTime = 0.3;
    static constexpr double SpinTime = 1.0;
    // A failed save stays up this much longer, so the player reads it.
    static constexpr double FailedHoldTime = 2.5;
    static constexpr const char* FailedText = "Save failed";

    SaveIndicator();
    std::string get_class_name() const override { return "SaveIndicator"; }

    // Turns the mark into the failed-save warning for the rest of its life.
    void show_failed();
    bool is_failed() const { return failed_; }
    eng::ColorRect* spin_icon() const { return spin_icon_; }
    eng::Label* failed_label() const { return failed_label_; }

protected:
    void _ready() override;

private:
    eng::Task<void> run();
    eng::ColorRect* spin_icon_ = nullptr;
    eng::Label* failed_label_ = nullptr;
    bool failed_ = false;
};

}  // namespace quib
