#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace eng {
class HBoxContainer;
class MarginContainer;
}  // namespace eng

namespace quib {

class NinePatchPanel;
class QuibTextLabel;

// A text panel that slides in from the left, stays, slides back out and frees itself.
class TextInfoBox : public eng::Control {
public:
    static constexpr double StartingXDelta = -600.0;
    static constexpr double TweenTime = 1.8;
    static constexpr double ShowTime = 3.0;

    TextInfoBox();
    std::string get_class_name() const override { return "TextInfoBox"; }

    void set_text_to_use(std::string text);
    const std::string& get_text_to_use() const { return text_to_use_; }

    NinePatchPanel* panel() const { return panel_; }
    QuibTextLabel* text() const { return text_; }
    double start_x() const { return start_x_; }
    double end_x() const { return end_x_; }

protected:
    void _ready() override;

private:
    eng::Task<void> run();
    // The panel's height follows its text.
    void fit_panel();
    std::string text_to_use_ = "Testing";
    NinePatchPanel* panel_ = nullptr;
    QuibTextLabel* text_ = nullptr;
    double start_x_ = 0.0;
    double end_x_ = 0.0;
};

// A hint banner that slides down from above the screen: the movement keys or the interact key.
class TopInfoBox : public eng::Control {
public:
    enum Preset { NONE, MOVE, INTERACT };
    enum Align { CENTER, LEFT, RIGHT };
    static constexpr double FinalY = -220.0;
    static constexpr double TweenTime = 0.65;
    static constexpr double ShowTime = 3.0;
    static constexpr double SideShift = 300.0;

    TopInfoBox();
    std::string get_class_name() const override { return "TopInfoBox"; }

    Preset selected_preset = NONE;
    Align selected_align = CENTER;

    eng::MarginContainer* branch_holder() const { return branch_holder_; }

protected:
    void _ready() override;

private:
    eng::Task<void> run();
    eng::MarginContainer* branch_holder_ = nullptr;
};

}  // namespace quib
