#pragma once

#include "engine/ui/container.h"

namespace eng {

// Its children fill it, less the theme's margin_left/top/right/bottom constants.
class MarginContainer : public Container {
    ENG_CLASS(MarginContainer)
public:
    std::string get_class_name() const override { return "MarginContainer"; }
    // Shorthand for the four margin constant overrides.
    void set_margins(double left, double top, double right, double bottom);
    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;

protected:
    void _sort() override;
};

// Its children at their minimum size in its middle (or at its top left corner).
class CenterContainer : public Container {
    ENG_CLASS(CenterContainer)
public:
    std::string get_class_name() const override { return "CenterContainer"; }
    void set_use_top_left(bool on);
    bool is_using_top_left() const { return top_left_; }
    Vector2 _get_minimum_size() const override;

protected:
    void _sort() override;

private:
    bool top_left_ = false;
};

// A plain box drawn with the theme's "panel" style.
class Panel : public Control {
    ENG_CLASS(Panel)
public:
    std::string get_class_name() const override { return "Panel"; }
    std::span<const std::string_view> theme_types() const override;
    void _draw_control(Canvas& canvas) override;
};

// A container drawn with the "panel" style whose children fill its content area.
class PanelContainer : public Container {
    ENG_CLASS(PanelContainer)
public:
    PanelContainer() { set_mouse_filter(MouseFilter::STOP); }
    std::string get_class_name() const override { return "PanelContainer"; }
    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _sort() override;
};

}  // namespace eng
