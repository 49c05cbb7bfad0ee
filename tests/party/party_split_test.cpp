// The party split record: groups per route, the group on the map, completed routes and the rejoin.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/files.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

using Ids = std::vector<int>;

// The world is declared before the party reference because members are initialised in that order
// and the reference is taken from it.
class PartySplitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three units are owned and all travel; the next free id is therefore 4.
        party.loadout = {1, 2, 3};
        party.available_heroes = {1, 2, 3};
        party.next_unit_id = 4;
    }
    // The party file as written, read back into a fresh roster.
    PartySavedFields saved() {
        // Nothing is written here, so the call under test must have saved already. The live fields
        // are copied, wiped, loaded from the file, and put back at the end. The cast restores only
        // the saved part of the party, so a test can go on as if nothing had been read.
        PartySavedFields now = party;
        party.reset_saved_fields();
        party.load_from_save();
        PartySavedFields read = party;
        static_cast<PartySavedFields&>(party) = now;
        return read;
    }

    ServiceWorld world;
    PartySystem& party = *world.party;
};

TEST_F(PartySplitTest, ASplitTravelsRouteByRouteAndComesBackTogether) {
    ASSERT_TRUE(party.begin_split({{3, 1}, {2}}, 0));
    EXPECT_TRUE(PartyGlob::get().is_split());
    EXPECT_EQ(party.loadout, (Ids{3, 1}));
    // The first unit of the group leads, here 3 and not the lowest id.
    EXPECT_EQ(party.active_unit_id, 3);
    PartySavedFields file = saved();
    EXPECT_TRUE(file.split_active);
    EXPECT_EQ(file.split_assignments, (std::vector<Ids>{{3, 1}, {2}}));
    EXPECT_EQ(file.split_active_route, 0);
    EXPECT_EQ(file.split_route_completed, (std::vector<bool>{false, false}));

    party.swap_to_route(1);
    EXPECT_EQ(party.loadout, Ids{2});
    EXPECT_EQ(party.active_unit_id, 2);
    // Route 0 is marked while route 1 is on the map, so completion does not depend on the active
    // route.
    party.mark_route_completed(0);
    EXPECT_EQ(saved().split_route_completed, (std::vector<bool>{true, false}));

    party.end_split();
    // The groups are joined in route order: {3, 1} and {2} give {3, 1, 2}, not the order from
    // before the split.
    EXPECT_EQ(party.loadout, (Ids{3, 1, 2}));
    EXPECT_EQ(party.active_unit_id, 2) << "the led unit stays";
    file = saved();
    EXPECT_FALSE(file.split_active);
    EXPECT_TRUE(file.split_assignments.empty());
    EXPECT_EQ(file.split_active_route, 0);
    EXPECT_TRUE(file.split_route_completed.empty());
}

TEST_F(PartySplitTest, AUnitThatJoinsDuringTheSplitTravelsWithItsGroupAndStaysAfterTheRejoin) {
    party.begin_split({{3, 1}, {2}}, 0);
    party.add_to_loadout(4);  // hired on route A
    party.swap_to_route(1);
    // Joining changes only the loadout; leaving the route stores that loadout as the group, which
    // turns {3, 1} into {3, 1, 4}.
    EXPECT_EQ(party.split_assignments[0], (Ids{3, 1, 4})) << "it waits with route A's group";
    party.add_to_loadout(5);  // hired on route B
    // Route B was never swapped out, so unit 5 is still only in the live loadout, and the rejoin
    // has to take it from there.
    party.end_split();
    EXPECT_EQ(party.loadout, (Ids{3, 1, 4, 2, 5}));
}

TEST_F(PartySplitTest, ASplitWithNobodyOnTheMapIsRefused) {
    // Route 0 would be on the map first, but its group is empty. The refusal must leave the
    // loadout untouched.
    EXPECT_FALSE(party.begin_split({{}, {1, 2, 3}}, 0));
    EXPECT_FALSE(party.is_split());
    EXPECT_EQ(party.loadout, (Ids{1, 2, 3}));
}

}  // namespace
}  // namespace quib::test
