#pragma once

#include "engine/ui/container.h"

namespace eng {

enum class ScrollMode { DISABLED, AUTO, ALWAYS_SHOW, SHOW_NEVER };

// Shows part of its content child through its own rectangle: the wheel, a pointer drag and the
// bars scroll it, and with follow_focus on, a focused control inside is scrolled into view.
class ScrollContainer : public Container {
    ENG_CLASS(ScrollContainer)
public:
    ScrollContainer();
    std::string get_class_name() const override { return "ScrollContainer"; }

    void set_h_scroll(double v);
    double get_h_scroll() const { return scroll_.x; }
    void set_v_scroll(double v);
    double get_v_scroll() const { return scroll_.y; }
    // The largest scroll on each axis (content size less the visible size, at least 0).
    Vector2 get_max_scroll() const;
    void set_horizontal_scroll_mode(ScrollMode m);
    void set_vertical_scroll_mode(ScrollMode m);
    ScrollMode get_horizontal_scroll_mode() const { return h_mode_; }
    ScrollMode get_vertical_scroll_mode() const { return v_mode_; }
    void set_follow_focus(bool on) { follow_focus_ = on; }
    bool is_following_focus() const { return follow_focus_; }
    // Pixels one wheel notch scrolls.
    void set_scroll_step(double px) { step_ = px; }
    // Scrolls the least needed so that `c` is inside the visible area.
    void ensure_control_visible(Control* c);

    Signal<> scrolled;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _sort() override;
    void _enter_tree() override;

private:
    Control* content() const;
    void place_content();
    bool bar_visible(bool vertical) const;
    Rect2 grabber_rect(bool vertical) const;

    Vector2 scroll_;
    Vector2 content_size_;
    ScrollMode h_mode_ = ScrollMode::AUTO;
    ScrollMode v_mode_ = ScrollMode::AUTO;
    double step_ = 48;
    bool follow_focus_ = false;
    bool dragging_ = false;
    int bar_drag_ = -1;  // 0 horizontal, 1 vertical
    Vector2 drag_from_;
    Vector2 scroll_from_;
};

}  // namespace eng
