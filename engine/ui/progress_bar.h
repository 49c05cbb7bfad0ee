#pragma once

#include "engine/ui/range.h"
#include "engine/ui/style_box.h"

namespace eng {

enum class FillMode { LEFT_TO_RIGHT, RIGHT_TO_LEFT, TOP_TO_BOTTOM, BOTTOM_TO_TOP };

// A bar filled to the value's ratio over the theme's background, with an optional percentage.
class ProgressBar : public Range {
    ENG_CLASS(ProgressBar)
public:
    ProgressBar();
    std::string get_class_name() const override { return "ProgressBar"; }
    void set_fill_mode(FillMode m);
    FillMode get_fill_mode() const { return fill_mode_; }
    void set_show_percentage(bool on);
    bool is_percentage_shown() const { return show_percentage_; }

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    FillMode fill_mode_ = FillMode::LEFT_TO_RIGHT;
    bool show_percentage_ = true;
};

// A bar drawn from textures: the under texture, the progress texture cut to the value's ratio,
// and the over texture on top; each may be a nine-patch stretched to the bar.
class TextureProgressBar : public Range {
    ENG_CLASS(TextureProgressBar)
public:
    TextureProgressBar();
    std::string get_class_name() const override { return "TextureProgressBar"; }

    TextureRef texture_under, texture_progress, texture_over;
    Color tint_under, tint_progress, tint_over;
    // Offset of the progress texture inside the bar.
    Vector2 texture_progress_offset;
    void set_fill_mode(FillMode m);
    FillMode get_fill_mode() const { return fill_mode_; }
    // Stretch the textures to the bar keeping these margins (else drawn at their own size).
    void set_nine_patch_stretch(bool on);
    bool is_nine_patch_stretch() const { return nine_patch_; }
    void set_stretch_margins(NinePatchMargins m);
    void textures_changed();

    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    FillMode fill_mode_ = FillMode::LEFT_TO_RIGHT;
    bool nine_patch_ = false;
    NinePatchMargins margins_;
};

}  // namespace eng
