/*
 * Drives a live game window through the select hub and the menus it opens, taking a screenshot at
 * each stop and checking that none of them is empty. A new game has to put up a map before the
 * window opens. The hub is toggled on before its menus are used, and a menu is left with ui_cancel
 * before the next one is opened. The step_seconds calls between an input and its shot give the
 * screen game time to change.
 */
#include <gtest/gtest.h>

#include "main/menu/deck/deck_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/menu/select/select_menu.h"
#include "main/menu/skill/skill_menu.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/skill/skill_glob.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// The select hub and its menus drawn over the first map of a new game.
TEST_F(MainWindowTest, TheSelectHubAndItsMenusOverALiveMap) {
    start_new_game_in_the_cell("Hub");
    ASSERT_GT(map_live_count, 0);
    // The window opens on the live map.
    if (!open()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    step_seconds(2.5);
    SelectMenu* hub = main->menu_system->select_menu;
    EXPECT_FALSE(shot("quib_select_button.png").is_empty());
    press("toggle_select_menu");
    step_seconds(1.0);
    EXPECT_FALSE(shot("quib_select_hub.png").is_empty());

    hub->open_decks_menu();
    step_seconds(0.5);
    EXPECT_FALSE(shot("quib_deck_menu.png").is_empty());
    // The cast gives null when the hub holds no DeckMenu, and the assert then ends the test before
    // the tab call could use it.
    auto* deck = dynamic_cast<DeckMenu*>(hub->deck_menu());
    ASSERT_NE(deck, nullptr);
    deck->show_commander_tab();
    step_seconds(1.0);
    EXPECT_FALSE(shot("quib_deck_menu_chief.png").is_empty());
    press("ui_cancel");
    step_seconds(0.5);

    hub->open_chief_menu();
    step_seconds(0.5);
    EXPECT_FALSE(shot("quib_chief_menu.png").is_empty());
    press("ui_cancel");
    step_seconds(0.5);

    hub->open_quests_menu();
    step_seconds(0.5);
    EXPECT_FALSE(shot("quib_quests_menu.png").is_empty());
    press("ui_cancel");
    step_seconds(0.5);

    hub->open_skill_menu();
    step_seconds(0.5);
    EXPECT_FALSE(shot("quib_skill_menu.png").is_empty());
    press("ui_cancel");
    step_seconds(0.5);
    press("toggle_select_menu");
    // The hub was toggled again just above, so this enters through MenuGlob instead. The skill
    // menu must still turn up as the hub's own, and visible.
    MenuGlob::get().open_skill_menu_to(SkillGlob::BaseSkillIndex, "pierce", 3);
    step_seconds(0.8);
    ASSERT_NE(hub->skill_menu(), nullptr);
    EXPECT_TRUE(hub->skill_menu()->is_visible_in_tree());
    EXPECT_FALSE(shot("quib_skill_menu_description.png").is_empty());
}

}  // namespace
}  // namespace quib::main_test
