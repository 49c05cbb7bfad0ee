/*
 * Answers colour lookups from the active palette, which is built from a preset and a set of custom
 * overrides. UI slots missing there fall back to the default column, font slots to white. The main
 * theme is built on first request, and apply_outline_color writes the outline font colour into it
 * then and after each change to the active palette.
 */
#include "main/ui/palette.h"

namespace quib {

namespace {

template <class Map, class Key>
eng::Color lookup(const Map& map, Key slot, eng::Color fallback) {
    auto it = map.find(slot);
    return it != map.end() ? it->second : fallback;
}

}  // namespace

Palette::Palette()
    : active_ui_colors_(ThemeGlob::build_palette(ThemePreset::DEFAULT, {})),
      active_font_colors_(ThemeGlob::DefaultFontColorMap()) {}

eng::Color Palette::default_color(UiColor slot) {
    const UiColorMap& defaults = ThemeGlob::DefaultUiColorMap();
    // The fallback is read even when the slot is found, so the default map must never be empty.
    return lookup(defaults, slot, defaults.begin()->second);
}

eng::Color Palette::default_font_color(FontColor slot) {
    return lookup(ThemeGlob::DefaultFontColorMap(), slot, eng::Color(1, 1, 1));
}

eng::Color Palette::color(UiColor slot) const { return lookup(active_ui_colors_, slot, default_color(slot)); }

eng::Color Palette::font_color(FontColor slot) const {
    return lookup(active_font_colors_, slot, eng::Color(1, 1, 1));
}

void Palette::set_active_preset(ThemePreset preset, const UiColorMap& customs) {
    active_preset_ = preset;
    // Replaces every earlier override, including colours stored by set_custom_color.
    custom_overrides_ = customs;
    active_ui_colors_ = ThemeGlob::build_palette(active_preset_, custom_overrides_);
    apply_outline_color();
}

bool Palette::set_custom_color(UiColor slot, eng::Color colour) {
    custom_overrides_[slot] = colour;
    if (active_preset_ != ThemePreset::CUSTOM) return false;
    active_ui_colors_[slot] = colour;
    apply_outline_color();
    return true;
}

const eng::ThemeRef& Palette::main_theme() {
    if (!main_theme_) {
        main_theme_ = ThemeGlob::make_main_theme();
        // Does nothing until the theme exists, so it must follow the assignment.
        apply_outline_color();
    }
    return main_theme_;
}

void Palette::apply_outline_color() {
    if (main_theme_) main_theme_->set_color("font_outline_color", "Button", font_color(FontColor::OUTLINE));
}

}  // namespace quib
