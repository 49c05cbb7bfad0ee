#pragma once

#include <optional>

#include "main/game_types.h"
#include "main/input_map.h"
#include "main/menu/menu_system.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "tests/game_ui/kit_fixture.h"
#include "tests/support/test_user_dir.h"

namespace quib::kit_test {

// The menu layers on a screen without a map, with the game's keys bound and a settings folder of
// the test's own.
class MenuLayersTest : public KitTest {
protected:
    void SetUp() override {
        user_dir.emplace();
        KitTest::SetUp();
        register_game_types();
        install_game_input_map();
        menus = ui_root->root->create_child<MenuSystem>();
        frame();
    }
    void TearDown() override {
        KitTest::TearDown();
        user_dir.reset();
    }
    // A button standing for the screen behind the menus, holding the focus.
    NinePatchButton* focus_screen_behind() {
        auto* behind = ui_root->root->create_child<NinePatchButton>();
        behind->set_focus_mode(eng::FocusMode::ALL);
        frame();
        behind->grab_focus();
        return behind;
    }

    std::optional<test_support::TestUserDir> user_dir;
    MenuSystem* menus = nullptr;
};

}  // namespace quib::kit_test
