/*
 * Builds a tabbed settings panel in code, shows the stored settings in it, then applies and saves
 * each later choice. The constructor creates the pages and controls, and _ready connects the
 * handlers before it loads the stored values. The index handlers share one pattern: reject a bad
 * index, remember it, apply it, save it. Screen mode and anti-aliasing are saved together, so both
 * remembered indices must be right whenever either one changes. The custom colours live in one map
 * keyed by slot number, which the theme handler, the colour popup and save_theme all use.
 */
#include "main/menu/pause/settings_menu.h"

#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/label.h"
#include "main/audio/audio_glob.h"
#include "main/menu/menu_glob.h"
#include "main/menu/pause/theme_customize_popup.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/nine_patch/nine_patch_tabs.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

constexpr eng::Vector2 PanelSize{860, 430};

// A page only groups controls, so it ignores the mouse. Its minimum height is 430 - 90 = 340, at
// the full panel width of 860.
eng::Control* page(eng::Node& owner, eng::Node& tabs, std::string_view name) {
    auto* p = add_unique<eng::Control>(owner, tabs, name);
    p->set_custom_minimum_size({PanelSize.x, PanelSize.y - 90});
    p->set_mouse_filter(eng::MouseFilter::IGNORE);
    return p;
}

void caption(eng::Node& owner, eng::Node& parent, std::string_view name, const char* text, eng::Vector2 pos) {
    auto* label = add_unique<QuibTextLabel>(owner, parent, name, text);
    label->set_font_size_id(FontGlob::SMALL);
    label->set_position(pos);
    label->set_size({260, 56});
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
}

// The controls on the three pages that the player can operate are all made here, which gives them
// FocusMode::ALL. Captions are made separately and ignore the mouse.
template <class T>
T* control_at(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 pos,
              eng::Vector2 size) {
    T* c = add_unique<T>(owner, parent, name);
    c->set_position(pos);
    c->set_size(size);
    c->set_focus_mode(eng::FocusMode::ALL);
    return c;
}

// The order of the items carries meaning: the position of the chosen entry is what the
// item_selected handlers receive and cast to an enum.
NinePatchOptionButton* options(eng::Node& owner, eng::Node& parent, std::string_view name,
                               std::vector<std::string> items, eng::Vector2 pos) {
    auto* o = control_at<NinePatchOptionButton>(owner, parent, name, pos, {360, 56});
    o->font_size_id = FontGlob::X_SMALL;
    o->set_items(std::move(items));
    return o;
}

}  // namespace

SettingsMenu::SettingsMenu() {
    set_name("SettingsMenu");
    set_size(PanelSize);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    tabs_ = add_unique<NinePatchTabs>(*this, *this, "SettingsTabs");
    tabs_->set_size(PanelSize);
    // Keep these titles in the order of the three page() calls below.
    tabs_->set_tab_titles({"Video", "Audio", "Theme"});
    tabs_->set_tab_min_width(180);
    eng::Control* video = page(*this, *tabs_, "VideoPage");
    eng::Control* audio = page(*this, *tabs_, "AudioPage");
    eng::Control* theme = page(*this, *tabs_, "ThemePage");

    caption(*this, *video, "ScreenModeCaption", "Screen mode", {40, 40});
    // Entries follow WindowMode: choosing "Windowed" gives index 2, which is WINDOWED.
    screen_mode_options_ =
        options(*this, *video, "ScreenModeOptions", {"Fullscreen", "Borderless", "Windowed"}, {320, 40});
    caption(*this, *video, "AntiAliasingCaption", "Anti-aliasing", {40, 120});
    // Entries follow AntiAliasing, so "4x" is index 2, MSAA_4X. The index is not the sample count;
    // set_anti_aliasing has it converted.
    aa_options_ = options(*this, *video, "AntiAliasingOptions", {"Off", "2x", "4x", "8x"}, {320, 120});

    caption(*this, *audio, "MusicCaption", "Music", {40, 50});
    music_slider_ = control_at<NinePatchSlider>(*this, *audio, "MusicSlider", {320, 60}, {420, 30});
    caption(*this, *audio, "SfxCaption", "Sound", {40, 130});
    sfx_slider_ = control_at<NinePatchSlider>(*this, *audio, "SfxSlider", {320, 140}, {420, 30});
    // Both sliders run from 0 to 1 in steps of 0.01. The range is set here, before
    // link_stored_settings hands the sliders to AudioGlob.
    for (NinePatchSlider* slider : {music_slider_, sfx_slider_}) {
        slider->set_min(0.0);
        slider->set_max(1.0);
        slider->set_step(0.01);
    }

    caption(*this, *theme, "ThemeCaption", "Colour theme", {40, 40});
    // The order has to follow ThemePreset, because theme_selected casts the chosen index straight
    // to that enum. A preset added in one place needs its entry at the same position in the other.
    std::vector<std::string> presets{"Default", "Midnight",  "Dracula",    "Gruvbox",
                                     "Nord",    "Solarized", "Catppuccin", "Custom"};
    theme_options_ = options(*this, *theme, "ThemeOptions", std::move(presets), {320, 40});
    customize_button_ = control_at<NinePatchButton>(*this, *theme, "CustomizeButton", {320, 120}, {360, 56});
    customize_button_->set_button_text("Customize");
    customize_button_->set_by_id = UiColor::BUTTON_INFO;
    customize_button_->font_size_id = FontGlob::X_SMALL;
}

SettingsMenu::~SettingsMenu() = default;

void SettingsMenu::_ready() {
#ifdef __EMSCRIPTEN__
    // The browser owns the window's mode.
    screen_mode_options_->set_disabled(true);
#endif
    // Connecting before loading relies on select() staying silent. If it announced its choice,
    // link_stored_settings would run these handlers and write the settings back while still
    // reading them.
    screen_mode_options_->item_selected.connect(this, &SettingsMenu::screen_mode_selected);
    aa_options_->item_selected.connect(this, &SettingsMenu::aa_selected);
    theme_options_->item_selected.connect(this, &SettingsMenu::theme_selected);
    customize_button_->pressed.connect(this, &SettingsMenu::open_customize);
    link_stored_settings();
}

void SettingsMenu::link_stored_settings() {
    // Showing the stored values applies and writes nothing: no handler is connected to the sliders yet,
    // and choosing an entry by code announces nothing.
    AudioGlob::get().link_music_slider(*music_slider_);
    AudioGlob::get().link_sfx_slider(*sfx_slider_);
    const SettingsSerializer::DisplaySettings display = SettingsSerializer::load_display_settings();
    // Both indices are filled before either list is touched, as a later save of one setting writes
    // the other as well.
    screen_mode_index_ = static_cast<int>(display.screen_mode);
    aa_index_ = static_cast<int>(display.anti_aliasing);
    screen_mode_options_->select(screen_mode_index_);
    aa_options_->select(aa_index_);
    const SettingsSerializer::ThemeSettings stored = SettingsSerializer::load_theme();
    theme_index_ = static_cast<int>(stored.preset);
    // Emptied first, so that colours from an earlier load cannot survive beside the stored ones.
    custom_overrides_.clear();
    for (const auto& [slot, colour] : stored.custom) custom_overrides_[static_cast<int>(slot)] = colour;
    theme_options_->select(theme_index_);
    // Selecting by code does not run theme_selected, so the button's visibility has to be set here
    // too.
    customize_button_->set_visible(theme_index_ == static_cast<int>(ThemePreset::CUSTOM));
    linked_ = true;
}

void SettingsMenu::set_window_mode(WindowMode mode) { SettingsSerializer::apply_screen_mode(mode); }

void SettingsMenu::set_anti_aliasing(AntiAliasing aa) {
    settings_apply::anti_aliasing(SettingsSerializer::msaa_samples(aa));
}

void SettingsMenu::screen_mode_selected(int index) {
    // An index outside the list, such as -1, is dropped before it can be cast, remembered or
    // saved.
    if (index < FULLSCREEN || index > WINDOWED) return;
    screen_mode_index_ = index;
    set_window_mode(static_cast<WindowMode>(index));
    SettingsSerializer::save_display_settings(screen_mode_index_, aa_index_);
}

void SettingsMenu::aa_selected(int index) {
    if (index < OFF || index > MSAA_8X) return;
    aa_index_ = index;
    set_anti_aliasing(static_cast<AntiAliasing>(index));
    // The screen mode goes along unchanged, because the two settings are written by one call.
    SettingsSerializer::save_display_settings(screen_mode_index_, aa_index_);
}

void SettingsMenu::theme_selected(int index) {
    // The upper bound is a count here, not the last enum value as in the two handlers above, hence
    // >= instead of >.
    if (index < 0 || index >= ThemePresetCount) return;
    theme_index_ = index;
    customize_button_->set_visible(index == static_cast<int>(ThemePreset::CUSTOM));
    // The custom colours are passed with whichever preset is chosen. They stay in
    // custom_overrides_ while another preset is active, so going from Custom to Nord and back does
    // not lose them.
    UiColorMap customs;
    for (const auto& [slot, colour] : custom_overrides_) customs[static_cast<UiColor>(slot)] = colour;
    UiGlob::get().set_active_preset(static_cast<ThemePreset>(index), customs);
    save_theme();
}

void SettingsMenu::save_theme() const {
    // Preset and custom colours are saved together, so changing only the preset still writes the
    // full set of custom colours. The slot numbers become 64-bit integer keys.
    eng::Dictionary custom;
    for (const auto& [slot, colour] : custom_overrides_) custom.set(int64_t(slot), colour);
    SettingsSerializer::save_theme(theme_index_, custom);
}

ThemeCustomizePopup* SettingsMenu::customize_popup() const {
    // Gives null when no popup has been opened or the last one has been freed, which is how
    // open_customize knows that it may open another.
    return dynamic_cast<ThemeCustomizePopup*>(customize_popup_.get());
}

void SettingsMenu::open_customize() {
    if (customize_popup()) return;
    // A missing scene, a failed load and a root node of the wrong type all end as a null popup, so
    // the single check below handles the three cases.
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::exists(CustomizePopupScene)
                                                  ? eng::ResourceLoader::load_scene(CustomizePopupScene)
                                                  : nullptr;
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    // This pointer only borrows the node. built still owns it, so the early return destroys a node
    // of the wrong type.
    auto* popup = dynamic_cast<ThemeCustomizePopup*>(built.get());
    if (!popup) {
        MenuGlob::Log.error(eng::strf("the colour editor %s does not load", CustomizePopupScene));
        return;
    }
    // The colours must be handed over before add_child, because the popup's _ready paints its
    // swatches from them.
    popup->opened_with(custom_overrides_);
    popup->color_changed.connect(this, &SettingsMenu::on_color_changed);
    // Ownership moves to the tree here, and only a weak reference is kept. The popup frees itself
    // when it is closed.
    customize_popup_ = add_child(std::move(built));
}

void SettingsMenu::on_color_changed(int slot, eng::Color colour) {
    // The slot number is checked before it is used as a map key and cast to UiColor.
    if (slot < 0 || slot >= UiColorCount) return;
    custom_overrides_[slot] = colour;
    UiGlob::get().set_custom_color(static_cast<UiColor>(slot), colour);
    // There is no separate confirm step: each colour the popup reports is applied and written at
    // once.
    save_theme();
}

}  // namespace quib
