#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/app.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "main/save/slot_select/slot_select.h"
#include "main/ui/ui_glob.h"
#include "tests/main/main_test_support.h"
#include "tests/support/shot_path.h"

namespace quib::main_test {
namespace {

// The real game's first screen drawn in a window. Set QUIB_SHOT_DIR to keep the shots and look at them.
class SlotSelectWindowTest : public MainTest {
protected:
    bool open() {
        eng::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        settings.sound = false;
        app_ = std::make_unique<eng::App>(settings);
        if (!app_->init()) return false;
        app_->get_renderer().attach(*tree);
        return true;
    }
    void TearDown() override {
        tree.reset();
        app_.reset();
        MainTest::TearDown();
    }

    // Draws one more frame, saves it under `name` and returns it.
    eng::Image shot(const char* name) {
        step_frames(1);
        const std::string path = test_support::shot_path(name);
        EXPECT_TRUE(app_->save_screenshot(path)) << path;
        app_->get_window().swap();
        return eng::Image::load(path);
    }

    std::unique_ptr<eng::App> app_;
};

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
