/*
 * Walks agents over small meshes built from boxes and checks where they stop, which signals fire
 * and how layers and other agents change their way. A test builds a NavWorld, places its walkers,
 * sets their targets and then advances time by ticks. An agent may use a region when their layer
 * bits overlap, so layer 1 can enter a region of 7 (1 + 2 + 4) but not one of 6 (2 + 4). A
 * finished walk stays finished until a different target is set or walk_again() is called.
 */
#include <gtest/gtest.h>

#include "tests/nav/nav_fixture.h"

namespace eng::test {
namespace {

// The map owns the walker, so the pointer must not outlive the NavWorld. The position is set here,
// before a test gives a target, so that the path starts from it.
Walker* walker(NavWorld& w, Vector2 at, std::string name = "Walker") {
    auto* u = w.map->create_child<Walker>();
    u->set_name(name);
    u->set_position(at);
    return u;
}

TEST(NavAgents, AnAgentWalksAroundAPillarAndFinishesOnceWithinItsDistance) {
    NavWorld w;
    // The four boxes form a ring round a hole from 100 to 200 on both axes. The straight line from
    // (50, 150) to (250, 150) runs through that hole, so the path needs at least a start, two
    // corners and an end.
    w.region({box(0, 0, 300, 100), box(0, 200, 300, 300), box(0, 100, 100, 200), box(200, 100, 300, 200)});
    Walker* u = walker(w, {50, 150});
    u->agent->set_target_desired_distance(10);
    int finished = 0, reached = 0;
    u->agent->navigation_finished.connect([&] { ++finished; });
    u->agent->target_reached.connect([&] { ++reached; });
    u->agent->set_target_position({250, 150});
    EXPECT_FALSE(u->agent->is_navigation_finished());
    EXPECT_GE(u->agent->get_current_navigation_path().size(), 4u);
    // The tick limit ends the loop even if the agent never arrives, and the checks below then
    // report it.
    for (int i = 0; i < 240 && !u->agent->is_navigation_finished(); ++i) {
        w.tick();
        Vector2 p = u->get_position();
        // Corners count as passed within the path distance (4 px), so only that much is cut.
        ASSERT_FALSE(p.x > 104 && p.x < 196 && p.y > 104 && p.y < 196) << "walked through the pillar";
    }
    EXPECT_TRUE(u->agent->is_navigation_finished());
    EXPECT_TRUE(u->agent->is_target_reached());
    EXPECT_LE(u->get_position().distance_to({250, 150}), 10.0);
    // Extra ticks after arrival would show a signal that fires again while the agent stands still.
    w.tick(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(reached, 1);
}

TEST(NavAgents, AnUnreachableTargetEndsAtTheNearestReachablePoint) {
    NavWorld w;
    w.region({box(0, 0, 100, 100)});
    Walker* u = walker(w, {50, 50});
    u->agent->set_target_position({300, 50});
    EXPECT_FALSE(u->agent->is_target_reachable());
    // The mesh ends at x = 100, so the target at x = 300 is pulled back to that edge. The walk
    // then counts as finished but not as reached.
    EXPECT_NEAR(u->agent->get_final_position().x, 100.0, 0.1);
    w.tick(120);
    EXPECT_TRUE(u->agent->is_navigation_finished());
    EXPECT_FALSE(u->agent->is_target_reached());
}

TEST(NavAgents, AnAgentReplansWhenAGateClosesOnItsWay) {
    NavWorld w;
    w.region({box(0, 0, 100, 100)}, 7, "West");
    NavigationRegion2D* gate = w.region({box(100, 40, 140, 60)}, 7, "Gate");
    w.region({box(140, 0, 240, 100)}, 7, "East");
    Walker* u = walker(w, {20, 50});
    u->agent->set_navigation_layers(1);
    u->agent->set_target_position({220, 50});
    // The agent is under way when the gate changes, so the lock has to affect a path that is
    // already planned.
    w.tick(10);
    // Going from 7 to 6 removes bit 1, the only one this agent has, and cuts the strip that joins
    // West and East.
    gate->set_navigation_layers(6);
    w.tick(200);
    EXPECT_LE(u->get_position().x, 100.5) << "stopped before the locked gate";
    gate->set_navigation_layers(7);
    // The target is moved by one pixel because setting the same point again would not restart a
    // finished walk.
    u->agent->set_target_position({221, 50});
    w.tick(200);
    EXPECT_LE(u->get_position().distance_to({221, 50}), 10.0);
}

// The agent keeps its query filter between steps: a change of its own layers must still open
// the way those layers allow, and going back must close it again.
TEST(NavAgents, AnAgentWhoseLayersChangeMidWalkTakesTheWayItsNewLayersAllow) {
    NavWorld w;
    w.region({box(0, 0, 100, 100)}, 7, "West");
    w.region({box(100, 40, 140, 60)}, 6, "FoesGate");
    w.region({box(140, 0, 240, 100)}, 7, "East");
    Walker* u = walker(w, {20, 50});
    u->agent->set_navigation_layers(1);
    u->agent->set_target_position({220, 50});
    w.tick(200);
    EXPECT_LE(u->get_position().x, 100.5) << "the party's layer stops at the gate";
    // A finished walk starts again with a new target.
    u->agent->set_navigation_layers(2);
    u->agent->set_target_position({221, 50});
    w.tick(200);
    EXPECT_LE(u->get_position().distance_to({221, 50}), 10.0) << "a foe's layer passes the gate";
    u->agent->set_navigation_layers(1);
    u->agent->set_target_position({20, 50});
    w.tick(300);
    // The agent now starts from East, whose edge is at x = 140. Half a pixel is allowed for
    // rounding.
    EXPECT_GE(u->get_position().x, 139.5) << "back on the party's layer, the gate is closed again";
}

// A walk that had finished, short of a closed gate or at the target before a shove, is not over
// when a new walk to the same point begins.
TEST(NavAgents, AWalkToTheSameTargetAgainGoesTheWholeWayFromWhereTheAgentNowStands) {
    NavWorld w;
    w.region({box(0, 0, 100, 100)}, 7, "West");
    NavigationRegion2D* gate = w.region({box(100, 40, 140, 60)}, 6, "Gate");
    w.region({box(140, 0, 240, 100)}, 7, "East");
    Walker* u = walker(w, {20, 50});
    u->agent->set_navigation_layers(1);
    u->agent->set_target_position({220, 50});
    w.tick(200);
    ASSERT_TRUE(u->agent->is_navigation_finished());
    ASSERT_LE(u->get_position().x, 100.5) << "stopped before the closed gate";
    gate->set_navigation_layers(7);
    w.tick(60);
    EXPECT_LE(u->get_position().x, 100.5) << "a finished walk stays finished";
    // Needed because the target is the same point as before. Without it the agent would stay where
    // it stopped, even with the gate open.
    u->agent->walk_again();
    u->agent->set_target_position({220, 50});
    w.tick(200);
    EXPECT_TRUE(u->agent->is_target_reached());
    EXPECT_LE(u->get_position().distance_to({220, 50}), 10.0) << "through the open gate";

    // The shove puts the agent about 67 px from its target, far outside the arrival distance of
    // 10.
    u->set_position({160, 20});
    u->agent->walk_again();
    u->agent->set_target_position({220, 50});
    EXPECT_FALSE(u->agent->is_navigation_finished()) << "shoved off the target";
    w.tick(120);
    EXPECT_LE(u->get_position().distance_to({220, 50}), 10.0);
}

TEST(NavAgents, AnAgentCrossesALink) {
    NavWorld w;
    w.region({box(0, 0, 100, 100)}, 7, "Shore");
    w.region({box(300, 0, 400, 100)}, 7, "Island");
    // The regions lie 200 px apart, so the link is the only way across. Each of its ends sits 5 px
    // inside a region.
    w.link({95, 50}, {305, 50});
    Walker* u = walker(w, {20, 50});
    u->agent->set_target_position({380, 50});
    for (int i = 0; i < 400 && !u->agent->is_navigation_finished(); ++i) w.tick();
    EXPECT_LE(u->get_position().distance_to({380, 50}), 10.0);
}

TEST(NavAgents, AFollowedTargetMovingALittleKeepsThePathAndFinishesAgainWhenReached) {
    NavWorld w;
    w.region({box(0, 0, 400, 100)});
    Walker* u = walker(w, {20, 50});
    int finished = 0;
    u->agent->navigation_finished.connect([&] { ++finished; });
    u->agent->set_target_position({200, 50});
    w.tick(120);
    EXPECT_EQ(finished, 1);
    for (int i = 0; i < 60; ++i) {
        // The target moves 2 px per tick, from 200 to 318 on the last pass. The agent had already
        // finished once, so following the target must make it finish again.
        u->agent->set_target_position({200 + i * 2.0, 50});
        w.tick();
    }
    w.tick(60);
    EXPECT_LE(u->get_position().distance_to({318, 50}), 10.0);
    EXPECT_GE(finished, 2);
}

TEST(NavAvoidance, TheSafeVelocityArrivesInTheSameTickItWasAskedFor) {
    NavWorld w;
    w.region({box(0, 0, 400, 100)});
    Walker* u = walker(w, {20, 50});
    u->agent->set_avoidance_enabled(true);
    u->agent->set_target_position({300, 50});
    w.tick(5);
    // One delivery per tick, and the tick stamps match, so the velocity is never a tick late.
    EXPECT_EQ(u->deliveries, 5);
    EXPECT_EQ(u->delivered_tick, u->asked_tick);
    EXPECT_GT(u->get_position().x, 25.0) << "it moved by the delivered velocity";
}

TEST(NavAvoidance, TwoAgentsWalkingHeadOnPassWithoutTouching) {
    NavWorld w;
    w.region({box(0, 0, 600, 200)});
    Walker* a = walker(w, {50, 100}, "A");
    Walker* b = walker(w, {550, 100}, "B");
    for (Walker* u : {a, b}) {
        u->agent->set_avoidance_enabled(true);
        u->agent->set_radius(12);
        u->agent->set_max_speed(120);
        u->agent->set_neighbor_distance(150);
    }
    a->agent->set_target_position({550, 100});
    b->agent->set_target_position({50, 100});
    double closest = 1e9;
    for (int i = 0; i < 600; ++i) {
        w.tick();
        // The distance is taken after every tick, as an overlap in mid passing would not show in
        // the final positions. The limit below is the sum of both radii, 12 + 12 = 24.
        closest = std::min(closest, a->get_position().distance_to(b->get_position()));
        if (a->agent->is_navigation_finished() && b->agent->is_navigation_finished()) break;
    }
    EXPECT_GE(closest, 24.0) << "their circles never overlapped";
    EXPECT_LE(a->get_position().distance_to({550, 100}), 10.0);
    EXPECT_LE(b->get_position().distance_to({50, 100}), 10.0);
}

TEST(NavAvoidance, AnAgentOutsideTheMaskIsNotAvoided) {
    NavWorld w;
    w.region({box(0, 0, 600, 200)});
    Walker* a = walker(w, {50, 100}, "A");
    Walker* ghost = walker(w, {300, 100}, "Ghost");
    a->agent->set_avoidance_enabled(true);
    ghost->agent->set_avoidance_enabled(true);
    // Moves the ghost to bit 4 alone, while the walker keeps its default mask. The ghost stands
    // right on the walker's line, so avoiding it would show as a sidestep in y.
    ghost->agent->set_avoidance_layers(1u << 4);
    a->agent->set_target_position({550, 100});
    w.tick(60);
    EXPECT_NEAR(a->get_position().y, 100.0, 0.5) << "straight through, as if the other were not there";
}

}  // namespace
}  // namespace eng::test
