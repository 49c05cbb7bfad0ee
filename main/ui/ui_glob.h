#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/theme.h"
#include "main/glob.h"
#include "main/theme/theme_glob.h"

namespace eng {
class Node;
}

namespace quib {

class Transition;
class DamageNumber;
class EffectPopup;
class UnitRoot;
// The kit's widgets that every screen builds on.
class NinePatchButton;
class NinePatchPanel;
class NinePatchOptionButton;
class NinePatchSlider;
class NinePatchTabs;
class NinePatchProgressBar;
class NinePatchLineEdit;
class CloseMenuButton;
class InteractButton;
class QuibTextLabel;
class InputKey;
class InputMouse;
class KeyControlNode;
class MouseCursor;
class QuibLine2D;
class ShaderWarmup;
class OnOffUiIndicator;

// The shell's interface services: the palette in force, transitions, the save indicator, info boxes
// and text markup.
class UiGlob {
public:
    static constexpr LogTag Log{"[Ui]"};
    static UiGlob& get();

    // The palette. Every interface element names a slot and asks here for its colour.
    eng::Color get_color_from_enum(UiColor slot) const;
    eng::Color get_font_color_from_enum(FontColor slot) const;
    // Makes `preset` active, keeps a copy of `customs` whatever the preset, rebuilds the palette and
    // announces palette_changed.
    void set_active_preset(ThemePreset preset, const UiColorMap& customs = {});
    // Stores a custom colour; it shows (with palette_changed) only while CUSTOM is active.
    void set_custom_color(UiColor slot, eng::Color colour);
    // The theme settings file's numbers: an unknown preset falls back to DEFAULT and custom keys
    // outside the palette's slots are dropped, each with a warning.
    void set_active_preset_from_settings(int64_t preset_number, const std::map<int64_t, eng::Color>& customs);
    ThemePreset get_active_preset() const { return active_preset_; }
    const UiColorMap& get_custom_overrides() const { return custom_overrides_; }
    const UiColorMap& get_active_ui_color_map() const { return active_ui_colors_; }
    // The main interface theme, built on first use; its button text outline follows the text colours.
    const eng::ThemeRef& main_theme();

    DebugCommands DEBUG_COMMANDS;

    Transition* show_transition();
    Transition* show_short_transition();
    // A plain nine-patch button, as the option pop-up and the tab strip build their rows.
    static std::unique_ptr<NinePatchButton> NinePatchButtonScene();
    // A plain nine-patch panel, as the skill description box builds its dividers.
    static std::unique_ptr<NinePatchPanel> NinePatchPanelScene();
    static std::unique_ptr<OnOffUiIndicator> OnOffIndicatorScene();

    // The small in-game wiki window on a page, under `parent` (else the MAX layer).
    void show_map_wiki(const std::string& wiki_key, eng::Node* parent = nullptr);

    // A new save indicator on the root scene's MAX layer per call; several may overlap.
    void show_save_indicator();

    // Floating feedback for the caller to place and add (the unit's map-space tracker does).
    static std::unique_ptr<DamageNumber> get_damage_number(int damage_amount, double text_y_offset);
    static std::unique_ptr<EffectPopup> get_effect_popup(const std::string& unique_key, UnitRoot* unit_root);

    static std::string font_size_wrap(const std::string& text, int font_size);
    static std::string color_wrap(const std::string& text, const std::string& color_code);

    eng::Signal<> palette_changed;

private:
    UiGlob();
    void apply_outline_color();
    void reset_palette();

    ThemePreset active_preset_ = ThemePreset::DEFAULT;
    UiColorMap custom_overrides_;
    UiColorMap active_ui_colors_;
    FontColorMap active_font_colors_;
    eng::ThemeRef main_theme_;
};

}  // namespace quib
