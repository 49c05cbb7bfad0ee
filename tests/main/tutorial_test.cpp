// The opening tutorial through the real root scene: two dummies, the battle after a moment of
// walking, its four lesson cards in order, and the way on to the prison cell.
#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/ui/base_button.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/battle/interface/battle_interface.h"
#include "main/battle/interface/battle_team_panel.h"
#include "main/foe/foe_glob.h"
#include "main/foe/foe_system.h"
#include "main/menu/menu_system.h"
#include "main/party/party_glob.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/ui/info_boxes.h"
#include "main/ui/map_name_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/tutorial_beat_popup.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_system.h"
#include "main/zone/zones/debug_zone/tutorial/tutorial_director.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

class TutorialTest : public MainTest {
protected:
    // A new game sent from the cell to the tutorial map, as its destination exit does.
    Map* enter_tutorial() {
        start_new_game_in_the_cell("Lesson");
        ZoneGlob::get().request_map_change("tutorial", Zone::DEBUG_ZONE);
        step_seconds(2.0);
        Map* map = ZoneGlob::get().get_map();
        return map && map->get_map_name() == "tutorial" ? map : nullptr;
    }
    TutorialDirector* director() {
        return dynamic_cast<TutorialDirector*>(
            ZoneGlob::get().get_map()->get_node_or_null("TutorialDirector"));
    }
    TutorialScript* script() {
        return dynamic_cast<TutorialScript*>(ZoneGlob::get().get_map()->get_node_or_null("TutorialScript"));
    }
    TutorialBeatPopup* card() { return dynamic_cast<TutorialBeatPopup*>(director()->popup()); }
    std::string card_text() {
        TutorialBeatPopup* c = card();
        return c ? c->message_label()->get_text() : "";
    }
    void press_button(NinePatchButton* button) {
        ASSERT_NE(button, nullptr);
        button->pressed.emit();
        step_frames(2);
    }
    UnitInfo* first_hero() {
        return PartyGlob::get().get_active_loadout_hero_roots().front()->get_unit_info();
    }
};

TEST_F(TutorialTest, TheLessonRunsFromTheWalkThroughItsCardsToTheCell) {
    ASSERT_NE(enter_tutorial(), nullptr);
    ASSERT_NE(director(), nullptr);
    ASSERT_NE(script(), nullptr);
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(0).size(), 2u) << "two dummies wait";
    // The walking prompt takes the top of the screen: the map's name banner gives way to it.
    eng::Node* root = tree->get_root();
    auto prompt = [root] {
        return root->find_descendant<TopInfoBox>([](const TopInfoBox&) { return true; });
    };
    for (int i = 0; i < 180 && !prompt(); ++i) step_frames(1);
    ASSERT_NE(prompt(), nullptr);
    if (auto* banner = root->find_descendant<MapNamePopup>([](const MapNamePopup&) { return true; })) {
        EXPECT_TRUE(banner->is_leaving());
    }

    // Short walks add up: the battle waits for 1.6 s of walking, then 0.6 s more.
    walk("move_right", 0.8);
    step_seconds(1.0);
    EXPECT_FALSE(script()->battle_requested()) << "a second of walking is not enough";
    walk("move_left", 1.0);
    step_seconds(0.8);
    EXPECT_TRUE(script()->battle_requested());
    for (int i = 0; i < 240 && !BattleGlob::get().is_active(); ++i) step_frames(1);
    ASSERT_TRUE(BattleGlob::get().is_active());
    step_frames(2);
    EXPECT_EQ(card_text(), TutorialDirector::text_of(TutorialDirector::BEAT_SPEED_BAR));
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(card()->speed_bar()->is_visible());
    EXPECT_EQ(card()->show_again_button(), nullptr) << "the first card cannot be shown again";

    // A turn while the card shows, or just after it closed, is dropped.
    first_hero()->emit_turn_entered();
    EXPECT_EQ(card_text(), TutorialDirector::text_of(TutorialDirector::BEAT_SPEED_BAR));
    press_button(card()->dismiss_button());
    EXPECT_EQ(card(), nullptr);
    first_hero()->emit_turn_entered();
    EXPECT_EQ(card(), nullptr) << "still cooling down";
    step_seconds(1.1);
    first_hero()->emit_turn_entered();
    EXPECT_EQ(card_text(), TutorialDirector::text_of(TutorialDirector::BEAT_TURN));

    // Showing the turn again steps the lesson back: the next turn brings it again.
    press_button(card()->show_again_button());
    step_seconds(1.1);
    first_hero()->emit_casting_entered();
    EXPECT_EQ(card(), nullptr) << "casting is not next";
    first_hero()->emit_turn_entered();
    EXPECT_EQ(card_text(), TutorialDirector::text_of(TutorialDirector::BEAT_TURN));
    press_button(card()->dismiss_button());
    step_seconds(1.1);
    first_hero()->emit_casting_entered();
    EXPECT_EQ(card_text(), TutorialDirector::text_of(TutorialDirector::BEAT_CASTING));
    EXPECT_TRUE(card()->heat_icon()->is_visible());

    // The last card follows a second after the casting card, and RESTART replays from the speed bar.
    press_button(card()->dismiss_button());
    step_seconds(1.1);
    EXPECT_EQ(card_text(), TutorialDirector::text_of(TutorialDirector::BEAT_DAMAGE));
    EXPECT_EQ(card()->dismiss_button()->get_button_text(), "BEGIN");
    EXPECT_EQ(card()->show_again_button()->get_button_text(), "RESTART");
    press_button(card()->show_again_button());
    step_seconds(1.1);
    EXPECT_EQ(card_text(), TutorialDirector::text_of(TutorialDirector::BEAT_SPEED_BAR));
    for (const char* beat : {TutorialDirector::BEAT_TURN, TutorialDirector::BEAT_CASTING}) {
        press_button(card()->dismiss_button());
        step_seconds(1.1);
        if (std::string(beat) == TutorialDirector::BEAT_TURN)
            first_hero()->emit_turn_entered();
        else
            first_hero()->emit_casting_entered();
        EXPECT_EQ(card_text(), TutorialDirector::text_of(beat));
    }
    press_button(card()->dismiss_button());
    step_seconds(1.1);
    EXPECT_EQ(card_text(), TutorialDirector::text_of(TutorialDirector::BEAT_DAMAGE));

    // The hub's Menu button, still up in battle, leaves the party's title clear.
    BattleInterface* screen = BattleGlob::get().system()->battle_interface.get();
    ASSERT_NE(screen, nullptr);
    const eng::Rect2 title = screen->party_panel()->title_label()->get_global_rect();
    const eng::Rect2 menu = tree->get_root()
                                ->find_descendant<MenuSystem>([](const MenuSystem&) { return true; })
                                ->show_select_button->get_global_rect();
    EXPECT_FALSE(title.intersects(menu)) << "PARTY at " << title.position.x << "," << title.position.y;

    // BEGIN wins the battle and, a second later, the party goes to the cell.
    int victories = 0;
    eng::Object listener;
    BattleGlob::get().battle_victorious.connect(&listener, [&victories] { ++victories; });
    press_button(card()->dismiss_button());
    step_seconds(1.2);
    EXPECT_EQ(victories, 1);
    EXPECT_FALSE(BattleGlob::get().is_active());
    // The victory's rewards, if any, are accepted on the way.
    for (int i = 0; i < 60 && ZoneGlob::get().system()->current_map != "imperium_cell"; ++i) {
        press("ui_accept");
        step_frames(10);
    }
    step_seconds(3.0);
    ASSERT_NE(ZoneGlob::get().get_map(), nullptr);
    EXPECT_EQ(ZoneGlob::get().get_map()->get_map_name(), "imperium_cell");
    EXPECT_EQ(ZoneGlob::get().system()->current_zone, Zone::IMPERIUM_PRISON);
}

TEST_F(TutorialTest, ALostLessonRevivesTheFallenAndLeavesNoListenerBehind) {
    write_slot(2, "Lesson", false);
    Main& m = start();
    m.save_system->save_slot_selection(2);
    m.first_child_of<PartySelect>()->confirm(two_starting_heroes());
    proceed_past_chief_select();
    step_frames(10);
    const size_t in_cell = BattleGlob::get().battle_defeated.get_connection_count();
    ZoneGlob::get().request_map_change("tutorial", Zone::DEBUG_ZONE);
    step_seconds(2.0);
    ASSERT_EQ(ZoneGlob::get().get_map()->get_map_name(), "tutorial");

    UnitInfo* hero = first_hero();
    hero->set_to_dead();
    BattleGlob::get().battle_defeated.emit();
    EXPECT_FALSE(hero->is_dead);
    EXPECT_GE(hero->current_health, 1);

    ZoneGlob::get().request_map_change("imperium_cell", Zone::IMPERIUM_PRISON);
    step_seconds(3.0);
    ASSERT_EQ(ZoneGlob::get().get_map()->get_map_name(), "imperium_cell");
    EXPECT_EQ(BattleGlob::get().battle_defeated.get_connection_count(), in_cell);
}

TEST_F(TutorialTest, ABattleWithoutItsDummyEndsAsWonAndMovesOn) {
    ASSERT_NE(enter_tutorial(), nullptr);
    // The dummies gone before the battle: no lesson can run.
    for (UnitRoot* dummy : FoeGlob::get().get_active_foes_for(0)) dummy->get_unit_info()->set_to_dead();
    FoeGlob::get().system()->active_foes.clear();
    eng::LogCapture log;
    BattleGlob::get().battle_started.emit();
    step_seconds(0.2);
    EXPECT_TRUE(
        log.contains("[Tutorial] Could not resolve hero or dummy on battle_started", eng::LogLevel::WARNING));
    step_seconds(4.0);
    ASSERT_NE(ZoneGlob::get().get_map(), nullptr);
    EXPECT_EQ(ZoneGlob::get().get_map()->get_map_name(), "imperium_cell");
}

}  // namespace
}  // namespace quib::main_test
