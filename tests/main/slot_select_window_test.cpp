#include <gtest/gtest.h>

#include <string>

#include "engine/render/image.h"
#include "main/save/slot_select/slot_select.h"
#include "main/ui/ui_glob.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// The real game's first screen drawn in a window.
using SlotSelectWindowTest = MainWindowTest;

// The screen with one used slot, in the default theme and in Nord switched live, then with the name
// panel up. The backdrop between the credits and the slots shows the palette in force.
TEST_F(SlotSelectWindowTest, TheScreenInTwoThemesAndWithTheNamePanelUp) {
    if (!open()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    write_slot(1, "Quibrebro", true);
    start();
    step_seconds(1.0);
    auto* screen = main->first_child_of<SlotSelect>();
    ASSERT_NE(screen, nullptr);

    struct Look {
        const char* file;
        ThemePreset preset;
    };
    for (const Look& look : {Look{"quib_slot_select_default.png", ThemePreset::DEFAULT},
                             Look{"quib_slot_select_nord.png", ThemePreset::NORD}}) {
        SCOPED_TRACE(look.file);
        UiGlob::get().set_active_preset(look.preset);
        step_seconds(0.5);
        eng::Image image = shot(look.file);
        ASSERT_FALSE(image.is_empty());
        const eng::Color want = UiGlob::get().get_color_from_enum(UiColor::MENU_INNER);
        const eng::Color got = image.get_pixel(6, 500);
        // Within the rounding of one 8-bit step.
        EXPECT_NEAR(got.r, want.r, 1.5 / 255);
        EXPECT_NEAR(got.g, want.g, 1.5 / 255);
        EXPECT_NEAR(got.b, want.b, 1.5 / 255);
    }

    screen->choose_slot(0);
    step_seconds(1.0);
    ASSERT_TRUE(screen->get_node_as<eng::Control>("%NameInput")->is_visible());
    EXPECT_FALSE(shot("quib_slot_select_naming_nord.png").is_empty());
}

}  // namespace
}  // namespace quib::main_test
