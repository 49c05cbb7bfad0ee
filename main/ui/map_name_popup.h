#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace quib {

class NinePatchPanel;
class QuibTextLabel;

// The banner that names the map just entered and the day: it slides in from the left, the day pops
// up beneath the name, and after a while both leave and the banner frees itself.
class MapNamePopup : public eng::Control {
public:
    static constexpr double TweenLength = 640.0;
    static constexpr double TweenTime = 1.0;
    static constexpr double DayTweenTime = 0.6;
    static constexpr double WaitTime = 3.5;

    MapNamePopup();
    std::string get_class_name() const override { return "MapNamePopup"; }

    NinePatchPanel* panel() const { return panel_; }
    QuibTextLabel* name_label() const { return name_label_; }
    eng::Control* day_control() const { return day_control_; }
    QuibTextLabel* day_label() const { return day_label_; }
    // Leaves at once (after its slide in, when still sliding): a talk's boxes take the top of the screen.
    void give_way();
    bool is_leaving() const { return leaving_; }

protected:
    void _ready() override;

private:
    eng::Task<void> run();
    eng::Task<void> leave();
    NinePatchPanel* panel_ = nullptr;
    QuibTextLabel* name_label_ = nullptr;
    eng::Control* day_control_ = nullptr;
    QuibTextLabel* day_label_ = nullptr;
    double start_x_ = 0.0;
    bool started_ = false;
    bool sliding_in_ = false;
    bool leaving_ = false;
};

}  // namespace quib
