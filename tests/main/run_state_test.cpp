/*
 * Checks what outlives a session and what does not. The first tests play a slot to its map, go
 * back to the slot-select screen through the pause menu's signal and look at the theme, the cursor
 * and the foreground conversation. The next replaces the whole scene tree and expects the defaults
 * again. The last sets a root scene without the interface nodes and expects the global accessors
 * to answer with defaults and to log a warning once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/canvas_layer.h"
#include "engine/input/input_events.h"
#include "engine/ui/color_rect.h"
#include "main/audio/audio_glob.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/menu/menu_glob.h"
#include "main/save/save_system.h"
#include "main/save/settings/settings_serializer.h"
#include "main/save/slot_select/slot_select.h"
#include "main/ui/cursor/mouse_cursor.h"
#include "main/ui/cursor_glob.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/palette_rect.h"
#include "main/ui/ui_glob.h"
#include "main/ui/ui_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// Shifts a six-digit colour up by one byte and fills in full alpha, so 0x21222C becomes
// 0x21222CFF.
constexpr eng::Color rgb(uint32_t hex) { return eng::Color::hex((hex << 8) | 0xFF); }

// What lives for the whole run (the theme, the cursor's hover, the popups) stays through a session's
// reset and starts afresh with a new root scene.
class RunStateTest : public MainTest {
protected:
    // A finished slot played to its map, then the pause menu's return to the slot-select screen.
    Main& play_slot_one() {
        // The slot must be written before start, so that the slot-select screen finds it and the
        // selection of slot 1 has a save to load.
        write_slot(1, "Finished", true);
        Main& m = start();
        m.save_system->save_slot_selection(1);
        step_frames(10);
        EXPECT_EQ(map_live_count, 1);
        return m;
    }
    void return_to_menu() {
        MenuGlob::get().return_to_menu_requested.emit();
        step_frames(10);
    }
    // Sends the motion through the tree as real input and steps one frame, so the hover state is
    // up to date when the caller checks it.
    void move_pointer(eng::Vector2 to) {
        tree->push_input(std::make_shared<eng::InputEventMouseMotion>(to));
        step_frames(1);
    }
};

TEST_F(RunStateTest, AChosenThemeIsStillShownOnTheSlotScreenAfterAReturnToTheMenu) {
    Main& m = play_slot_one();
    // As the settings menu does: the preset is shown at once and written to the theme settings file.
    UiGlob::get().set_active_preset(ThemePreset::DRACULA);
    ASSERT_TRUE(SettingsSerializer::save_theme(static_cast<int64_t>(ThemePreset::DRACULA), {}));

    return_to_menu();
    ASSERT_TRUE(m.is_awaiting_slot_select());
    auto* screen = m.first_child_of<SlotSelect>();
    ASSERT_NE(screen, nullptr);
    auto* backdrop = dynamic_cast<PaletteRect*>(screen->get_node_or_null("%Background"));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(UiGlob::get().get_active_preset(), ThemePreset::DRACULA);
    EXPECT_EQ(backdrop->get_color(), rgb(0x21222C)) << "the menu's inner colour of the chosen theme";
}

TEST_F(RunStateTest, AButtonKeptThroughASessionResetStillShowsTheHoverCursor) {
    Main& m = play_slot_one();
    // On the top layer, which no session order empties.
    auto* button = m.max_layer->create_child<NinePatchButton>();
    // The button covers 100 to 300 across and 100 to 160 down, so (150, 130) lies on it and (700,
    // 700) lies well outside.
    button->set_position({100, 100});
    button->set_size({200, 60});
    step_frames(1);
    ASSERT_TRUE(CursorGlob::get().is_hover_attached(*button));
    MouseCursor* cursor = CursorGlob::get().get_cursor();
    ASSERT_NE(cursor, nullptr);

    move_pointer({150, 130});
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::HOVER);
    move_pointer({700, 700});
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE);

    return_to_menu();
    step_seconds(1.5);
    // The same move as before the reset: the button was never rebuilt, so its hover link has to
    // have survived for the context to become HOVER again.
    move_pointer({150, 130});
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::HOVER);
    EXPECT_EQ(cursor->current_loop(), "hover");
    move_pointer({700, 700});
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE);
}

TEST_F(RunStateTest, AConversationCutOffByAReturnToTheMenuTakesTheBusyCursorWithIt) {
    play_slot_one();
    DialogueHandle conversation;
    // The test never releases the foreground itself, so only the return to the menu can clear the
    // handle and the BUSY context that came with it.
    DiaGlob::get().acquire_foreground(&conversation);
    ASSERT_EQ(CursorGlob::get().top_context(), CursorGlob::BUSY);

    return_to_menu();
    EXPECT_EQ(DiaGlob::get().foreground_handle(), nullptr);
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE);
    // IDLE is also the answer for an empty stack, so the size is checked as well to show that no
    // entry is left behind.
    EXPECT_EQ(CursorGlob::get().stack_size(), 0u);
}

TEST_F(RunStateTest, ASecondRootSceneStartsWithTheDefaultThemeAnEmptyCursorStackAndNoPopups) {
    Main& first = start();
    step_frames(2);
    UiGlob::get().set_active_preset(ThemePreset::NORD);
    CursorGlob::get().push_context(CursorGlob::BUSY);
    auto* popup = first.max_layer->create_child<ModalPopup>();
    popup->open();
    ASSERT_TRUE(ModalPopup::any_open());

    // The game closed and started again in the same process: a fresh tree and root scene.
    tree = std::make_unique<eng::SceneTree>();
    // The assignment above destroyed the former tree, so `first` and `popup` must not be used from
    // here on.
    start();
    step_frames(2);
    EXPECT_EQ(UiGlob::get().get_active_preset(), ThemePreset::DEFAULT);
    EXPECT_EQ(UiGlob::get().get_color_from_enum(UiColor::BUTTON), rgb(0x5C2820));
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE);
    EXPECT_EQ(CursorGlob::get().stack_size(), 0u);
    EXPECT_FALSE(ModalPopup::any_open());
}

TEST_F(RunStateTest, WithoutTheRunsInterfaceNodeTheFacadesLogOnceAndAnswerDefaults) {
    auto root = std::make_unique<eng::Node>("Main");
    // The accessor is given a plain pointer while the test keeps ownership, which is why the root
    // scene is set back to null before `root` goes out of scope.
    Glob::get().set_root_scene(root.get());
    eng::LogCapture log;
    UiGlob::get().set_active_preset(ThemePreset::NORD);
    UiGlob::get().set_custom_color(UiColor::BUTTON, rgb(0x010203));
    // With no node to hold the stack, -1 is returned in place of an entry, and the stack still
    // answers IDLE below.
    EXPECT_EQ(CursorGlob::get().push_context(CursorGlob::HOVER), -1);
    CursorGlob::get().flash_click();
    EXPECT_EQ(UiGlob::get().get_active_preset(), ThemePreset::DEFAULT);
    EXPECT_EQ(UiGlob::get().get_color_from_enum(UiColor::BUTTON), rgb(0x5C2820));
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE);
    EXPECT_EQ(CursorGlob::get().click_flash_count(), 0);
    EXPECT_TRUE(log.contains("set_active_preset: no UiSystem under the root scene", eng::LogLevel::WARNING));
    // The count is taken after each call has warned once; repeating two of those calls must leave
    // it unchanged.
    const size_t lines = log.count(eng::LogLevel::WARNING);
    UiGlob::get().set_active_preset(ThemePreset::NORD);
    CursorGlob::get().push_context(CursorGlob::HOVER);
    EXPECT_EQ(log.count(eng::LogLevel::WARNING), lines) << "each missing-node line is logged once";
    AudioGlob::get().play_music(Main::MenuMusicPath);
    EXPECT_TRUE(
        log.contains("[Audio] play_music: no AudioSystem under the root scene", eng::LogLevel::WARNING));
    Glob::get().set_root_scene(nullptr);
}

}  // namespace
}  // namespace quib::main_test
