// What the player sees around the prison cell's fights, through the real root scene: the battle
// screen's queue button clear of the team titles, bystanders out of the fighters' way and back after,
// the approach cameras leaning only near their fights, and quest news waiting out a talk.
#include <gtest/gtest.h>

#include <map>

#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/battle/interface/battle_interface.h"
#include "main/battle/interface/battle_team_panel.h"
#include "main/chief/controls/chief_controls.h"
#include "main/dialogue/dia_glob.h"
#include "main/foe/foe_glob.h"
#include "main/party/party_glob.h"
#include "main/quest/new_quest_popup/new_quest_button.h"
#include "main/quest/quest_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/zone/bonfire_map_node.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/map/map.h"
#include "main/zone/map/outpost_board.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "main/zone/zones/imperium_prison/imperium_cell_script.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

class PrisonFightViewTest : public MainTest {
protected:
    Map* new_game_past_the_wake_up_talk() {
        start_new_game_in_the_cell("Onlookers");
        Map* cell = ZoneGlob::get().get_map();
        if (!cell) return nullptr;
        await_talk(3.0);
        read_through();
        return cell;
    }
    void await_talk(double seconds) {
        for (int i = 0; i < int(seconds * 60) && !DiaGlob::get().foreground_handle(); ++i) step_frames(1);
    }
    void put_led_hero_at(eng::Vector2 at) {
        PartyGlob::get().get_active_hero_root()->get_unit_body()->set_global_position(at);
        step_frames(3);
    }
    // Opens the mess hall by the gate talk's fight answer and lets the bruiser start his fight.
    void start_the_bruiser_fight(Map& cell) {
        auto* script = dynamic_cast<ImperiumCellScript*>(cell.get_node_or_null("ImperiumCellScript"));
        ASSERT_NE(script, nullptr);
        put_led_hero_at(script->mess_hall_dialogue.get()->get_global_position());
        press("interact");
        await_talk(1.0);
        read_through();  // the first answer is the fight
        auto* bruiser = dynamic_cast<MessHallBruiser*>(cell.get_node_or_null("MessHallBruiser"));
        ASSERT_NE(bruiser, nullptr);
        put_led_hero_at(bruiser->get_global_position() + eng::Vector2(60, 0));
        await_talk(1.0);
        read_through();
        for (int i = 0; i < 300 && !BattleGlob::get().is_active(); ++i) step_frames(1);
        ASSERT_TRUE(BattleGlob::get().is_active());
    }
    static bool seen(UnitRoot& unit) { return unit.map_space_tracker.get()->is_visible_in_tree(); }
    // The foes and people of the map who live their field life there.
    static std::vector<UnitRoot*> field_units(Map& map) {
        std::vector<UnitRoot*> units;
        for (const auto& ref : map.map_units) {
            UnitRoot* unit = ref.get();
            if (unit && unit->find_descendant<UnitMapHSM>()) units.push_back(unit);
        }
        return units;
    }
};

TEST_F(PrisonFightViewTest, BystandersStepOutOfTheBruiserFightAndComeBackWhereTheyStood) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    step_frames(2);

    std::map<UnitRoot*, eng::Vector2> stood;
    int bystanders = 0;
    for (UnitRoot* unit : field_units(*cell)) {
        if (BattleGlob::get().takes_part(unit)) {
            EXPECT_TRUE(seen(*unit)) << unit->get_name() << " fights in plain view";
            continue;
        }
        ++bystanders;
        EXPECT_FALSE(seen(*unit)) << unit->get_name() << " stands aside";
        stood[unit] = unit->get_unit_body()->get_global_position();
    }
    ASSERT_GT(bystanders, 0) << "the other mess-hall fight's guards and the guard room's look on";

    step_seconds(3.0);
    BattleGlob::get().end_battle(true);
    step_frames(1);
    for (const auto& [unit, at] : stood) {
        EXPECT_TRUE(seen(*unit)) << unit->get_name() << " is back";
        EXPECT_LT(unit->get_unit_body()->get_global_position().distance_to(at), 2.0) << unit->get_name();
    }
}

TEST_F(PrisonFightViewTest, AFoeJoiningTheRunningFightStepsBackIntoView) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    auto* other = dynamic_cast<EncounterMapNode*>(cell->get_node_or_null("Encounters/DIFF_1_0"));
    ASSERT_NE(other, nullptr);
    std::vector<UnitRoot*> joining = FoeGlob::get().get_active_foes_for(other->encounter_id);
    ASSERT_FALSE(joining.empty());
    for (UnitRoot* foe : joining) ASSERT_FALSE(seen(*foe));

    BattleGlob::get().encounter_request(other->encounter_id);
    step_frames(2);
    for (UnitRoot* foe : joining) {
        EXPECT_TRUE(BattleGlob::get().takes_part(foe));
        EXPECT_TRUE(seen(*foe)) << foe->get_name() << " fights in plain view";
    }
}

TEST_F(PrisonFightViewTest, TheQueueButtonStandsClearOfBothTeamTitles) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    step_seconds(1.2);  // past the panels' slide-in

    BattleInterface* screen = BattleGlob::get().system()->battle_interface.get();
    ASSERT_NE(screen, nullptr);
    auto* controls = tree->get_root()->find_descendant<ChiefControls>();
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->queue_button()->is_visible_in_tree());
    const eng::Rect2 button = controls->queue_button()->get_global_rect();
    for (BattleTeamPanel* team : {screen->party_panel(), screen->foe_panel()}) {
        for (eng::Control* part :
             {static_cast<eng::Control*>(team), static_cast<eng::Control*>(team->heat_clock())}) {
            const eng::Rect2 covered = part->get_global_rect();
            EXPECT_FALSE(button.intersects(covered))
                << team->get_name() << "'s " << part->get_name() << " at " << covered.position.x << ","
                << covered.position.y << " size " << covered.size.x << "x" << covered.size.y;
        }
    }
    QuibTextLabel* label = controls->queue_label();
    ASSERT_GT(label->get_content_height(), 0.0);
    const double text_middle = label->get_global_position().y + label->get_content_height() / 2;
    EXPECT_NEAR(text_middle, button.get_center().y, 2.0) << "the label reads across the button's middle";
    const eng::Rect2 view = screen->get_global_rect();
    EXPECT_EQ(view.merge(button), view) << "the whole button is on screen";
}

TEST_F(PrisonFightViewTest, TheCellsApproachCamerasLeanOnlyNearTheirFights) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    std::vector<EncounterMapNode*> fights;
    for (const char* name : {"Encounters/DIFF_1_0", "Encounters/DIFF_1_1", "Encounters/DIFF_1_2"}) {
        auto* fight = dynamic_cast<EncounterMapNode*>(cell->get_node_or_null(name));
        ASSERT_NE(fight, nullptr) << name;
        ASSERT_NE(fight->get_hint_camera(), nullptr) << name;
        fights.push_back(fight);
    }
    auto* fire = dynamic_cast<eng::Node2D*>(cell->get_node_or_null("CellBonfire"));
    auto* counter = dynamic_cast<eng::Node2D*>(cell->get_node_or_null("OutpostBoard"));
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(counter, nullptr);
    const eng::Vector2 guard_room_fight = fights[2]->get_global_position();

    struct Place {
        const char* what;
        eng::Vector2 at;
        int leaning;  // the fight whose camera leans in, -1 for none
    };
    const Place places[] = {
        {"the hall, where the party wakes", {300, 250}, -1},
        {"at the guard room's fire, come from the hall", fire->get_global_position() + eng::Vector2(40, -20),
         -1},
        {"at the outpost counter", counter->get_global_position() + eng::Vector2(0, 40), -1},
        {"in the corridor down to the mess hall", {590, 470}, -1},
        {"just outside the guard room fight's trigger", guard_room_fight + eng::Vector2(160, 0), 2},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        put_led_hero_at(place.at);
        for (int i = 0; i < 3; ++i) {
            const bool leans = fights[size_t(i)]->get_hint_camera()->priority() > 0;
            EXPECT_EQ(leans, i == place.leaning)
                << fights[size_t(i)]->get_name() << " with the hero at " << place.at.x << "," << place.at.y;
        }
    }
}

TEST_F(PrisonFightViewTest, QuestNewsWaitsOutATalkAndShowsWhenItEnds) {
    start_new_game_in_the_cell("Newsreader");
    await_talk(3.0);
    ASSERT_NE(DiaGlob::get().foreground_handle(), nullptr) << "the wake-up talk holds the screen";
    QuestGlob::get().acquire_quest("prison_break");
    step_frames(2);
    auto* news = tree->get_root()->find_descendant<NewQuestButton>();
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(news->is_visible()) << "no news beside a talk box";

    read_through();
    step_frames(2);
    EXPECT_TRUE(news->is_visible()) << "the news shows once the talk is over, and stays";
    step_seconds(10.0);
    EXPECT_TRUE(news->is_visible());
}

}  // namespace
}  // namespace quib::main_test
