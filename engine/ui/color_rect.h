#pragma once

#include "engine/ui/control.h"

namespace eng {

// A filled rectangle of one colour (game widgets tint it through self-modulate).
class ColorRect : public Control {
    ENG_CLASS(ColorRect)
public:
    explicit ColorRect(Color color = {}) : color_(color) { set_mouse_filter(MouseFilter::IGNORE); }
    std::string get_class_name() const override { return "ColorRect"; }
    void set_color(Color c);
    Color get_color() const { return color_; }
    void _draw_control(Canvas& canvas) override;

private:
    Color color_;
};

// A texture shown in the control's rectangle: scaled, tiled, kept at its size (centred or not)
// or fitted keeping its aspect.
class TextureRect : public Control {
    ENG_CLASS(TextureRect)
public:
    enum class StretchMode {
        SCALE,
        TILE,
        KEEP,
        KEEP_CENTERED,
        KEEP_ASPECT,
        KEEP_ASPECT_CENTERED,
        KEEP_ASPECT_COVERED
    };
    TextureRect() { set_mouse_filter(MouseFilter::IGNORE); }
    std::string get_class_name() const override { return "TextureRect"; }

    void set_texture(TextureRef t);
    const TextureRef& get_texture() const { return texture_; }
    void set_stretch_mode(StretchMode m);
    StretchMode get_stretch_mode() const { return stretch_; }
    // Off: the texture's size is the control's minimum size.
    void set_ignore_texture_size(bool on);
    bool is_ignoring_texture_size() const { return ignore_size_; }
    void set_flip_h(bool on);
    bool is_flipped_h() const { return flip_h_; }

    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    TextureRef texture_;
    StretchMode stretch_ = StretchMode::SCALE;
    bool ignore_size_ = false;
    bool flip_h_ = false;
};

}  // namespace eng
