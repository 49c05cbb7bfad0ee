/*
 * Checks the menu system's bookkeeping in a running root scene: how many custom menus are open,
 * when the select button shows, and what one press of pause does. Keys go in through key(), which
 * feeds the shared Input state and then the scene tree, and the tests let a frame pass before they
 * read the result. The last tests work on the process-wide MenuGlob and the wiki texts without a
 * scene, and the one that replaces the wiki pages puts them back.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/control.h"
#include "main/input_map.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib {
namespace {

// The menu layers in a running root scene, with the game's keys bound: Escape is both "pause" and
// "ui_cancel".
class MenuTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        install_game_input_map();
        menus = ui_root->root->create_child<MenuSystem>();
        frame();
    }
    // As the window delivers a key: to the action state, then to the tree.
    void key(eng::Key k, bool pressed) {
        auto event = std::make_shared<eng::InputEventKey>(k, pressed);
        eng::Input::get().parse_input_event(*event);
        tree.push_input(event);
    }
    void press_escape() {
        key(eng::Key::ESCAPE, true);
        // The key is held for one frame, so the press can be seen, and released for another, so
        // that the next call counts as a new press.
        frame();
        key(eng::Key::ESCAPE, false);
        frame();
    }
    ModalPopup* open_popup() {
        auto* popup = ui_root->root->create_child<ModalPopup>();
        popup->create_child<eng::Control>();
        frame();
        popup->open();
        frame();
        return popup;
    }
    MenuSystem* menus = nullptr;
};

TEST_F(MenuTest, TheSelectButtonHidesWhileAnyCustomMenuIsOpen) {
    eng::Signal<> first_closed, second_closed;
    EXPECT_FALSE(menus->is_show_select_button_shown()) << "hidden until a map goes live";
    // The menu itself is a plain node here; its closing is known only from the signal passed along
    // with it.
    menus->add_custom_menu(std::make_unique<eng::Node>("Rewards"), first_closed);
    menus->add_custom_menu(std::make_unique<eng::Node>("Other"), second_closed);
    EXPECT_EQ(menus->active_menu_count, 2);
    EXPECT_EQ(menus->full_holder->get_children().size(), 2u);
    first_closed.emit();
    first_closed.emit();
    EXPECT_EQ(menus->active_menu_count, 1) << "each menu counts down once";
    EXPECT_FALSE(menus->show_select_button->is_visible());
    EXPECT_TRUE(menus->show_select_button->is_disabled());
    second_closed.emit();
    EXPECT_EQ(menus->active_menu_count, 0);
    EXPECT_TRUE(menus->show_select_button->is_visible());
    EXPECT_FALSE(menus->show_select_button->is_disabled());
}

TEST_F(MenuTest, AResetFreesTheMenusButTheSparedOnesAndForgetsTheirCloseSignals) {
    eng::Signal<> closed;
    auto* kept = menus->full_holder->create_child<eng::Node>();
    // Nodes listed here survive the reset; the Rewards menu added next is not listed and must go.
    menus->ignored_nodes.emplace_back(kept);
    menus->add_custom_menu(std::make_unique<eng::Node>("Rewards"), closed);
    menus->reset_active_system_vars();
    frame();
    EXPECT_EQ(menus->active_menu_count, 0);
    ASSERT_EQ(menus->full_holder->get_children().size(), 1u);
    EXPECT_EQ(menus->full_holder->get_children()[0], kept);
    // The signal outlives the menu. Were the reset to leave it connected, this would take the
    // count from 0 to -1.
    closed.emit();
    EXPECT_EQ(menus->active_menu_count, 0) << "a freed menu's late close counts nothing";
    EXPECT_FALSE(menus->is_show_select_button_shown()) << "hidden until the next map goes live";
}

TEST_F(MenuTest, PauseTogglesOncePerPressAlsoWhileTheTreeIsPaused) {
    eng::Input& input = eng::Input::get();
    // Sets the action state alone, with no event sent through the tree, and that is enough for the
    // menu system to toggle.
    input.action_press("pause");
    frame();
    frame();
    EXPECT_EQ(menus->pause_toggles, 1) << "holding the key is one press";
    input.action_release("pause");
    frame();
    // The pause menu pauses the tree; the key must still reach the menu system.
    tree.set_pause(true);
    input.action_press("pause");
    frame();
    EXPECT_EQ(menus->pause_toggles, 2);
    // The Input state is shared between tests, so the action is not left held for the next one.
    input.action_release("pause");
    tree.set_pause(false);
}

TEST_F(MenuTest, EscapeClosesAnOpenPopupFirstAndOnlyTheNextPressPauses) {
    ModalPopup* popup = open_popup();
    press_escape();
    EXPECT_FALSE(popup->is_open());
    EXPECT_EQ(menus->pause_toggles, 0) << "the press that closed the popup does not pause";
    press_escape();
    EXPECT_EQ(menus->pause_toggles, 1);
}

TEST_F(MenuTest, PauseDoesNothingWhileAPopupThatCancelCannotCloseIsOpen) {
    ModalPopup* popup = open_popup();
    popup->close_on_ui_cancel = false;
    press_escape();
    EXPECT_TRUE(popup->is_open());
    EXPECT_EQ(menus->pause_toggles, 0);
    // Closing the popup by code lets pause work again on the next press.
    popup->close();
    frame();
    press_escape();
    EXPECT_EQ(menus->pause_toggles, 1);
}

TEST(MenuGlobTest, EveryPageIsFoundByItsTitleAndItsPlural) {
    MenuGlob& glob = MenuGlob::get();
    // The packaged pages come back whole afterwards, their directory order too: the wiki menu walks
    // the keys and looks each page up.
    auto saved = glob.wiki_pages;
    auto saved_keys = glob.wiki_keys;
    // MenuGlob is one instance for the whole process, so the packaged pages have to be out of the
    // way before the sample pages are counted.
    glob.wiki_pages.clear();
    glob.wiki_keys.clear();
    glob.load_wiki_pages(eng::Dictionary{
        {"Toxin", eng::Dictionary{{"body", "Hurts."}, {"plural", ""}}},
        {"Bonfire",
         eng::Dictionary{{"body", "Rest."}, {"plural", "Bonfires"}, {"tags", eng::Array{"place"}}}},
        // A later title equal to an earlier plural takes the key over.
        {"Bonfires", eng::Dictionary{{"body", "Many."}, {"plural", ""}}},
    });
    EXPECT_EQ(glob.wiki_pages["Bonfire"]->tags, std::vector<std::string>{"place"});
    EXPECT_EQ(glob.wiki_pages["Bonfires"]->body, "Many.");
    EXPECT_FALSE(glob.wiki_pages.count(""));
    EXPECT_EQ(glob.wiki_pages.size(), 3u);
    // The keys keep the order of loading, and Bonfires appears once although it came both as a
    // plural and as a title. Toxin's empty plural adds nothing.
    EXPECT_EQ(glob.wiki_keys, (std::vector<std::string>{"Toxin", "Bonfire", "Bonfires"}));
    glob.wiki_pages.clear();
    glob.wiki_keys.clear();
    glob.load_wiki_pages(eng::Dictionary{
        {"Bonfire", eng::Dictionary{{"body", "Rest."}, {"plural", "Bonfires"}}},
    });
    EXPECT_EQ(glob.wiki_pages["Bonfires"], glob.wiki_pages["Bonfire"]) << "both keys hold one page";
    glob.wiki_pages = saved;
    glob.wiki_keys = saved_keys;
}

TEST(MenuGlobTest, AWikiKeyThatNamesNoPageIsIgnored) {
    // Catches the log for the length of the test: an unknown key must pass without a message
    // naming the method.
    eng::LogCapture log;
    MenuGlob::get().open_wiki_to_page("no such page at all");
    EXPECT_FALSE(log.contains("open_wiki_to_page"));
}

TEST(MenuGlobTest, TheWikiPrintsThePassiveNumbers) {
    // These come back as text, so the format counts too: 0.50 in place of 0.5 would fail.
    EXPECT_EQ(WikiCustomFuncs::list_ranged_bonus(), "450");
    EXPECT_EQ(WikiCustomFuncs::list_precise_stagger(), "0.3");
    EXPECT_EQ(WikiCustomFuncs::list_steady_resist(), "0.5");
}

}  // namespace
}  // namespace quib
