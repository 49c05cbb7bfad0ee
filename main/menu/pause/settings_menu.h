/*
 * Declares the settings panel and the state it remembers between choices. The current choices are
 * held as plain list indices beside the controls that show them, and handlers are public so that
 * they can be called with an index directly. The colour popup is reached through a weak reference
 * and a checked cast, as it can go away by itself.
 */
#pragma once

#include <map>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace eng {
class HSlider;
}

namespace quib {

class NinePatchButton;
class NinePatchOptionButton;
class NinePatchSlider;
class NinePatchTabs;
class ThemeCustomizePopup;

// The pause menu's settings: display, audio and colour theme, each applied and written at once.
class SettingsMenu : public eng::Control {
    ENG_CLASS(SettingsMenu)
public:
    // The numbers are also positions in the option list, so reordering them means reordering the
    // entries in the constructor.
    enum WindowMode { FULLSCREEN = 0, BORDERLESS = 1, WINDOWED = 2 };
    enum AntiAliasing { OFF = 0, MSAA_2X = 1, MSAA_4X = 2, MSAA_8X = 3 };
    static constexpr const char* CustomizePopupScene = "main/menu/pause/theme_customize_popup";

    SettingsMenu();
    ~SettingsMenu() override;
    std::string get_class_name() const override { return "SettingsMenu"; }

    void screen_mode_selected(int index);
    void aa_selected(int index);
    void theme_selected(int index);
    void set_window_mode(WindowMode mode);
    void set_anti_aliasing(AntiAliasing aa);
    void open_customize();

    NinePatchTabs* tabs() const { return tabs_; }
    NinePatchOptionButton* screen_mode_options() const { return screen_mode_options_; }
    NinePatchOptionButton* aa_options() const { return aa_options_; }
    NinePatchSlider* music_slider() const { return music_slider_; }
    NinePatchSlider* sfx_slider() const { return sfx_slider_; }
    NinePatchOptionButton* theme_options() const { return theme_options_; }
    NinePatchButton* customize_button() const { return customize_button_; }
    // Can be null, so check the result before using it.
    ThemeCustomizePopup* customize_popup() const;
    // True once the stored settings are shown.
    bool is_linked() const { return linked_; }

protected:
    void _ready() override;

private:
    void link_stored_settings();
    void on_color_changed(int slot, eng::Color colour);
    void save_theme() const;

    // The defaults hold only until link_stored_settings replaces them with the stored choices.
    int screen_mode_index_ = WINDOWED;
    int aa_index_ = OFF;
    int theme_index_ = 0;
    // Keyed by the numeric value of UiColor. A slot is present only if a custom colour is held for
    // it.
    std::map<int, eng::Color> custom_overrides_;
    eng::WeakRef<eng::Node> customize_popup_;
    bool linked_ = false;

    // The constructor sets all of these controls, so the accessors work before the menu is ready,
    // though the stored values are not shown yet.
    NinePatchTabs* tabs_ = nullptr;
    NinePatchOptionButton* screen_mode_options_ = nullptr;
    NinePatchOptionButton* aa_options_ = nullptr;
    NinePatchSlider* music_slider_ = nullptr;
    NinePatchSlider* sfx_slider_ = nullptr;
    NinePatchOptionButton* theme_options_ = nullptr;
    NinePatchButton* customize_button_ = nullptr;
};

}  // namespace quib
