// The led hero's formation driver: where each follower's target stands, how it turns, squeezes,
// breathes and stays on the leader's ground.
#include <gtest/gtest.h>

#include <cmath>

#include "main/party/party_system.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/party/field_party.h"

namespace quib::test {
namespace {

using Job = JobGlob::Job;

// Each axis is checked by itself, so x and y may both be off by the full tolerance.
void expect_near(eng::Vector2 actual, eng::Vector2 expected, double tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The leader is not counted: offsets[i] belongs to units[i + 1].
struct SlotCase {
    size_t followers;
    std::vector<eng::Vector2> offsets;
};

class FollowerSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(FollowerSlots, EachFollowerHasItsPlaceBehindARestingLeader) {
    const SlotCase& c = GetParam();
    std::vector<Job> jobs{Job::BANDIT, Job::BRUTE, Job::JESTER, Job::MONK};
    // Cuts the list to the leader plus the wanted followers. Four jobs are listed, so a case can
    // have at most three followers before resize would add jobs that were not chosen.
    jobs.resize(c.followers + 1);
    FieldParty party(jobs);
    std::vector<UnitRoot*> units = party.units();
    ASSERT_EQ(units.size(), c.followers + 1);
    ASSERT_EQ(party.led(), units[0]);
    ASSERT_NE(party.driver(), nullptr);
    // The driver must keep its followers in loadout order, since the offsets below are matched by
    // position.
    EXPECT_EQ(party.driver()->get_followers(), std::vector<UnitRoot*>(units.begin() + 1, units.end()));
    for (size_t i = 0; i < c.followers; ++i) {
        UnitRoot* follower = units[i + 1];
        expect_near(party.driver()->get_base_offset(follower), c.offsets[i], 0.01);
        // The target is the offset plus the wobble while the leader stands.
        expect_near(party.target_from_leader(follower), c.offsets[i] + party.breath(follower), 0.01);
        expect_near(party.driver()->get_formation_position(follower) -
                        party.led()->get_unit_body()->get_global_position(),
                    c.offsets[i], 0.01, "the undeformed place");
    }
}

// A lone follower stands 75 straight behind. Two or more stand evenly on a circle of radius 125
// round (-150, 0), starting at 90 degrees. With three, the second is at 210 degrees: x = -150 -
// 108.25 = -258.25 and y = -62.5.
INSTANTIATE_TEST_SUITE_P(Formation, FollowerSlots,
                         ::testing::Values(SlotCase{1, {{-75, 0}}}, SlotCase{2, {{-150, 125}, {-150, -125}}},
                                           SlotCase{3, {{-150, 125}, {-258.25, -62.5}, {-41.75, -62.5}}}),
                         [](const auto& info) { return std::to_string(info.param.followers) + "Followers"; });

TEST(Formation, FourFollowersStandRoundTheCircleAndNoneLeavesNoSlots) {
    const std::vector<eng::Vector2> four = ActiveHeroDriver::offsets_for(4);
    // Four places are 90 degrees apart on the same circle, so the second, at 180 degrees, is at
    // -150 - 125 = -275.
    const std::vector<eng::Vector2> expected{{-150, 125}, {-275, 0}, {-150, -125}, {-25, 0}};
    ASSERT_EQ(four.size(), 4u);
    for (size_t i = 0; i < 4; ++i) expect_near(four[i], expected[i], 1e-9);
    FieldParty alone({Job::MONK});
    // A hero alone still gets a driver and a formation root, just with no places under it.
    ASSERT_NE(alone.driver(), nullptr);
    EXPECT_TRUE(alone.driver()->get_followers().empty());
    EXPECT_EQ(alone.driver()->get_formation_root_node()->get_child_count(), 0u);
}

TEST(Formation, AtFullSpeedTheTargetsSqueezeIntoAConga) {
    FieldParty party({Job::BANDIT, Job::BRUTE, Job::JESTER});
    UnitRoot* first = party.units()[1];
    UnitBody* body = party.led()->get_unit_body();
    for (int i = 0; i < 60; ++i) {
        // The movement is set again before each step, so the leader keeps running whatever a step
        // does to the vector.
        body->movement_vector = {1, 0};
        party.step();
    }
    EXPECT_NEAR(party.driver()->speed_ratio, 0.85, 0.03) << "a second from rest, speeding up to full";
    for (int i = 0; i < 240; ++i) {
        body->movement_vector = {1, 0};
        party.step();
    }
    // At full ratio the place moves 50 further back and keeps a fifth of its sideways distance:
    // (-150, 125) becomes (-200, 25). The first check uses the measured ratio and can be tight,
    // while the second takes the ratio as 1 and needs more room.
    const double s = party.driver()->speed_ratio;
    ASSERT_GT(s, 0.999);
    expect_near(party.target_from_leader(first),
                eng::Vector2(-150 - s * 50, 125 * (1 - s * 0.8)) + party.breath(first), 0.05);
    expect_near(party.target_from_leader(first) - party.breath(first), {-200, 25}, 0.1);
}

TEST(Formation, ALeaderFacingUpKeepsItsLoneFollowerBelowIt) {
    FieldParty party({Job::RANGER, Job::REAPER});
    UnitRoot* follower = party.units()[1];
    party.led()->get_skeleton()->request_facing_update(UnitFacing::UP);
    party.step();
    // Behind a leader facing right is (-75, 0). Turned to face up, with y growing downward, that
    // becomes (0, 75). The breath is taken off first because it turns with the leader too.
    expect_near(party.target_from_leader(follower) - party.breath(follower), {0, 75}, 0.01);
}

TEST(Formation, EveryTargetBreathesWithinFourPixelsOnItsOwnPhase) {
    FieldParty party({Job::BANDIT, Job::BRUTE, Job::JESTER});
    std::vector<UnitRoot*> units = party.units();
    EXPECT_NE(party.driver()->get_breath_phase(units[1]), party.driver()->get_breath_phase(units[2]));
    double widest = 0.0;
    for (int i = 0; i < 300; ++i) {
        party.step();
        for (size_t f = 1; f < 3; ++f) {
            // The leader rests and faces right, so the base offset needs no turning or squeezing
            // and what is left over is the wobble alone.
            const eng::Vector2 wobble =
                party.target_from_leader(units[f]) - party.driver()->get_base_offset(units[f]);
            EXPECT_LE(std::abs(wobble.x), 4.0 + 1e-9);
            EXPECT_LE(std::abs(wobble.y), 4.0 + 1e-9);
            widest = std::max(widest, std::abs(wobble.x));
        }
    }
    // The limits above would also hold for a target that never moved, so the widest swing must
    // come close to the full 4.
    EXPECT_GT(widest, 3.0) << "five seconds cover a whole breath";
}

TEST(Formation, ATargetOnOtherGroundIsPulledBackTowardTheLeader) {
    FieldParty party({Job::MONK, Job::BRUTE});
    // The leader's room ends 50 px behind it; the lone target would stand 75 px behind, next door.
    party.add_ground({{350, 0}, {800, 0}, {800, 500}, {350, 500}});
    // The second region shares the edge x = 350 with the first. The target's usual place at 400 -
    // 75 = 325 is therefore walkable, but it belongs to another region than the leader's.
    party.add_ground({{0, 0}, {350, 0}, {350, 500}, {0, 500}});
    party.led()->get_unit_body()->set_global_position({400, 250});
    // The ground was added after the constructor's step, so the map and the driver get two steps
    // to take it in.
    party.step(2);
    UnitRoot* follower = party.units()[1];
    const eng::Vector2 target = party.driver()->get_formation_node(follower)->get_global_position();
    // The leader may drift a hair between its step and the driver's, so the edge is met within a pixel.
    EXPECT_GE(target.x, 349.5) << "kept on the leader's ground";
    // The way from leader to target is about 75 px, so 1/256 of it is some 0.3 px. That leaves the
    // upper limit room for the leader's drift.
    EXPECT_LT(target.x, 351.0) << "within 1/256 of the way to the edge";

    // Inside the leader's ground the clamp never moves it.
    party.led()->get_unit_body()->set_global_position({600, 250});
    // The target now belongs at 600 - 75 = 525, well inside the room that starts at 350, so the
    // plain offset must come back.
    party.step(2);
    expect_near(party.target_from_leader(follower) - party.breath(follower), {-75, 0}, 0.01);
}

TEST(Formation, AJoiningHeroTakesTheLastPlaceAndTheFirstFollowerKeepsItsBreath) {
    FieldParty party({Job::BANDIT, Job::MONK});
    UnitRoot* first = party.units()[1];
    const eng::Vector2 phase = party.driver()->get_breath_phase(first);
    expect_near(party.driver()->get_base_offset(first), {-75, 0}, 1e-9);
    auto data = UnitDataFactory::hero(static_cast<int>(Job::JESTER), 0, 3, UnitStatArchetype::TRICKSTER);
    party.world.party->unlock_new_hero(data);
    UnitRoot* joined = party.world.party->spawn_hero_to_map(data->id, {300, 300});
    party.map->add_unit_to_map(joined);
    // The new hero is unlocked, spawned and added to the map before the rebuild, so the driver can
    // count it as a follower.
    party.driver()->rebuild_formation();
    // Going from one follower to two changes the layout from the lone place to the circle, so the
    // first follower's offset changes while its breathing phase must not.
    expect_near(party.driver()->get_base_offset(first), {-150, 125}, 1e-9);
    expect_near(party.driver()->get_base_offset(joined), {-150, -125}, 1e-9);
    EXPECT_EQ(party.driver()->get_breath_phase(first), phase);
    EXPECT_EQ(party.driver()->get_formation_root_node()->get_child_count(), 2u);
}

TEST(Formation, TheMapSpacesHearWhenTheLedHeroComesAndGoes) {
    FieldParty party({Job::BANDIT});
    auto* hall = party.map->create_child<MapSpace>();
    auto* cell = party.map->create_child<MapSpace>();
    std::vector<std::string> heard;
    eng::Object listener;
    hall->became_active_hero_space.connect(&listener, [&] { heard.push_back("hall+"); });
    hall->lost_active_hero_space.connect(&listener, [&] { heard.push_back("hall-"); });
    cell->became_active_hero_space.connect(&listener, [&] { heard.push_back("cell+"); });
    // The tracker is called directly, so no body has to move through the two spaces.
    UnitMapSpaceTracker* tracker = party.led()->get_map_space_tracker();
    tracker->map_space_entered(hall);
    // The cell is entered with no exit from the hall. The hall must still hear that it lost the
    // led hero, and must hear it before the cell hears of its gain.
    tracker->map_space_entered(cell);
    EXPECT_EQ(heard, (std::vector<std::string>{"hall+", "hall-", "cell+"}));
}

}  // namespace
}  // namespace quib::test
