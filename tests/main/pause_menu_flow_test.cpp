// The pause menu in the running game: on a live map it pauses, its settings reach the real settings
// files, and a return to the menu through it keeps the player's theme and the pointer's hover.

#include <gtest/gtest.h>

#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/menu/menu_system.h"
#include "main/menu/pause/pause_menu.h"
#include "main/menu/pause/settings_menu.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/save/settings/settings_serializer.h"
#include "main/save/slot_select/slot_select.h"
#include "main/ui/cursor_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/ui_glob.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

class PauseMenuFlowTest : public MainTest {
protected:
    void start_on_a_map() {
        start_new_game_in_the_cell("Pauser", 1);
        ASSERT_EQ(map_live_count, 1);
    }
    PauseMenu& pause() { return *main->menu_system->pause_menu; }
    void TearDown() override {
        UiGlob::get().set_active_preset(ThemePreset::DEFAULT);
        MainTest::TearDown();
    }
};

TEST_F(PauseMenuFlowTest, AReturnToTheMenuThroughThePauseMenuKeepsTheThemeAndTheHoverCursor) {
    start_on_a_map();
    {
        // A blocking dialogue holds the screen: the pause key does nothing.
        DialogueHandle talk;
        auto talking = DiaGlob::get().acquire_foreground(&talk);
        press("pause");
        EXPECT_FALSE(pause().is_visible());
        EXPECT_FALSE(tree->is_paused());
        DiaGlob::get().release_foreground(&talk);
    }
    step_frames(1);
    press("pause");
    ASSERT_TRUE(pause().is_visible());
    EXPECT_TRUE(tree->is_paused());
    EXPECT_TRUE(pause().button("QuitToMenu")->is_visible()) << "on a map the quit to the menu is offered";
    EXPECT_FALSE(pause().button("OpenLobbyButton")->is_visible())
        << "no lobby is packaged: the button would open nothing";

    pause().open_settings();
    step_frames(2);
    SettingsMenu* settings = pause().settings_menu();
    settings->theme_selected(static_cast<int>(ThemePreset::NORD));
    settings->music_slider()->set_value(0.3);
    EXPECT_DOUBLE_EQ(SettingsSerializer::load_audio_settings().music, 0.3);
    EXPECT_EQ(SettingsSerializer::load_theme().preset, static_cast<int>(ThemePreset::NORD));
    pause().close_settings();

    pause().quit_to_menu();
    EXPECT_EQ(focused(), pause().button("CancelButton"));
    pause().confirm_quit();
    step_frames(10);
    EXPECT_FALSE(tree->is_paused());
    EXPECT_FALSE(pause().is_visible());
    SlotSelect* slots = main->first_child_of<SlotSelect>();
    ASSERT_NE(slots, nullptr) << "the slot-select screen is back";

    EXPECT_EQ(UiGlob::get().get_active_preset(), ThemePreset::NORD);
    ASSERT_NE(CursorGlob::get().get_cursor(), nullptr);
    auto* slot_button = slots->get_node_as<NinePatchButton>("%Slot1Button");
    ASSERT_NE(slot_button, nullptr);
    EXPECT_TRUE(CursorGlob::get().is_hover_attached(*slot_button));
    slot_button->mouse_entered.emit();
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::HOVER);
    slot_button->mouse_exited.emit();
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE);

    // On the slot-select screen there is no map: the pause menu opens without the quit to the menu.
    press("pause");
    EXPECT_TRUE(pause().is_visible());
    EXPECT_FALSE(pause().button("QuitToMenu")->is_visible());
    press("pause");
    EXPECT_FALSE(pause().is_visible());
}

}  // namespace
}  // namespace quib::main_test
