#pragma once

#include "engine/ui/base_button.h"

namespace eng {

// A button with a text and an optional icon on the theme's normal/hover/pressed/disabled boxes.
class Button : public BaseButton {
    ENG_CLASS(Button)
public:
    explicit Button(std::string text = {});
    std::string get_class_name() const override { return "Button"; }

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_icon(TextureRef icon);
    const TextureRef& get_icon() const { return icon_; }
    void set_flat(bool on);
    bool is_flat() const { return flat_; }
    void set_text_alignment(HAlign a);
    HAlign get_text_alignment() const { return align_; }
    void set_clip_text(bool on);

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

protected:
    // The box for the current state.
    StyleBoxRef current_style() const;
    Color current_font_color() const;
    // Room a subclass keeps on the left for its own mark (the check box's box).
    virtual double lead_width() const { return 0; }

private:
    std::string text_;
    TextureRef icon_;
    HAlign align_ = HAlign::CENTER;
    bool flat_ = false;
    bool clip_text_ = false;
};

// A toggle button drawn as a ticked box beside its text.
class CheckBox : public Button {
    ENG_CLASS(CheckBox)
public:
    explicit CheckBox(std::string text = {});
    std::string get_class_name() const override { return "CheckBox"; }
    std::span<const std::string_view> theme_types() const override;
    void _draw_control(Canvas& canvas) override;

protected:
    double lead_width() const override;
};

// A button drawn from textures, one per state (the normal one stands in for those not given).
class TextureButton : public BaseButton {
    ENG_CLASS(TextureButton)
public:
    enum class StretchMode { SCALE, TILE, KEEP, KEEP_CENTERED, KEEP_ASPECT, KEEP_ASPECT_CENTERED };
    std::string get_class_name() const override { return "TextureButton"; }

    TextureRef texture_normal, texture_pressed, texture_hover, texture_disabled, texture_focused;
    void set_texture_normal(TextureRef t);
    void set_ignore_texture_size(bool on);
    void set_stretch_mode(StretchMode m);

    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    bool ignore_size_ = false;
    StretchMode stretch_ = StretchMode::SCALE;
};

}  // namespace eng
