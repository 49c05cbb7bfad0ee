#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"

namespace quib {
namespace {

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        auto scene = std::make_unique<eng::Node>("Main");
        menus = scene->create_child<MenuSystem>();
        tree.get_root()->add_child(std::move(scene));
    }
    eng::SceneTree tree;
    MenuSystem* menus = nullptr;
};

TEST_F(MenuTest, TheSelectButtonHidesWhileAnyCustomMenuIsOpen) {
    eng::Signal<> first_closed, second_closed;
    menus->show_select_button_visible = true;
    menus->add_custom_menu(std::make_unique<eng::Node>("Rewards"), first_closed);
    menus->add_custom_menu(std::make_unique<eng::Node>("Other"), second_closed);
    EXPECT_EQ(menus->active_menu_count, 2);
    EXPECT_FALSE(menus->show_select_button_visible);
    first_closed.emit();
    first_closed.emit();
    EXPECT_EQ(menus->active_menu_count, 1) << "each menu counts down once";
    EXPECT_FALSE(menus->show_select_button_visible);
    second_closed.emit();
    EXPECT_EQ(menus->active_menu_count, 0);
    EXPECT_TRUE(menus->show_select_button_visible);
    EXPECT_TRUE(menus->show_select_button_enabled);
}

TEST_F(MenuTest, AResetFreesTheMenusButTheSparedOnes) {
    eng::Signal<> closed;
    auto* kept = menus->full_holder->create_child<eng::Node>();
    menus->ignored_nodes.emplace_back(kept);
    menus->add_custom_menu(std::make_unique<eng::Node>("Rewards"), closed);
    menus->reset_active_system_vars();
    tree.step(0.016);
    EXPECT_EQ(menus->active_menu_count, 0);
    ASSERT_EQ(menus->full_holder->get_children().size(), 1u);
    EXPECT_EQ(menus->full_holder->get_children()[0], kept);
    EXPECT_FALSE(menus->show_select_button_visible);
    EXPECT_FALSE(menus->show_select_button_enabled);
}

TEST(MenuGlobTest, EveryPageIsFoundByItsTitleAndItsPlural) {
    MenuGlob& glob = MenuGlob::get();
    glob.wiki_pages.clear();
    glob.load_wiki_pages(eng::Dictionary{
        {"Toxin", eng::Dictionary{{"body", "Hurts."}, {"plural", ""}}},
        {"Bonfire", eng::Dictionary{{"body", "Rest."}, {"plural", "Bonfires"}, {"tags", eng::Array{"place"}}}},
    });
    ASSERT_TRUE(glob.wiki_pages.count("Bonfires"));
    EXPECT_EQ(glob.wiki_pages["Bonfires"], glob.wiki_pages["Bonfire"]);
    EXPECT_EQ(glob.wiki_pages["Bonfire"]->tags, std::vector<std::string>{"place"});
    EXPECT_FALSE(glob.wiki_pages.count(""));
    EXPECT_EQ(glob.wiki_pages.size(), 3u);
    glob.wiki_pages.clear();
}

TEST(MenuGlobTest, TheWikiPrintsThePassiveNumbers) {
    EXPECT_EQ(WikiCustomFuncs::list_ranged_bonus(), "450");
    EXPECT_EQ(WikiCustomFuncs::list_precise_stagger(), "0.3");
    EXPECT_EQ(WikiCustomFuncs::list_steady_resist(), "0.5");
}

}  // namespace
}  // namespace quib

namespace quib {
namespace {

TEST_F(MenuTest, AFreshPauseTogglesThePauseMenuOncePerPress) {
    eng::Input& input = eng::Input::get();
    input.reset();
    input.add_action("pause");
    tree.step(0.016);
    input.action_press("pause");
    tree.step(0.016);
    tree.step(0.016);
    EXPECT_EQ(menus->pause_toggles, 1) << "holding the key is one press";
    input.action_release("pause");
    tree.step(0.016);
    // The pause menu pauses the tree; the key must still reach the menu system.
    tree.set_pause(true);
    input.action_press("pause");
    tree.step(0.016);
    EXPECT_EQ(menus->pause_toggles, 2);
    input.reset();
}

}  // namespace
}  // namespace quib
