/*
 * Checks how units stroll about the field, first task by task and then through whole foes. The
 * single-task tests wrap a task in a tree of its own, write the blackboard variables it reads,
 * tick it and look at what it wrote back. Leg planning and leashing are called as static
 * functions, without a tree. The last test puts field state machines on an arena's foes and
 * follows them from wandering into a battle and back, with frame steps moving things on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/tasks/a_unit/cycle_wander_anchor.h"
#include "ai/tasks/a_unit/roll_wander_personality.h"
#include "ai/tasks/a_unit/wander_curved_leg.h"
#include "ai/tasks/a_unit/wander_next_point.h"
#include "ai/tasks/a_unit/wander_pause.h"
#include "engine/ai/behavior_tree.h"
#include "engine/ai/behavior_tree_state.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/unit/unit_body.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "tests/battle/battle_arena.h"

namespace quib::test {
namespace {

using eng::BtStatus;

// One field task alone as a tree, over variables the test sets.
template <class T>
struct Lone {
    Lone() : tree(std::make_unique<eng::BehaviorTree>(std::make_unique<T>())) {}
    T& task() { return *static_cast<T*>(tree->get_root()); }
    eng::Blackboard& vars() { return tree->blackboard(); }
    BtStatus tick(double dt = 0.0) { return tree->tick(dt); }
    std::unique_ptr<eng::BehaviorTree> tree;
};

TEST(Wandering, AStrayUnitIsLeashedBackTowardHome) {
    struct Case {
        const char* name;
        double distance_in_radii;
        double home_pull;
        double fraction_home;
    };
    // With a radius of 200 the second case puts the unit at 340 and expects three quarters of the
    // way home, so a centre at 85. The last case stands at 600 with no pull and keeps its centre
    // there.
    const Case cases[] = {{"inside the soft edge", 1.2, 0.5, 1.0},
                          {"past the edge", 1.7, 0.5, 0.75},
                          {"far out, pulled all the way", 2.2, 0.5, 1.0},
                          {"farther still", 4.0, 0.5, 1.0},
                          {"no pull samples round itself", 3.0, 0.0, 0.0}};
    const double radius = 200.0;
    const eng::Vector2 home(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Vector2 unit(c.distance_in_radii * radius, 0);
        const eng::Vector2 centre = WanderNextPoint::sampling_centre(unit, home, radius, c.home_pull);
        EXPECT_NEAR(centre.x, unit.x * (1.0 - c.fraction_home), 1e-9);
        EXPECT_NEAR(centre.y, 0.0, 1e-9);
    }
}

TEST(Wandering, HomeMovesBetweenTheAnchorsNeverTwiceRunning) {
    eng::global_rng().set_seed(11);
    Lone<CycleWanderAnchor> none;
    none.vars().set("starting_pos", eng::Vector2(5, 5));
    none.tick();
    EXPECT_EQ(none.vars().get("starting_pos"), eng::Variant(eng::Vector2(5, 5)));

    Lone<CycleWanderAnchor> one;
    one.vars().set("anchor_positions", eng::Array{eng::Vector2(1, 1)});
    for (int i = 0; i < 3; ++i) one.tick();
    EXPECT_EQ(one.vars().get("starting_pos"), eng::Variant(eng::Vector2(1, 1)));
    EXPECT_EQ(one.vars().get("last_anchor_index"), eng::Variant(0));

    Lone<CycleWanderAnchor> two;
    two.vars().set("anchor_positions", eng::Array{eng::Vector2(1, 1), eng::Vector2(2, 2)});
    two.vars().set("last_anchor_index", -1);
    two.tick();
    // Either anchor may come first after -1, so the comparison starts from whatever the first tick
    // chose. With two anchors, differing from the last one means strict alternation.
    int64_t last = two.vars().get("last_anchor_index").as_int();
    for (int i = 0; i < 8; ++i) {
        two.tick();
        const int64_t now = two.vars().get("last_anchor_index").as_int();
        EXPECT_NE(now, last) << "two anchors alternate";
        last = now;
    }
}

TEST(Wandering, LegsKinkOnlyWhenLongEnough) {
    eng::global_rng().set_seed(5);
    int kinked = 0;
    for (int i = 0; i < 200; ++i) {
        // 79 sits just below the 80 px limit. The empty polygon places no bounds on the hops.
        const auto short_leg = WanderCurvedLeg::plan_hops({0, 0}, {79, 0}, {});
        ASSERT_EQ(short_leg.size(), 1u) << "a leg under 80 px is straight";
        const auto hops = WanderCurvedLeg::plan_hops({0, 0}, {300, 0}, {});
        ASSERT_GE(hops.size(), 1u);
        ASSERT_LE(hops.size(), 3u);
        EXPECT_EQ(hops.back(), eng::Vector2(300, 0));
        // Inner hops divide the leg evenly, 300 / 2 = 150 for one and 300 / 3 = 100 for two, and
        // stray sideways by at most 40, which on this level leg shows purely in y.
        if (hops.size() == 2) {
            EXPECT_NEAR(hops[0].x, 150.0, 1e-9) << "one inner hop at half way";
        }
        if (hops.size() == 3) {
            EXPECT_NEAR(hops[0].x, 100.0, 1e-9);
            EXPECT_NEAR(hops[1].x, 200.0, 1e-9);
        }
        for (size_t h = 0; h + 1 < hops.size(); ++h) EXPECT_LE(std::abs(hops[h].y), 40.0);
        kinked += hops.size() > 1 ? 1 : 0;
    }
    // Three in ten of 200 legs would be about 60; the wide limits leave room for chance while
    // still catching a planner that kinks hardly ever or every time.
    EXPECT_GT(kinked, 20);
    EXPECT_LT(kinked, 110) << "about three legs in ten kink";
    // An inner hop outside the wander polygon is left out.
    const eng::PackedVector2Array thin{{-10, -1}, {310, -1}, {310, 1}, {-10, 1}};
    // The band is 2 px high around the leg and contains both ends, so a hop pushed sideways by
    // more than 1 px has to be dropped. The end point is not an inner hop and is skipped.
    for (int i = 0; i < 50; ++i) {
        for (const eng::Vector2& hop : WanderCurvedLeg::plan_hops({0, 0}, {300, 0}, thin)) {
            if (hop != eng::Vector2(300, 0)) {
                EXPECT_LE(std::abs(hop.y), 1.0);
            }
        }
    }
}

TEST(Wandering, AfterThreeStrollsOnTheNextPauseIsARest) {
    eng::global_rng().set_seed(3);
    Lone<WanderPause> pause;
    pause.vars().set("wander_stroll_tendency", 1.0);
    pause.vars().set("wander_laziness", 0.0);
    int strolls = 0;
    for (int run = 0; run < 40; ++run) {
        const int64_t before = pause.vars().get("wander_legs_since_rest", 0).as_int();
        // A tick of zero seconds starts the pause without using any of it up, so remaining() still
        // gives the full length.
        pause.tree->tick(0.0);
        const int64_t after = pause.vars().get("wander_legs_since_rest").as_int();
        if (before >= 3) {
            EXPECT_EQ(after, 0) << "a rest is forced";
            EXPECT_GE(pause.task().remaining(), WanderPause::_REST_AFTER_CHAIN_MIN);
        }
        if (after == before + 1) ++strolls;
        // Let the rest run out.
        while (pause.tree->is_running()) pause.tree->tick(0.5);
    }
    // Shows that the counter climbs; without strolls it would never reach 3 and the forced-rest
    // checks above would be passed over.
    EXPECT_GT(strolls, 0);
}

TEST(Wandering, APersonalityIsRolledOnce) {
    eng::global_rng().set_seed(9);
    Lone<RollWanderPersonality> roll;
    EXPECT_EQ(roll.tick(), BtStatus::SUCCESS);
    const double radius = roll.vars().get("wander_radius").as_float();
    EXPECT_GE(radius, 140.0);
    EXPECT_LE(radius, 260.0);
    EXPECT_EQ(roll.vars().get("wander_legs_since_rest"), eng::Variant(0));
    // A changed counter exposes a second roll: the first roll wrote 0, so another would wipe out
    // the 2.
    roll.vars().set("wander_legs_since_rest", 2);
    roll.tick();
    EXPECT_EQ(roll.vars().get("wander_radius").as_float(), radius);
    EXPECT_EQ(roll.vars().get("wander_legs_since_rest"), eng::Variant(2));
}

// Foes on the arena's map with their field state machines.
class UnitMapMachineTest : public ::testing::Test {
protected:
    UnitMapMachineTest() : arena(3) {
        for (UnitRoot* foe : arena.foes)
            machines.push_back(static_cast<UnitMapHSM*>(foe->add_child(ZoneGlob::create_map_behavior(*foe))));
        arena.world.step(1.0 / 60.0);
    }
    BattleArena arena;
    // In the order of arena.foes, which lets a test pair front() with front(). The pointers do not
    // own; each machine is a child of its foe.
    std::vector<UnitMapHSM*> machines;
};

TEST_F(UnitMapMachineTest, AFoeWandersWithEmptyFieldValuesUntilABattleStarts) {
    ASSERT_FALSE(machines.empty());
    UnitMapHSM* machine = machines.front();
    const eng::Blackboard& vars = *machine->get_shared_blackboard();
    EXPECT_EQ(vars.get_object("unit_root"), arena.foes.front());
    EXPECT_EQ(vars.get("starting_pos"), eng::Variant(eng::Vector2(1100.0, -300.0)));
    EXPECT_TRUE(vars.get("anchor_positions").as_array().empty());
    EXPECT_TRUE(vars.get("wander_polygon").as_vector2_array().empty());
    EXPECT_TRUE(vars.get("task_tags").as_array().empty());
    EXPECT_EQ(vars.get("startup_unlock_at"), eng::Variant(0.0));
    EXPECT_EQ(vars.get("last_anchor_index"), eng::Variant(-1));
    EXPECT_EQ(machine->get_active_state(), machine->wandering_state());
    ASSERT_NE(machine->wandering_state()->get_behavior_tree(), nullptr) << "the foe tree loaded";

    // The foes stroll off from where they stood.
    arena.world.step(1.0 / 60.0, 240);
    // The 240 steps make four seconds. One foe more than 1 px from its start is enough, as strolls
    // and pauses are random.
    int strolled = 0;
    for (UnitMapHSM* m : machines) {
        const eng::Vector2 home = m->get_shared_blackboard()->get("starting_pos").as_vector2();
        strolled +=
            m->unit_root.get()->get_unit_body()->get_global_position().distance_to(home) > 1.0 ? 1 : 0;
    }
    EXPECT_GT(strolled, 0);

    int started = 0;
    BattleGlob::get().battle_started.connect(arena.world.main, [&started] { ++started; });
    arena.start();
    // Waits up to ten seconds of steps and stops at the signal, so the states below are read right
    // after the step in which the battle began.
    for (int i = 0; i < 600 && started == 0; ++i) arena.world.step(1.0 / 60.0);
    ASSERT_EQ(started, 1);
    for (UnitMapHSM* m : machines) EXPECT_EQ(m->get_active_state(), m->battle_state());
    BattleGlob::get().end_battle(true);
    arena.world.step(1.0 / 60.0, 3);
    for (UnitMapHSM* m : machines) {
        if (m->is_queued_for_deletion()) continue;
        EXPECT_EQ(m->get_active_state(), m->wandering_state()) << "back to wandering after the battle";
    }
}

}  // namespace
}  // namespace quib::test
