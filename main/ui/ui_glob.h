#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/theme.h"
#include "main/glob.h"
#include "main/theme/theme_glob.h"
#include "main/ui/info_boxes.h"
#include "main/ui/modal_popup.h"

namespace eng {
class BaseButton;
class CenterContainer;
class Control;
class Node;
}  // namespace eng

namespace quib {

class SaveIndicator;
class UiSystem;
class Transition;
class DamageNumber;
class EffectPopup;
class UnitRoot;
class UnitInspectPopup;
// The kit's widgets that every screen builds on.
class NinePatchButton;
class NinePatchPanel;
class NinePatchOptionButton;
class NinePatchSlider;
class NinePatchTabs;
class NinePatchProgressBar;
class NinePatchLineEdit;
class PaletteRect;
class CloseMenuButton;
class InteractButton;
class QuibTextLabel;
class RewardPopup;
class FatigueMeter;
class InputKey;
class InputMouse;
class KeyControlNode;
class MouseCursor;
class QuibLine2D;
class ShaderWarmup;
class OnOffUiIndicator;

// The shell's interface services: the palette in force, transitions, the save indicator, info
// boxes, button state and text markup. Modal popups (`ModalPopup`) and the info boxes are types of
// this facade.
class UiGlob {
public:
    static constexpr LogTag Log{"[Ui]"};
    static UiGlob& get();

    // The palette, held by the run's interface node (`system`). Every interface element names a slot
    // and asks here for its colour; with no such node in reach the default palette answers.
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
    ThemePreset get_active_preset() const;
    const UiColorMap& get_custom_overrides() const;
    const UiColorMap& get_active_ui_color_map() const;
    // The main interface theme, loaded on first use; its button text outline follows the text colours.
    eng::ThemeRef main_theme();

    // The root scene's node that holds the interface state of the whole run, nullptr when absent.
    UiSystem* system() const;

    DebugCommands DEBUG_COMMANDS;

    Transition* show_transition();
    Transition* show_short_transition();
    // A plain nine-patch button, as the option pop-up and the tab strip build their rows.
    static std::unique_ptr<NinePatchButton> NinePatchButtonScene();
    // A plain nine-patch panel, as the skill description box builds its dividers.
    static std::unique_ptr<NinePatchPanel> NinePatchPanelScene();
    static std::unique_ptr<OnOffUiIndicator> OnOffIndicatorScene();

    // Key and mouse glyphs for the caller to place and add.
    static std::unique_ptr<InputKey> get_input_key(const std::string& key_skin_name);
    // `mouse_to_use` is an InputMouse::Mice value.
    static std::unique_ptr<InputMouse> get_input_mouse(int mouse_to_use);
    // A holder that lets the key sit in container layouts.
    static std::unique_ptr<KeyControlNode> wrap_input_key_with_holder(std::unique_ptr<InputKey> key_inst);

    // A new save indicator on the root scene's MAX layer per call; several may overlap.
    void show_save_indicator();
    // The save that the newest indicator stands for failed: that indicator says so, once.
    void show_save_failed();
    // On the zone system's map overlay layer.
    void show_text_info_box(const std::string& text_to_use);
    TopInfoBox* show_top_info(eng::Node& parent_node, TopInfoBox::Preset preset_id = TopInfoBox::NONE,
                              TopInfoBox::Align align_id = TopInfoBox::CENTER);
    // The small in-game wiki window on a page, under `parent` (else the MAX layer); a window already
    // under `parent` turns to the page. Nothing when the window's scene does not load.
    eng::Node* show_map_wiki(const std::string& wiki_key, eng::Node* parent = nullptr);
    // Opens the inspect popup for the unit under the root scene. A running, unpaused battle is paused
    // for it and resumed when it closes, unless someone else has resumed it meanwhile. Defined in
    // main/ui_links.cpp, beside the root scene, since the pop-up is a battle screen.
    UnitInspectPopup* show_unit_inspect(UnitRoot& unit_root);

    // A new centring container of `size_to_use` and an empty control already inside it, for the
    // caller to add.
    static std::pair<std::unique_ptr<eng::CenterContainer>, eng::Control*> get_centered_control(
        eng::Vector2 size_to_use);

    static void enable_button(eng::BaseButton& button, bool should_set_visibility = false);
    static void disable_button(eng::BaseButton& button, bool should_set_visibility = false);

    // Floating feedback for the caller to place and add (the unit's map-space tracker does).
    static std::unique_ptr<DamageNumber> get_damage_number(int damage_amount, double text_y_offset);
    static std::unique_ptr<EffectPopup> get_effect_popup(const std::string& unique_key, UnitRoot* unit_root);

    static std::string font_size_wrap(const std::string& text, int font_size);
    static std::string color_wrap(const std::string& text, const std::string& color_code);

    GlobSignal<> palette_changed;

private:
    UiGlob() = default;
    // The node for a call that changes something: its absence is logged once.
    UiSystem* owner(const char* call) const;
};

}  // namespace quib
