#pragma once

#include "engine/ui/control.h"

namespace eng {

class LineEdit;

// Picks a colour: a saturation/value square for the hue on the bar beside it, an alpha bar, a
// swatch and a hex field (#rrggbb or #rrggbbaa). Dragging, the field and ui_left / ui_right /
// ui_up / ui_down (the square's point while focused) change it; color_changed follows each change.
class ColorPicker : public Control {
    ENG_CLASS(ColorPicker)
public:
    ColorPicker();
    std::string get_class_name() const override { return "ColorPicker"; }

    // Sets the colour without color_changed.
    void set_pick_color(Color c);
    Color get_pick_color() const { return color_; }
    void set_edit_alpha(bool on);
    bool is_editing_alpha() const { return edit_alpha_; }
    LineEdit* get_hex_field() const { return hex_; }

    Signal<Color> color_changed;

    // The parts, in local coordinates.
    Rect2 square_rect() const;
    Rect2 hue_rect() const;
    Rect2 alpha_rect() const;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _resized() override;

private:
    enum class Part { NONE, SQUARE, HUE, ALPHA };
    void from_hsv();
    void to_hsv();
    void changed();
    void drag(Vector2 local);
    void show_hex();

    Color color_{1, 1, 1, 1};
    double h_ = 0, s_ = 0, v_ = 1;
    bool edit_alpha_ = true;
    Part dragging_ = Part::NONE;
    LineEdit* hex_ = nullptr;
};

// "#rrggbb", or "#rrggbbaa" when the colour is not opaque.
std::string color_to_hex(Color c, bool with_alpha);

}  // namespace eng
