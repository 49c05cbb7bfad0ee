#pragma once

#include "engine/ui/range.h"

namespace eng {

// A horizontal slider: drag the grabber or press the track, the wheel, or ui_left / ui_right
// (a step, or a page when the slider has one) while focused.
class HSlider : public Range {
    ENG_CLASS(HSlider)
public:
    HSlider();
    std::string get_class_name() const override { return "HSlider"; }

    void set_editable(bool on);
    bool is_editable() const { return editable_; }
    void set_scrollable(bool on) { scrollable_ = on; }
    bool is_dragging() const { return dragging_; }

    Signal<> drag_started;
    // Whether the value differs from the one the drag started at.
    Signal<bool> drag_ended;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _hover_changed(bool) override { queue_redraw(); }
    void _focus_changed(bool) override { queue_redraw(); }

private:
    Vector2 grabber_size() const;
    double value_at(double local_x) const;
    double keyboard_step() const;

    bool editable_ = true;
    bool scrollable_ = true;
    bool dragging_ = false;
    double drag_start_value_ = 0;
    double grab_offset_ = 0;
};

}  // namespace eng
