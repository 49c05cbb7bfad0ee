/*
 * Runs the pause menu and its settings panel inside the real menu layers, by key presses and
 * direct calls, and follows visibility, the paused state of the tree and the keyboard focus.
 * Escape opens and closes the menu, and its sub-panels and quit confirmation hand the focus back
 * when they close. The settings tests start with that panel already open and no files, and check
 * that a choice takes effect at once and can be read back through SettingsSerializer. Tests may
 * leave the tree paused or another theme active, so the fixture resets both afterwards.
 */
#include "main/menu/pause/pause_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/color_picker.h"
#include "main/audio/audio_glob.h"
#include "main/game_types.h"
#include "main/input_map.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/menu/pause/settings_menu.h"
#include "main/menu/pause/theme_customize_popup.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_option_popup.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/nine_patch/nine_patch_tabs.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "tests/menu/menu_layers_fixture.h"

namespace quib {
namespace {

// Adds the pause menu and a few lookups to the menu layers. pause belongs to the menu system and
// is valid only between SetUp and TearDown.
class PauseMenuTest : public kit_test::MenuLayersTest {
protected:
    void SetUp() override {
        MenuLayersTest::SetUp();
        pause = menus->pause_menu;
    }
    void TearDown() override {
        // Done before the base fixture takes the scene down. The preset lives in the process-wide
        // UiGlob, so a theme left behind would colour the next test.
        tree.set_pause(false);
        UiGlob::get().set_active_preset(ThemePreset::DEFAULT);
        MenuLayersTest::TearDown();
    }
    eng::Control* focused() { return gui().get_focus_owner(); }
    // Looks a button up by its name, whether it stands in the main row, a sub-panel or the
    // confirmation.
    NinePatchButton* button(const char* name) { return pause->button(name); }
    bool exists(const char* file) { return std::filesystem::exists(SettingsSerializer::path_of(file)); }
    // Picks an entry of an option list as the player does: open it, move down, accept.
    void choose_by_keys(NinePatchOptionButton& options, int steps_down) {
        // The steps count from the entry selected now, not from the top: after two steps have
        // picked entry 2, zero steps pick entry 2 again.
        options.grab_focus();
        key(eng::Key::ENTER);
        for (int i = 0; i < steps_down; ++i) key(eng::Key::DOWN);
        key(eng::Key::ENTER);
    }

    PauseMenu* pause = nullptr;
};

TEST_F(PauseMenuTest, EscapePausesWithResumeFocusedAndEscapeAgainResumes) {
    auto* behind = focus_screen_behind();
    EXPECT_FALSE(pause->is_visible());
    key(eng::Key::ESCAPE);
    EXPECT_TRUE(pause->is_visible());
    EXPECT_TRUE(tree.is_paused());
    EXPECT_EQ(focused(), button("Resume"));
    EXPECT_EQ(pause->title()->get_text(), "PAUSED");
    EXPECT_FALSE(button("QuitToMenu")->is_visible()) << "no map: nothing to quit to the menu from";
    EXPECT_FALSE(button("OpenLobbyButton")->is_visible());
    EXPECT_TRUE(button("QuitToDesktop")->is_visible());
    // Eight steps are more than the row has buttons, so the focus would have left the menu if it
    // could.
    for (int i = 0; i < 8; ++i) key(eng::Key::DOWN);
    EXPECT_NE(focused(), behind) << "the keys stay in the menu";
    key(eng::Key::ESCAPE);
    EXPECT_FALSE(pause->is_visible());
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(focused(), behind) << "the focus goes back to the screen behind";
    // The mouse: a click on Resume.
    key(eng::Key::ESCAPE);
    click(button("Resume")->get_global_position() + eng::Vector2{20, 20});
    frame();
    EXPECT_FALSE(pause->is_visible());
    EXPECT_FALSE(tree.is_paused());
}

TEST_F(PauseMenuTest, TheSubPanelsAndTheQuitConfirmationGiveTheFocusBack) {
    key(eng::Key::ESCAPE);
    key(eng::Key::DOWN);
    EXPECT_EQ(focused(), button("Controls"));
    key(eng::Key::ENTER);
    EXPECT_TRUE(pause->controls_rect()->is_visible());
    EXPECT_FALSE(pause->button_holder()->is_visible());
    EXPECT_EQ(focused(), button("CloseControlsButton"));
    key(eng::Key::ENTER);
    EXPECT_FALSE(pause->controls_rect()->is_visible());
    // The focus returns to Resume, not to the Controls button that opened the panel; the quit
    // confirmation below does return to the button it came from.
    EXPECT_EQ(focused(), button("Resume"));

    pause->open_settings();
    EXPECT_TRUE(pause->settings_rect()->is_visible());
    EXPECT_EQ(focused(), button("CloseSettingsButton"));
    key(eng::Key::ENTER);
    EXPECT_EQ(focused(), button("Resume"));

    button("QuitToDesktop")->grab_focus();
    key(eng::Key::ENTER);
    EXPECT_EQ(pause->title()->get_text(), "ARE YOU SURE?");
    EXPECT_TRUE(pause->confirmation_holder()->is_visible());
    // Cancel holds the focus first, so a second Enter backs out instead of quitting.
    EXPECT_EQ(focused(), button("CancelButton"));
    key(eng::Key::ENTER);
    EXPECT_EQ(pause->title()->get_text(), "PAUSED");
    EXPECT_FALSE(pause->confirmation_holder()->is_visible());
    EXPECT_EQ(focused(), button("QuitToDesktop")) << "back to the quit button that asked";
}

TEST_F(PauseMenuTest, EachBackButtonStandsCentredUnderItsPanel) {
    key(eng::Key::ESCAPE);
    for (const char* name : {"CloseControlsButton", "CloseSettingsButton"}) {
        eng::Control* back = button(name);
        auto* panel = dynamic_cast<eng::Control*>(back->get_parent());
        ASSERT_NE(panel, nullptr);
        // The position is relative to the parent, so the middle compares with half the panel's
        // width: a button 100 wide in a panel of 400 has to start at 150, give or take a pixel.
        const double middle = back->get_position().x + back->get_size().x / 2;
        EXPECT_NEAR(middle, panel->get_size().x / 2, 1.0) << name;
    }
}

TEST_F(PauseMenuTest, ReopeningAfterClosingFromAnyPanelStartsAtTheMainRow) {
    struct Case {
        const char* name;
        std::function<void(PauseMenu&)> shown;
    };
    const Case cases[] = {{"confirmation", [](PauseMenu& p) { p.quit_to_desktop(); }},
                          {"settings", [](PauseMenu& p) { p.open_settings(); }},
                          {"controls", [](PauseMenu& p) { p.open_controls(); }}};
    for (const Case& c : cases) {
        key(eng::Key::ESCAPE);
        c.shown(*pause);
        // Escape from a sub-panel closes the whole menu; it does not step back to the main row
        // first.
        key(eng::Key::ESCAPE);
        EXPECT_FALSE(pause->is_visible()) << c.name;
        key(eng::Key::ESCAPE);
        EXPECT_EQ(pause->title()->get_text(), "PAUSED") << c.name;
        EXPECT_TRUE(pause->button_holder()->is_visible()) << c.name;
        EXPECT_FALSE(pause->confirmation_holder()->is_visible()) << c.name;
        EXPECT_FALSE(pause->settings_rect()->is_visible()) << c.name;
        EXPECT_FALSE(pause->controls_rect()->is_visible()) << c.name;
        // Each round ends with the menu closed, as the next one's first Escape is meant to open
        // it.
        key(eng::Key::ESCAPE);
    }
}

TEST_F(PauseMenuTest, OnAMapTheQuitConfirmationCoversNoButtonOfTheMainRow) {
    key(eng::Key::ESCAPE);
    // On a map the row holds all six buttons, down to the quit to the desktop.
    button("QuitToMenu")->show();
    button("OpenLobbyButton")->show();
    frame();
    pause->quit_to_menu();
    frame();
    const char* row[] = {"Resume", "Controls", "Settings", "OpenLobbyButton", "QuitToMenu", "QuitToDesktop"};
    for (const char* answer : {"CancelButton", "ConfirmButton"}) {
        // A hidden answer button would make the overlap check meaningless, so this stops the test.
        ASSERT_TRUE(button(answer)->is_visible_in_tree()) << answer;
        for (const char* name : row) {
            // Only what is on screen can be covered. The check looks at the parents too, so a
            // button inside a hidden holder is skipped.
            if (!button(name)->is_visible_in_tree()) continue;
            EXPECT_FALSE(button(answer)->get_global_rect().intersects(button(name)->get_global_rect()))
                << answer << " stands over " << name;
        }
    }
    pause->cancel_quit();
    EXPECT_TRUE(button("QuitToDesktop")->is_visible_in_tree()) << "the row is back after Cancel";
    EXPECT_EQ(focused(), button("QuitToMenu"));
}

TEST_F(PauseMenuTest, ConfirmingTheQuitToMenuUnpausesAndAsksForTheMenu) {
    int asked = 0;
    eng::Object listener;
    // The signal belongs to the shared MenuGlob, while asked is a local captured by reference. The
    // connection is made for listener, which is declared after asked and so goes out of scope
    // before it.
    MenuGlob::get().return_to_menu_requested.connect(&listener, [&] { ++asked; });
    key(eng::Key::ESCAPE);
    pause->quit_to_menu();
    EXPECT_EQ(pause->quit_button_chosen, PauseMenu::MENU);
    pause->cancel_quit();
    EXPECT_EQ(asked, 0);
    pause->quit_to_menu();
    key(eng::Key::RIGHT);
    EXPECT_EQ(focused(), button("ConfirmButton"));
    key(eng::Key::ENTER);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(pause->is_visible());
    EXPECT_FALSE(tree.is_paused());
}

// The settings panel, with no settings files yet.
class SettingsMenuTest : public PauseMenuTest {
protected:
    void SetUp() override {
        PauseMenuTest::SetUp();
        // The settings panel is opened from the paused menu, the way a player reaches it.
        key(eng::Key::ESCAPE);
        pause->open_settings();
        frame();
        settings = pause->settings_menu();
    }
    SettingsMenu* settings = nullptr;
};

TEST_F(SettingsMenuTest, WithoutFilesTheDefaultsShowAndNothingIsWritten) {
    ASSERT_TRUE(settings->is_linked());
    EXPECT_EQ(settings->screen_mode_options()->get_selected(), SettingsMenu::WINDOWED);
    // Compared with what AudioGlob holds now, not with fixed numbers, so the sliders must show the
    // volumes in use.
    EXPECT_DOUBLE_EQ(settings->music_slider()->get_value(), AudioGlob::get().get_music_volume());
    EXPECT_DOUBLE_EQ(settings->sfx_slider()->get_value(), AudioGlob::get().get_sfx_volume());
    EXPECT_EQ(settings->theme_options()->get_selected(), 0);
    EXPECT_FALSE(settings->customize_button()->is_visible());
    // Showing the panel fills in its controls, and none of that may count as a choice and write a
    // file.
    for (const char* file : {SettingsSerializer::DISPLAY_FILE_PATH, SettingsSerializer::AUDIO_FILE_PATH,
                             SettingsSerializer::THEME_FILE_PATH})
        EXPECT_FALSE(exists(file)) << file;
}

TEST_F(SettingsMenuTest, EachChoiceAppliesAndWritesItsFileAtOnce) {
    // The theme list stands on tab 2, which is brought to the front before the list is asked to
    // take the focus.
    settings->tabs()->set_current_tab(2);
    choose_by_keys(*settings->theme_options(), 2);
    EXPECT_EQ(UiGlob::get().get_active_preset(), ThemePreset::DRACULA);
    EXPECT_EQ(SettingsSerializer::load_theme().preset, 2);
    // The same preset again announces and writes nothing.
    std::filesystem::remove(SettingsSerializer::path_of(SettingsSerializer::THEME_FILE_PATH));
    // The file was removed just before, so that any new write would show.
    choose_by_keys(*settings->theme_options(), 0);
    EXPECT_FALSE(exists(SettingsSerializer::THEME_FILE_PATH));

    settings->screen_mode_selected(SettingsMenu::BORDERLESS);
    EXPECT_EQ(SettingsSerializer::load_display_settings().screen_mode, SettingsMenu::BORDERLESS);
    settings->aa_selected(SettingsMenu::MSAA_4X);
    // Both settings share one file, so saving the anti-aliasing must not lose the screen mode
    // saved just before.
    const auto display = SettingsSerializer::load_display_settings();
    EXPECT_EQ(display.screen_mode, SettingsMenu::BORDERLESS) << "both keys each time";
    EXPECT_EQ(display.anti_aliasing, SettingsMenu::MSAA_4X);
    // Puts the screen mode back, which TearDown does not do.
    settings->screen_mode_selected(SettingsMenu::WINDOWED);
}

TEST_F(SettingsMenuTest, TheCustomPaletteRecoloursAtOnceAndKeepsItsSlots) {
    settings->tabs()->set_current_tab(2);
    settings->theme_selected(static_cast<int>(ThemePreset::CUSTOM));
    EXPECT_TRUE(settings->customize_button()->is_visible());
    EXPECT_EQ(UiGlob::get().get_color_from_enum(UiColor::ACCENT),
              ThemeGlob::DefaultUiColorMap().at(UiColor::ACCENT))
        << "no custom colours yet: the default palette";
    settings->customize_button()->grab_focus();
    key(eng::Key::ENTER);
    frame();
    ThemeCustomizePopup* editor = settings->customize_popup();
    ASSERT_NE(editor, nullptr);
    settings->open_customize();
    EXPECT_EQ(settings->customize_popup(), editor) << "one editor at a time";
    EXPECT_EQ(editor->selected_slot(), static_cast<int>(UiColor::BUTTON));
    EXPECT_EQ(focused(), editor->swatch(UiColor::BUTTON));
    EXPECT_EQ(editor->editing_label()->get_text(), "Editing: Button");

    editor->swatch(UiColor::ACCENT)->pressed.emit();
    EXPECT_EQ(editor->editing_label()->get_text(), "Editing: Accent");
    EXPECT_EQ(editor->row_label(UiColor::ACCENT)->get_modulate(), ThemeCustomizePopup::LABEL_COLOR_SELECTED);
    EXPECT_EQ(editor->row_label(UiColor::BUTTON)->get_modulate(), ThemeCustomizePopup::LABEL_COLOR_IDLE);
    const eng::Color teal{0.1, 0.6, 0.6, 1};
    // Stands for the player picking a colour, without working the picker itself.
    editor->picker()->color_changed.emit(teal);
    EXPECT_EQ(UiGlob::get().get_color_from_enum(UiColor::ACCENT), teal) << "the interface recolours at once";
    SettingsSerializer::ThemeSettings stored = SettingsSerializer::load_theme();
    EXPECT_EQ(stored.preset, static_cast<int>(ThemePreset::CUSTOM));
    // Stops here if the slot is missing, as the lookup below needs the entry to exist.
    ASSERT_TRUE(stored.custom.count(int64_t(UiColor::ACCENT)));
    EXPECT_EQ(stored.custom.at(int64_t(UiColor::ACCENT)), teal);

    // A reset of a slot never changed still stores its default.
    editor->reset_button(UiColor::POPUP)->pressed.emit();
    // stored is a copy from the earlier load, so the file has to be read again to see the reset.
    stored = SettingsSerializer::load_theme();
    EXPECT_EQ(stored.custom.at(int64_t(UiColor::POPUP)), ThemeGlob::DefaultUiColorMap().at(UiColor::POPUP));
    EXPECT_EQ(stored.custom.at(int64_t(UiColor::ACCENT)), teal);
    editor->close_button()->pressed.emit();
    frame();
    EXPECT_EQ(settings->customize_popup(), nullptr);
    // A fresh editor shows the kept colour.
    settings->open_customize();
    frame();
    // A new editor starts on the Button slot, so Accent has to be chosen before the picker shows
    // its colour.
    settings->customize_popup()->swatch(UiColor::ACCENT)->pressed.emit();
    EXPECT_EQ(settings->customize_popup()->picker()->get_pick_color(), teal);
}

}  // namespace
}  // namespace quib
