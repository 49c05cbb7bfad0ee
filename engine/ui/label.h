#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace eng {

// Plain text in the theme's font: aligned, wrapped at the width when autowrap is on, cut at the
// rectangle when clip_text is on, and shown only up to visible_characters (typewriter text).
class Label : public Control {
    ENG_CLASS(Label)
public:
    explicit Label(std::string text = {});
    std::string get_class_name() const override { return "Label"; }

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_horizontal_alignment(HAlign a);
    HAlign get_horizontal_alignment() const { return h_align_; }
    void set_vertical_alignment(VAlign a);
    VAlign get_vertical_alignment() const { return v_align_; }
    void set_autowrap(bool on);
    bool is_autowrap() const { return autowrap_; }
    void set_clip_text(bool on);
    bool is_clipping_text() const { return clip_text_; }
    // -1 shows every character.
    void set_visible_characters(int count);
    int get_visible_characters() const { return visible_chars_; }
    // 0..1 of the characters; 1 shows all.
    void set_visible_ratio(double ratio);
    double get_visible_ratio() const;
    int get_total_character_count() const;
    int get_line_count() const;
    double get_line_height() const;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _resized() override;
    void _theme_changed() override { dirty_ = true; }

private:
    void shape() const;

    std::string text_;
    HAlign h_align_ = HAlign::LEFT;
    VAlign v_align_ = VAlign::TOP;
    bool autowrap_ = false;
    bool clip_text_ = false;
    int visible_chars_ = -1;
    mutable bool dirty_ = true;
    mutable double shaped_width_ = -1;
    mutable std::vector<std::string> lines_;
    mutable int char_count_ = 0;
};

}  // namespace eng
