// The select hub on a live map, and its deck, chief and skill menus, by keys and by the pointer.
#include "main/menu/select/select_menu.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/dialogue/dia_glob.h"
#include "main/menu/chief/chief_menu.h"
#include "main/menu/deck/deck_chief_page.h"
#include "main/menu/deck/deck_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/menu/select/hero/select_menu_hero.h"
#include "main/menu/skill/skill_menu.h"
#include "main/menu/wiki/wiki_menu.h"
#include "main/party/party_glob.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/save/slot_select/slot_select.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/widget/close_menu_button.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// A new game with two heroes standing in the first map.
class SelectMenuTest : public MainTest {
protected:
    // Both waits are bounded, so a talk that does not start or does not end cannot hang the run:
    // up to 600 frames for it to appear, then up to 120 presses with 8 frames after each. The
    // second loop stops as soon as the foreground handle is gone.
    void SetUp() override {
        MainTest::SetUp();
        start_new_game_in_the_cell("Hub");
        // A new game's first visit opens with the cell's wake-up talk, and the hub shuts for a dialogue.
        for (int i = 0; i < 600 && !DiaGlob::get().foreground_handle(); ++i) step_frames(1);
        for (int i = 0; i < 120 && DiaGlob::get().foreground_handle(); ++i) {
            press("ui_accept");
            step_frames(8);
        }
        hub = main->menu_system->select_menu;
    }
    // True when the focus is on the node itself or on something below it, so a test need not know
    // which child of a menu takes the focus. With no focus, or a null node, it is false.
    bool inside(const eng::Node* node) {
        const eng::Control* f = focused();
        return f && node && (f == node || node->is_ancestor_of(f));
    }
    // A menu's opening and closing animations are over.
    void settle() { step_seconds(0.5); }
    std::string text(const QuibTextLabel* label) { return label->get_text(); }
    // A key pressed and released, a frame each, as the keyboard gives it (not the action alone).
    void press_key(eng::Key key) {
        // The event enters at the tree, so the hub's shortcut and the focus handling both get
        // their chance at it. The release has its own frame, so that a second press of the same
        // key counts as a new one.
        tree->push_input(std::make_shared<eng::InputEventKey>(key, true));
        step_frames(1);
        tree->push_input(std::make_shared<eng::InputEventKey>(key, false));
        step_frames(1);
    }

    SelectMenu* hub = nullptr;
};

TEST_F(SelectMenuTest, TheHubShowsWhereThePartyStands) {
    ASSERT_NE(ZoneGlob::get().get_map(), nullptr);
    ASSERT_TRUE(main->menu_system->is_show_select_button_shown()) << "shown once the map is live";
    // With 3 tokens of the first kind and 1 of the last, the four labels must read 3, 0, 0, 1. The
    // two different amounts would reveal labels in the wrong order.
    ChiefGlob::get().token_tracker()->alter_token_count(ChiefTokens::Type::ECON, 3);
    ChiefGlob::get().token_tracker()->alter_token_count(ChiefTokens::Type::HERO, 1);
    // More than the cap of 100 on purpose, so that the text and the bar have to differ: from a
    // start of 0 the label reads "140 / 100" while the bar ends at 100.
    main->chief_system->gain_renown(140);

    press("toggle_select_menu");
    ASSERT_TRUE(hub->is_visible());
    EXPECT_EQ(text(hub->map_name_label()), ZoneGlob::get().get_map()->display_name);
    EXPECT_EQ(text(hub->day_label()), "Day 1");
    const int renown = ChiefGlob::get().get_renown();
    EXPECT_EQ(text(hub->renown_text()), std::to_string(renown) + " / 100") << "the true renown over the cap";
    std::vector<std::string> tokens;
    for (QuibTextLabel* label : hub->token_labels()) tokens.push_back(text(label));
    EXPECT_EQ(tokens, (std::vector<std::string>{"3", "0", "0", "1"}));
    // Gives the bar time to fill before its value is compared; the texts above are right as soon
    // as the hub opens.
    step_seconds(1.0);
    EXPECT_DOUBLE_EQ(hub->renown_progress()->get_value(), 100.0) << "the bar stops full";

    const std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    std::vector<eng::Node*> rows = hub->center_holder()->get_children();
    // One row for each hero in the active loadout, in the same order, which is why the front row
    // is compared with the front hero's data below.
    ASSERT_EQ(rows.size(), heroes.size());
    auto* row = dynamic_cast<SelectMenuHero*>(rows.front());
    ASSERT_NE(row, nullptr);
    const UnitData& data = *heroes.front()->unit_data;
    EXPECT_EQ(text(row->name_label()), "Bandito");
    EXPECT_EQ(text(row->job_label()), "Bandit");
    EXPECT_EQ(text(row->health_num_label()),
              std::to_string(data.current_health) + "/" + std::to_string(data.max_health));
    EXPECT_EQ(row->hp_bar()->get_value(), data.current_health);
    EXPECT_TRUE(inside(hub->menu_buttons().front())) << "the first button has the focus";

    press("toggle_select_menu");
    // The rows are looked for one frame after the hub closes, when nodes queued for deletion are
    // gone from the holder.
    step_frames(1);
    EXPECT_FALSE(hub->is_visible());
    EXPECT_TRUE(hub->center_holder()->get_children().empty()) << "the hero rows go with the hub";
}

TEST_F(SelectMenuTest, TheKeyThatOpensTheHubClosesItThoughItsButtonsHoldTheFocus) {
    // The slot screen this fixture went past without its buttons leaves, as it does for the player.
    auto* slots = tree->get_root()->find_descendant<SlotSelect>([](const SlotSelect&) { return true; });
    // queue_free only marks the screen, so the frame after it is needed to have it out of the tree
    // before the first key arrives.
    if (slots) slots->queue_free();
    step_frames(1);
    // Tab is also the key that moves the focus from control to control. Sending the raw key, and
    // not just the toggle action, makes the two uses compete, which is the case this test is
    // about.
    press_key(eng::Key::TAB);
    ASSERT_TRUE(hub->is_visible());
    ASSERT_TRUE(inside(hub->menu_buttons().front())) << "a button has the focus";
    press_key(eng::Key::TAB);
    EXPECT_FALSE(hub->is_visible()) << "the key closes the hub instead of moving the focus";

    press_key(eng::Key::TAB);
    ASSERT_TRUE(hub->is_visible());
    // The second round puts the focus inside a submenu. The same key must then close the submenu
    // and the hub together, with no cancel in between.
    hub->open_decks_menu();
    settle();
    ASSERT_TRUE(ModalPopup::any_open());
    press_key(eng::Key::TAB);
    EXPECT_FALSE(hub->is_visible()) << "closed from inside a submenu as well";
    EXPECT_FALSE(ModalPopup::any_open());
}

// Uses MainTest directly, because the SetUp of SelectMenuTest would start a game and load a map.
// Here the game stays on slot select, so the toggle must do nothing and the button that opens the
// hub must stay hidden.
TEST_F(MainTest, TheHubStaysShutWithoutAMap) {
    start();
    step_frames(2);
    SelectMenu* hub = main->menu_system->select_menu;
    ASSERT_EQ(ZoneGlob::get().get_map(), nullptr) << "slot select stands in no map";
    EXPECT_FALSE(main->menu_system->is_show_select_button_shown());
    press("toggle_select_menu");
    EXPECT_FALSE(hub->is_visible());
}

// Runs the same steps for three submenus. Each round must leave the hub as it found it, with no
// open menu and its buttons enabled, or the next round could not press its button.
TEST_F(SelectMenuTest, EachSubmenuOpensWithTheFocusAndClosesByKeysGivingItBack) {
    struct Case {
        const char* button;
        // A pointer to the hub's getter for this submenu. The getter is called again after the
        // close, where it must give null, so the test does not touch the menu it held before.
        ModalPopup* (SelectMenu::*menu)() const;
    };
    const Case cases[] = {{"DecksButton", &SelectMenu::deck_menu},
                          {"ChiefButton", &SelectMenu::chief_menu},
                          {"SkillsButton", &SelectMenu::skill_menu}};
    press("toggle_select_menu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The table holds the plain name for the trace, and the percent sign is added for the
        // lookup by unique name, for example "%DecksButton".
        auto* button = dynamic_cast<NinePatchButton*>(hub->get_node_or_null(std::string("%") + c.button));
        ASSERT_NE(button, nullptr);
        button->grab_focus();
        press_enter();
        settle();
        ModalPopup* menu = (hub->*c.menu)();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->is_open());
        // Submenus are children of the hub's popup layer, not of the button that opened them.
        EXPECT_EQ(menu->get_parent(), hub->popup_layer);
        EXPECT_EQ(hub->open_menu_count, 1);
        EXPECT_TRUE(inside(menu)) << "the menu takes the focus";
        EXPECT_TRUE(button->is_disabled()) << "the hub's buttons wait while a submenu is open";
        press("pause");
        // The counter is not reset between rounds, so a 0 here also covers the rounds before it.
        EXPECT_EQ(main->menu_system->pause_toggles, 0) << "pause does nothing over a submenu";
        press("ui_cancel");
        settle();
        EXPECT_EQ((hub->*c.menu)(), nullptr);
        EXPECT_EQ(hub->open_menu_count, 0);
        EXPECT_FALSE(ModalPopup::any_open());
        EXPECT_TRUE(hub->is_visible()) << "a menu opened from the hub leaves it open";
        EXPECT_FALSE(button->is_disabled());
        EXPECT_TRUE(inside(hub)) << "the focus is back on the hub";
    }
}

// There is no settle() after the second toggle, which is the point: the submenu must be gone at
// once, not after its closing animation. A popup left open or a count still at 1 would make the
// pause that follows do nothing.
TEST_F(SelectMenuTest, ClosingTheHubTakesItsSubmenuAtOnceAndPauseWorksRightAfter) {
    press("toggle_select_menu");
    hub->open_decks_menu();
    settle();
    ASSERT_TRUE(ModalPopup::any_open());
    press("toggle_select_menu");
    EXPECT_FALSE(hub->is_visible());
    EXPECT_FALSE(ModalPopup::any_open());
    EXPECT_EQ(hub->deck_menu(), nullptr);
    EXPECT_EQ(hub->open_menu_count, 0);
    press("pause");
    EXPECT_EQ(main->menu_system->pause_toggles, 1);
}

TEST_F(SelectMenuTest, AWikiPageOpenedOverTheDeckMenuClosesAloneAndTheHubStaysWithTheDeck) {
    // Makes sure there are pages at all, since front() and back() on an empty key list would be
    // undefined.
    ASSERT_FALSE(MenuGlob::get().wiki_pages.empty());
    const std::string first = MenuGlob::get().wiki_keys.front();
    const std::string second = MenuGlob::get().wiki_keys.back();
    press("toggle_select_menu");
    hub->open_decks_menu();
    settle();
    MenuGlob::get().open_wiki_to_page(first);
    settle();
    auto* wiki = dynamic_cast<WikiMenu*>(hub->wiki_menu());
    ASSERT_NE(wiki, nullptr);
    // The deck menu and the wiki are open together, so the count is 2 and each cancel has to take
    // off just the top one.
    EXPECT_EQ(hub->open_menu_count, 2);
    EXPECT_EQ(wiki->current_page(), MenuGlob::get().wiki_pages.at(first)->title);
    MenuGlob::get().open_wiki_to_page(second);
    settle();
    // The pointer is the same as before: asking for another page reuses the open wiki instead of
    // stacking a second one over it.
    EXPECT_EQ(hub->wiki_menu(), wiki) << "an open wiki turns to the page";
    EXPECT_EQ(wiki->current_page(), MenuGlob::get().wiki_pages.at(second)->title);

    press("ui_cancel");
    settle();
    EXPECT_EQ(hub->wiki_menu(), nullptr);
    ASSERT_NE(hub->deck_menu(), nullptr);
    EXPECT_TRUE(hub->deck_menu()->is_open());
    EXPECT_TRUE(hub->is_visible());
    press("ui_cancel");
    settle();
    EXPECT_EQ(hub->open_menu_count, 0);
    EXPECT_TRUE(hub->is_visible()) << "the last menu was the hub's own";

    // Opened from outside as the only menu, its close also closes the hub.
    MenuGlob::get().open_wiki_to_page(first);
    settle();
    press("ui_cancel");
    settle();
    // The hub was still visible when the wiki opened, so it is the wiki's close that shuts it.
    // Earlier the wiki lay over the deck menu, and closing it left both the deck and the hub in
    // place.
    EXPECT_FALSE(hub->is_visible());
}

TEST_F(SelectMenuTest, TheShowSelectButtonOpensAndClosesTheHubByThePointer) {
    step_frames(2);
    NinePatchButton& button = *main->menu_system->show_select_button;
    // The caption reads upright at both ends of the button's half turn.
    auto caption_turn = [&] { return button.get_rotation() + button.text_label()->get_rotation(); };
    click(button);
    EXPECT_TRUE(hub->is_visible());
    settle();
    // The button has turned by pi and the caption by the opposite angle, so their sum is 0 and the
    // text is not upside down. The small tolerance allows for rounding in the animation.
    EXPECT_NEAR(button.get_rotation(), std::numbers::pi, 1e-9);
    EXPECT_NEAR(caption_turn(), 0.0, 1e-9);
    // Index 2 is the button that opens the chief menu, as the cast below confirms. The click also
    // shows that the hub's buttons can be reached by the pointer while the hub is open.
    click(*hub->menu_buttons()[2]);
    settle();
    auto* chief = dynamic_cast<ChiefMenu*>(hub->chief_menu());
    ASSERT_NE(chief, nullptr);
    EXPECT_EQ(focused(), static_cast<eng::Control*>(chief->close_button()))
        << "the chief menu's close button takes the focus";
    click(*chief->close_button());
    // The close has to be over before the next click on the hub's own button, so that it toggles
    // the hub with no submenu left.
    step_seconds(1.0);
    EXPECT_EQ(hub->chief_menu(), nullptr);
    click(button);
    EXPECT_FALSE(hub->is_visible());
    settle();
    EXPECT_NEAR(button.get_rotation(), 0.0, 1e-9);
    EXPECT_NEAR(caption_turn(), 0.0, 1e-9);
}

// Covers the two ways into a skill's description. Opened through MenuGlob, the description is the
// reason the menu is there, so closing it closes the menu too. Opened from the hub, the skill menu
// remains.
TEST_F(SelectMenuTest, ASkillOpenedFromOutsideShowsItsDescriptionAndClosesWithIt) {
    const std::string skill = "pierce";
    // The 3 is the level to describe, and it must arrive in the description box as its level
    // override.
    MenuGlob::get().open_skill_menu_to(SkillGlob::BaseSkillIndex, skill, 3);
    settle();
    EXPECT_FALSE(hub->is_visible()) << "it opens alone";
    auto* menu = dynamic_cast<SkillMenu*>(hub->skill_menu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->active_library_index, SkillGlob::BaseSkillIndex);
    ASSERT_NE(menu->description_popup(), nullptr) << "an unseen skill opens too";
    EXPECT_EQ(menu->description_popup()->description_box()->level_override, 3);
    // Opening the description is what marks the skill as seen, even when it was unseen before.
    EXPECT_TRUE(SkillGlob::get().is_seen(SkillGlob::BaseSkillIndex, skill));
    EXPECT_TRUE(inside(menu->description_popup()));

    // Differs from the first request in library, skill and level. The menu is already open, so the
    // request is dropped and the library stays the base one.
    MenuGlob::get().open_skill_menu_to(0, "", -1);
    EXPECT_EQ(menu->active_library_index, SkillGlob::BaseSkillIndex) << "asking again changes nothing";

    press("ui_cancel");
    settle();
    EXPECT_EQ(hub->skill_menu(), nullptr) << "closing the description closes the menu";
    EXPECT_FALSE(ModalPopup::any_open());
    EXPECT_FALSE(hub->is_visible());

    // From the hub, the description closes alone.
    press("toggle_select_menu");
    hub->open_skill_menu(SkillGlob::BaseSkillIndex, skill);
    settle();
    menu = dynamic_cast<SkillMenu*>(hub->skill_menu());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->description_popup(), nullptr);
    press("ui_cancel");
    settle();
    // The menu is the same object as before the cancel, not a newly opened one, and just its
    // description popup is gone.
    EXPECT_EQ(hub->skill_menu(), menu);
    EXPECT_EQ(menu->description_popup(), nullptr);
}

TEST_F(SelectMenuTest, TheSkillMenuHidesUnseenSkillsAndFadesBetweenLibraries) {
    // Forgets all seen skills, so the count starts at 0 and each icon in the grid must be the dark
    // kind, whatever the new game had already shown.
    SkillGlob::get().set_seen_skills({});
    press("toggle_select_menu");
    // No skill is named here, so the menu opens on the library itself with no description over it.
    hub->open_skill_menu(SkillGlob::MonsterSkillIndex);
    settle();
    auto* menu = dynamic_cast<SkillMenu*>(hub->skill_menu());
    ASSERT_NE(menu, nullptr);
    const size_t count =
        SkillGlob::get().get_skill_library_for(SkillGlob::MonsterSkillIndex)->skill_defs.size();
    EXPECT_EQ(menu->seen_count_label()->get_text(), "0 / " + std::to_string(count) + " seen");
    EXPECT_EQ(menu->library_name_label()->get_text(), "Monster Skills");
    for (eng::Node* child : menu->skill_grid()->get_children()) {
        auto* icon = dynamic_cast<FramedSkill*>(child);
        ASSERT_NE(icon, nullptr);
        // An unseen skill gives away neither its name nor its description: the icon cannot be
        // pressed and carries the placeholder name.
        EXPECT_FALSE(icon->is_pressable);
        EXPECT_EQ(icon->name_label()->get_text(), SkillMenu::UnseenName);
    }
    EXPECT_FALSE(SkillGlob::get().is_seen(
        SkillGlob::MonsterSkillIndex,
        SkillGlob::get().get_skill_library_for(SkillGlob::MonsterSkillIndex)->skill_defs.front()->skill_name))
        << "showing a dark icon marks nothing seen";

    // Bandit is the first button; Brute pressed during the fade is ignored.
    menu->library_buttons()[0]->press();
    // The fade starts within press(), with no frame stepped. The press on the second button
    // therefore falls inside it and is dropped, not queued: after half a second the first library
    // is still the active one.
    EXPECT_TRUE(menu->is_tweening());
    menu->library_buttons()[1]->press();
    step_seconds(0.5);
    EXPECT_EQ(menu->active_library_index, 0);
    EXPECT_EQ(menu->library_name_label()->get_text(), "Bandit Skills");
    // Choosing the library already shown starts no fade, so the next button can be pressed right
    // away and is not ignored.
    menu->library_buttons()[0]->press();
    EXPECT_FALSE(menu->is_tweening()) << "the library shown already does not fade";
    menu->library_buttons()[1]->press();
    step_seconds(0.5);
    EXPECT_EQ(menu->library_name_label()->get_text(), "Brute Skills");
}

// Follows the deck menu from its opening state, where the first hero and the party tab are chosen,
// to the description of one of that hero's skills.
TEST_F(SelectMenuTest, TheDeckMenuShowsTheChosenHerosSkillsAndTheirDescriptions) {
    press("toggle_select_menu");
    hub->open_decks_menu();
    settle();
    auto* deck = dynamic_cast<DeckMenu*>(hub->deck_menu());
    ASSERT_NE(deck, nullptr);
    std::vector<eng::Node*> rows = deck->hero_buttons()->get_children();
    ASSERT_EQ(rows.size(), PartyGlob::get().get_active_loadout_hero_roots().size());
    auto* first = dynamic_cast<DeckMenuHeroButton*>(rows.front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(deck->active_hero_button(), first);
    EXPECT_TRUE(first->indicator()->get_is_active());
    EXPECT_TRUE(deck->party_indicator()->get_is_active());
    EXPECT_FALSE(deck->commander_indicator()->get_is_active());
    EXPECT_FALSE(deck->base_skill_holder()->get_children().empty()) << "a hero has base skills";
    // The hero buttons act as a choice, not as switches, so pressing the chosen one again must not
    // turn its indicator off.
    first->button()->press();
    step_frames(1);
    EXPECT_TRUE(first->indicator()->get_is_active()) << "pressed again, it stays lit";

    auto* icon = dynamic_cast<FramedSkill*>(deck->base_skill_holder()->get_children().front());
    ASSERT_NE(icon, nullptr);
    // Being shown in the deck menu is enough for a skill to count as seen, unlike the dark icons
    // of the skill menu.
    EXPECT_TRUE(SkillGlob::get().is_seen(icon->get_skill()->library_id, icon->get_skill()->skill_name));
    // Emits the signal directly, so the check does not depend on where the icon lies on the
    // screen.
    icon->pressed.emit();
    step_frames(1);
    EXPECT_TRUE(deck->description_panel()->is_visible());
    // The description takes the place of the page, so the two are not visible together.
    EXPECT_FALSE(deck->page_rect()->is_visible());
    SkillDescriptionBox* box = deck->description();
    ASSERT_NE(box, nullptr);

    // Going through both tabs and asking for the same skill again must replace the first
    // description. The frame before the count lets a description queued for deletion leave the
    // holder, so exactly 1 child may remain.
    deck->show_commander_tab();
    deck->show_party_tab();
    deck->skill_pressed(icon->get_skill());
    step_frames(1);
    EXPECT_EQ(deck->description_panel()->get_node_or_null("DescriptionHolder")->get_children().size(), 1u)
        << "only the new description is shown";
}

TEST_F(SelectMenuTest, TheChiefPageShowsFiveCardsAPageFilteredByRarity) {
    ChiefSystem& chief = *main->chief_system;
    const SkillLibrary* library = SkillGlob::get().get_skill_library_for(SkillGlob::ChiefSkillIndex);
    ASSERT_NE(library, nullptr);
    ASSERT_FALSE(library->skill_defs.empty());
    // With the deck, discard and exhaust piles all empty, the page takes its cards from the saved
    // loadout, which lets the test choose exactly what is shown.
    chief.deck.clear();
    chief.discard.clear();
    chief.exhaust.clear();
    // Eleven cards of one rarity, from the saved loadout since every pile is empty.
    const std::string common = [&] {
        for (const SkillDefPtr& def : library->skill_defs)
            if (ChiefCard::rarity_of(def) == ChiefCard::Rarity::COMMON) return def->skill_name;
        // Returned when the library has no common skill; the assertion below then stops the test
        // before the loadout is filled with an empty name.
        return std::string();
    }();
    ASSERT_FALSE(common.empty());
    // Eleven cards at five a page make three pages of 5, 5 and 1, so both a full page and a partly
    // filled last page are covered.
    chief.save_loadout.assign(11, common);

    press("toggle_select_menu");
    hub->open_decks_menu();
    settle();
    auto* deck = dynamic_cast<DeckMenu*>(hub->deck_menu());
    ASSERT_NE(deck, nullptr);
    deck->show_commander_tab();
    DeckChiefPage& page = *deck->chief_page();
    auto shown = [&] {
        // The cards of the last page may still be children until the frame ends, so the count is
        // taken after a frame. The label and the count are returned as a pair and compared
        // together.
        step_frames(1);
        return std::make_pair(page.index_label()->get_text(), page.card_hbox()->get_children().size());
    };
    EXPECT_EQ(shown(), std::make_pair(std::string("1/3"), size_t{5}));
    EXPECT_TRUE(page.prev_button()->is_disabled());
    page.next_button()->press();
    EXPECT_EQ(shown(), std::make_pair(std::string("2/3"), size_t{5}));
    page.next_button()->press();
    EXPECT_EQ(shown(), std::make_pair(std::string("3/3"), size_t{1}));
    EXPECT_TRUE(page.next_button()->is_disabled());

    // Each of the eleven cards is common, so switching off that one rarity leaves none: no cards,
    // an empty page label and both page buttons disabled.
    page.rarity_check(0)->set_pressed(false);
    EXPECT_FALSE(page.all_check()->is_pressed()) << "one rarity off turns All off";
    EXPECT_EQ(shown(), std::make_pair(std::string(""), size_t{0}));
    EXPECT_TRUE(page.prev_button()->is_disabled());
    EXPECT_TRUE(page.next_button()->is_disabled());
    page.rarity_check(0)->set_pressed(true);
    EXPECT_TRUE(page.all_check()->is_pressed());
    // The filter was switched off while the third page was shown, so "1/3" proves that filtering
    // goes back to the start instead of keeping the old page.
    EXPECT_EQ(shown(), std::make_pair(std::string("1/3"), size_t{5})) << "back on the first page";
    // The All box drives the single rarities both ways: off clears them, and on sets them again,
    // so the card counts below start from a full filter.
    page.all_check()->set_pressed(false);
    EXPECT_FALSE(page.rarity_check(2)->is_pressed());
    page.all_check()->set_pressed(true);

    const size_t held = page.own_card_count();
    EXPECT_EQ(held, 11u);
    // Four presses are an even number, so the view is the loadout again and its count must still
    // be 11. No frame is stepped between them, so cards of an earlier view must not be counted
    // while they wait to be freed.
    for (int i = 0; i < 4; ++i) page.library_button()->press();
    EXPECT_EQ(page.own_card_count(), held) << "switching views does not pile up cards";
    // The fifth press ends on the library view, where the button's caption offers the way back to
    // the loadout.
    page.library_button()->press();
    EXPECT_EQ(page.library_button()->get_button_text(), DeckChiefPage::ShowLoadoutCaption);
    // This counts the cards of the whole view and not the five at most on a page, so it must equal
    // the size of the library.
    EXPECT_EQ(page.own_card_count(), library->skill_defs.size());
}

}  // namespace
}  // namespace quib::main_test
