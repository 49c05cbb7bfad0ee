#pragma once

#include "engine/core/math.h"
#include "engine/ui/theme.h"
#include "main/theme/theme_glob.h"

namespace quib {

// The palette in force and the main interface theme. It lives with the run's interface node, so a
// new root scene starts from the default palette and the settings file's theme is applied afresh.
class Palette {
public:
    Palette();

    eng::Color color(UiColor slot) const;
    eng::Color font_color(FontColor slot) const;
    void set_active_preset(ThemePreset preset, const UiColorMap& customs);
    // True when the palette in force changed (only under CUSTOM).
    bool set_custom_color(UiColor slot, eng::Color colour);

    ThemePreset active_preset() const { return active_preset_; }
    const UiColorMap& custom_overrides() const { return custom_overrides_; }
    const UiColorMap& active_ui_colors() const { return active_ui_colors_; }
    // Loaded on first use; its button text outline follows the text colours.
    const eng::ThemeRef& main_theme();

    // The answer for a slot when no palette is in reach: the default column.
    static eng::Color default_color(UiColor slot);
    static eng::Color default_font_color(FontColor slot);

private:
    void apply_outline_color();

    ThemePreset active_preset_ = ThemePreset::DEFAULT;
    UiColorMap custom_overrides_;
    UiColorMap active_ui_colors_;
    FontColorMap active_font_colors_;
    eng::ThemeRef main_theme_;
};

}  // namespace quib
