// The second hero of a new game waits dormant in the cell until the led hero talks to it, then
// follows as the last of the party.
#include <gtest/gtest.h>

#include "engine/ai/behavior_tree_state.h"
#include "engine/input/input.h"
#include "main/party/active_hero_driver.h"
#include "main/party/hero_map_hsm.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/party/party_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/unlock_hero_map_node.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

TEST_F(MainTest, TheSecondHeroWaitsInTheCellAndFollowsOnceTalkedTo) {
    // A failed ASSERT inside this helper ends only the helper, not the test, so the null check on
    // the map below is what stops the test when no game came up.
    start_new_game_in_the_cell("Cellmates");
    Main& m = *main;
    Map* cell = ZoneGlob::get().get_map();
    ASSERT_NE(cell, nullptr);
    auto* waiting = dynamic_cast<UnlockHeroMapNode*>(cell->get_node_or_null("WaitingHero"));
    ASSERT_NE(waiting, nullptr);
    UnitRoot* pending = waiting->pending_unit.get();
    ASSERT_NE(pending, nullptr) << "the pending hero stands at the node";
    EXPECT_EQ(pending->unit_data->id, 2);
    auto* machine = pending->get_node_as<HeroMapHSM>(HeroMapHSM::NodeName);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->get_active_state(), machine->dormant_state);
    // The waiting hero is already a unit on the map, yet the loadout must not count it until it is
    // unlocked.
    EXPECT_EQ(PartyGlob::get().get_active_loadout_hero_roots().size(), 1u);

    // The led hero is kept from before the unlock, so the walk at the end moves the same unit
    // whatever joins the party.
    UnitRoot* led = PartyGlob::get().get_active_hero_root();
    waiting->unlock();
    step_frames(3);

    PartySystem& party = *m.party_system;
    EXPECT_EQ(party.available_heroes, (std::vector<int>{1, 2}));
    EXPECT_EQ(party.loadout, (std::vector<int>{1, 2}));
    EXPECT_EQ(party.pending_hero_id, 0);
    // This compares pointers: the very unit that stood at the node joins the party, not a new one
    // made for the same id.
    EXPECT_EQ(PartyGlob::get().get_active_loadout_hero_roots().back(), pending) << "the last follower";
    EXPECT_EQ(machine->get_active_state(), machine->inactive_hero_state);
    ActiveHeroDriver* driver = PartyGlob::get().get_active_hero_driver();
    ASSERT_NE(driver, nullptr);
    EXPECT_NE(driver->get_formation_node(pending), nullptr);
    EXPECT_TRUE(ZoneGlob::get().get_current_zone_data()->has_map_entry(UnlockHeroMapNode::UnlockedEntry));

    // The led hero walks off and the newcomer keeps up.
    led->get_unit_body()->set_global_position({650, 250});
    step_seconds(4.0);
    // The slot is asked for after the 240 steps, so the distance is taken to where the follower
    // belongs now, not to where it belonged when the led hero jumped.
    EXPECT_LT(pending->get_global_position().distance_to(driver->get_formation_position(pending)), 70.0);
}

}  // namespace
}  // namespace quib::main_test
