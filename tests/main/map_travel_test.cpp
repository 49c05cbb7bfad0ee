/*
 * Puts the led hero straight onto an exit of the prison cell and steps the real game until the map
 * changes, or until it is clear that it will not. The fixture's helpers look up the current map
 * and led hero on each call, so a map change leaves no old pointer in them. Arrivals are told by
 * map_live_count: one for the cell, two once the overlook is live.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/files.h"
#include "main/battle/battle_system.h"
#include "main/dialogue/dia_glob.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/party/party_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_exits.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// A new game in the prison cell, with two heroes, live on its map.
class MapTravelTest : public MainTest {
protected:
    void start_in_the_cell() {
        start_new_game_in_the_cell("Walker");
        // The chief select also raises the count, but the start helper sets it back to zero, so
        // the cell is the first map counted.
        ASSERT_EQ(map_live_count, 1);
    }
    ZoneSystem& zone() { return *main->zone_system; }
    UnitRoot* led() { return PartyGlob::get().get_active_hero_root(); }
    // Gives null when no map is live, when no node has that name, and when the node is not an
    // exit.
    MapExitOnOffArea* exit_named(const char* name) {
        Map* map = ZoneGlob::get().get_map();
        return map ? dynamic_cast<MapExitOnOffArea*>(map->get_node_or_null(name)) : nullptr;
    }
    void walk_led_hero_to(eng::Vector2 at) {
        ASSERT_NE(led(), nullptr);
        led()->get_unit_body()->set_global_position(at);
    }
    // "slot2" follows the default slot of start_new_game_in_the_cell, so the two must change
    // together. An unreadable file gives an empty string, which makes a search for the map's name
    // fail.
    std::string saved_zone_file() {
        const auto bytes = eng::read_file_bytes(eng::user_data_dir() / "slot2" / "zone.quibsave");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
};

TEST_F(MapTravelTest, WalkingIntoAnExitChangesTheMapSavesAndCarriesTheParty) {
    start_in_the_cell();
    EXPECT_EQ(zone().current_map, "imperium_cell");
    ASSERT_NE(exit_named("ExitToOverlook"), nullptr);
    const size_t party = PartyGlob::get().get_active_loadout_hero_roots().size();
    ASSERT_GE(party, 1u);

    walk_led_hero_to({780, 250});
    step_seconds(0.3);
    EXPECT_EQ(zone().current_map, "imperium_cell") << "the exit waits half a second";
    step_seconds(2.0);
    EXPECT_EQ(zone().current_map, "prison_overlook");
    EXPECT_EQ(zone().last_map, "imperium_cell");
    EXPECT_EQ(map_live_count, 2);
    Map* overlook = ZoneGlob::get().get_map();
    ASSERT_NE(overlook, nullptr);
    EXPECT_EQ(overlook->get_map_name(), "prison_overlook");
    const auto heroes = PartyGlob::get().get_active_loadout_hero_roots();
    ASSERT_EQ(heroes.size(), party) << "the whole party came along";
    // Round the spawn point for arrivals from the cell; a lone hero on the point itself.
    const double radius = heroes.size() == 1 ? 0.0 : 100.0;
    for (UnitRoot* hero : heroes) {
        EXPECT_EQ(hero->get_parent(), overlook);
        EXPECT_NEAR((hero->get_unit_body()->get_global_position() - eng::Vector2(140, 300)).length(), radius,
                    1e-6);
    }
    EXPECT_NE(saved_zone_file().find("prison_overlook"), std::string::npos) << "the change was saved";
}

TEST_F(MapTravelTest, AnExitRefusedDuringABattleStaysUsableAndGoesOnceTheBattleIsOver) {
    start_in_the_cell();
    // Only the flag is set and no fight is started, so nothing but the exit's own check can hold
    // the hero back.
    main->battle_system->is_active = true;
    walk_led_hero_to({780, 250});
    // Three times the exit's half-second wait, so a map that has not changed means a refusal and
    // not a delay.
    step_seconds(1.5);
    EXPECT_EQ(zone().current_map, "imperium_cell") << "no change while a battle runs";
    ASSERT_NE(exit_named("ExitToOverlook"), nullptr);
    // A refusal must not use up the exit. The hero is not moved again below, so the exit has to go
    // off with him already standing on it.
    EXPECT_FALSE(exit_named("ExitToOverlook")->has_fired());
    main->battle_system->is_active = false;
    // The cell's wake-up talk has begun meanwhile and holds the exits until it is read.
    read_through();
    step_seconds(2.0);
    EXPECT_EQ(zone().current_map, "prison_overlook");
    EXPECT_EQ(map_live_count, 2);
}

}  // namespace
}  // namespace quib::main_test
