// How a new game reaches its first screens: the chief select before the cell, then the cell's
// training door to the tutorial, all by the player's keys through the real root scene.
#include <gtest/gtest.h>

#include "main/chief/chief_glob.h"
#include "main/chief/chief_select/chief_select_menu.h"
#include "main/chief/chief_system.h"
#include "main/party/party_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_exits.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

class WayInTest : public MainTest {
protected:
    void confirm_new_party() {
        write_slot(2, "Newcomer", false);
        Main& m = start();
        m.save_system->save_slot_selection(2);
        m.rng_system->seed_from_name("Newcomer");
        m.first_child_of<PartySelect>()->confirm(two_starting_heroes());
        step_frames(3);
    }
    ChiefSelectMenu* chief_menu() {
        return tree->get_root()->find_descendant<ChiefSelectMenu>(
            [](const ChiefSelectMenu&) { return true; });
    }
    ZoneSystem& zones() { return *ZoneGlob::get().system(); }
};

TEST_F(WayInTest, ANewGameChoosesItsChiefByKeysAndWakesInTheCell) {
    confirm_new_party();
    ChiefSelectMenu* menu = chief_menu();
    ASSERT_NE(menu, nullptr) << "the prison's first arrival asks for a chief";
    EXPECT_EQ(ZoneGlob::get().get_map(), nullptr) << "no map under the menu";
    EXPECT_EQ(menu->selected_chief(), ChiefGlob::ChiefType::GHOSTLY_GAMBLER);

    // The focus starts on the deck's first card; the proceed button is reached by moving down.
    for (int i = 0; i < 6 && focused() != menu->proceed_button(); ++i) press("ui_down");
    ASSERT_EQ(focused(), menu->proceed_button());
    press("ui_accept");
    step_seconds(2.0);

    EXPECT_EQ(chief_menu(), nullptr);
    Map* cell = ZoneGlob::get().get_map();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->get_map_name(), "imperium_cell");
    EXPECT_EQ(zones().last_map, "chief_menu");
    EXPECT_TRUE(zones().menu_info.empty());
    EXPECT_EQ(ChiefGlob::get().system()->chief_type, ChiefGlob::ChiefType::GHOSTLY_GAMBLER);

    // A later entry of the prison from another zone does not ask again.
    ZoneGlob::get().request_map_change("tutorial", Zone::DEBUG_ZONE);
    step_seconds(2.0);
    ZoneGlob::get().request_map_change("imperium_cell", Zone::IMPERIUM_PRISON);
    step_seconds(2.0);
    EXPECT_EQ(chief_menu(), nullptr);
    ASSERT_NE(ZoneGlob::get().get_map(), nullptr);
    EXPECT_EQ(ZoneGlob::get().get_map()->get_map_name(), "imperium_cell");
}

TEST_F(WayInTest, TheCellsTrainingDoorLeadsToTheTutorialAndTheLessonBringsThePartyBack) {
    confirm_new_party();
    proceed_past_chief_select();
    step_frames(10);
    Map* cell = ZoneGlob::get().get_map();
    ASSERT_NE(cell, nullptr);
    auto* door = dynamic_cast<MapExitOnOffArea*>(cell->get_node_or_null("ExitToTutorial"));
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->auto_trigger) << "walking past does not start the lesson";

    UnitRoot* led = PartyGlob::get().get_active_hero_root();
    led->get_unit_body()->set_global_position(door->get_global_position());
    step_seconds(1.0);
    ASSERT_EQ(ZoneGlob::get().get_map(), cell) << "standing in the doorway is not using it";
    press("interact");
    step_seconds(2.5);
    Map* tutorial = ZoneGlob::get().get_map();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->get_map_name(), "tutorial");
    EXPECT_EQ(zones().current_zone, Zone::DEBUG_ZONE);

    // The lesson's end sends the party back into the hall by the door it used.
    ZoneGlob::get().request_map_change("imperium_cell", Zone::IMPERIUM_PRISON);
    step_seconds(2.5);
    ASSERT_NE(ZoneGlob::get().get_map(), nullptr);
    EXPECT_EQ(ZoneGlob::get().get_map()->get_map_name(), "imperium_cell");
    led = PartyGlob::get().get_active_hero_root();
    ASSERT_NE(led, nullptr);
    EXPECT_LT(led->get_unit_body()->get_global_position().distance_to(eng::Vector2(110, 300)), 120.0)
        << "the party stands by the training door";
}

}  // namespace
}  // namespace quib::main_test
