/*
 * Steps a unit's body at sixty ticks a second and compares its velocity with sums worked out from
 * acceleration, friction, braking and top speed. A small fixture writes the movement request
 * before each step and records the signals the body sends. The tests go from plain steering and
 * stopping to knockback, battle scaling, death, walls and avoidance. Several of them count starts
 * and stops, because those signals must come once per change and not once per tick.
 */
#include "main/unit/unit_body.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collision_object_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "tests/unit/unit_test_support.h"

namespace quib::test {
namespace {

using eng::Vector2;

// A unit standing in the open, with its start and stop announcements counted.
struct Walker {
    UnitWorld world;
    UnitRoot* unit = nullptr;
    UnitBody* body = nullptr;
    int starts = 0;
    int stops = 0;
    std::vector<Vector2> facings;

    // The handlers capture this object, so a Walker must stay where it was built and not be copied
    // or moved.
    explicit Walker(Vector2 at = {}) {
        unit = world.spawn(UnitWorld::record(), "Walker");
        body = unit->get_unit_body();
        body->set_position(at);
        body->started_moving.connect([this] { ++starts; });
        body->stopped_moving.connect([this] { ++stops; });
        body->facing_check_requested.connect([this](Vector2 v) { facings.push_back(v); });
    }
    // The request holds for one step, so it is written before each.
    void walk(Vector2 request, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            body->movement_vector = request;
            world.tree.step(1.0 / 60);
        }
    }
    void idle(int ticks) { walk({}, ticks); }
    double speed() const { return body->get_velocity().length(); }
};

TEST(UnitBodyMovement, TheThrottleCapsTheSpeedByTheInputsLength) {
    struct Case {
        const char* name;
        Vector2 request;
        double speed_scalar;
        double top_speed;
    };
    const Case cases[] = {
        {"a long request is full throttle", {3, 0}, 1.0, 250.0},
        {"a half request caps at half speed", {0, 0.5}, 1.0, 125.0},
        {"a diagonal of length one is full speed", {0.6, -0.8}, 1.0, 250.0},
        {"a mount's scalar raises the cap", {1, 0}, 1.5, 375.0},
    };
    for (const Case& c : cases) {
        Walker w;
        w.body->speed_scalar = c.speed_scalar;
        // The scalar has to be applied for the limits to follow it.
        w.body->_apply_speed_scalar();
        // At a net gain of 1100 px/s per second, 250 is reached in about 14 steps, so 90 are
        // ample.
        w.walk(c.request, 90);
        EXPECT_NEAR(w.speed(), c.top_speed, 1e-6) << c.name;
        // The agent's limit follows the scalar but not the throttle, so it stays at 250 for the
        // half request.
        EXPECT_NEAR(w.body->get_nav_agent()->get_max_speed(), 250.0 * c.speed_scalar, 1e-9) << c.name;
    }
}

TEST(UnitBodyMovement, FromRestFullInputGainsAccelerationLessFriction) {
    Walker w;
    w.walk({1, 0}, 6);
    // (1500 - 400) px/s² for a tenth of a second.
    EXPECT_NEAR(w.body->get_velocity().x, 110.0, 1e-6);
    EXPECT_EQ(w.starts, 1);
    EXPECT_FALSE(w.body->is_stopped);
    EXPECT_EQ(w.facings.size(), 6u) << "every steered step asks the skeleton to face";
    // Moving with the speed after each update covers 1100 * 21 / 3600, about 6.4 px. Moving with
    // the speed from before it would give about 4.6 and fail.
    EXPECT_GT(w.body->get_position().x, 5.0);
}

TEST(UnitBodyMovement, ReleasingTheInputBrakesToAStopWithOneStoppedSignal) {
    Walker w;
    w.walk({1, 0}, 60);
    ASSERT_NEAR(w.speed(), 250.0, 1e-6);
    w.idle(1);
    // 250 less a step of braking, decayed by e^(-50/60), less a step of friction.
    EXPECT_NEAR(w.body->get_velocity().x, (250.0 - 125.0) * std::exp(-50.0 / 60) - 400.0 / 60, 1e-6);
    EXPECT_EQ(w.stops, 0);
    w.idle(1);
    EXPECT_EQ(w.body->get_velocity(), Vector2());
    EXPECT_TRUE(w.body->is_stopped);
    EXPECT_EQ(w.stops, 1);
    w.idle(30);
    EXPECT_EQ(w.stops, 1) << "resting stays quiet";
    EXPECT_EQ(w.starts, 1);
    EXPECT_EQ(w.facings.size(), 60u) << "no facing requests without input";
}

TEST(UnitBodyMovement, TurningBackDampsOnlyTheAxisItMovedAlong) {
    Walker w;
    w.walk({1, 0}, 60);
    w.walk({-1, 1}, 1);
    // In numbers, x goes from 250 down by 75 and by 17.7 to about 157.3, and y rises to 17.7.
    // Friction then shortens the whole vector by 6.7, which is why it is applied after both axes
    // are known.
    const Vector2 d = Vector2(-1, 1).normalized();
    const double step = 1.0 / 60;
    // x: sliding damps the old motion on top of acceleration; y had no motion, so no damping.
    const Vector2 before_friction{250.0 - 4500.0 * step + d.x * 1500.0 * step, d.y * 1500.0 * step};
    const Vector2 want = before_friction.move_toward({}, 400.0 * step);
    EXPECT_NEAR(w.body->get_velocity().x, want.x, 1e-6);
    EXPECT_NEAR(w.body->get_velocity().y, want.y, 1e-6);
}

TEST(UnitBodyKnockback, AResterIsPushedCoastsThenBrakesToRest) {
    Walker w;
    w.body->apply_knockback({210, 0});
    EXPECT_EQ(w.starts, 1) << "a knockback starts the unit moving at once";
    EXPECT_FALSE(w.body->is_stopped);
    // Eighteen ticks are 0.3 s and leave 90 px/s. Braking would have stopped the unit long before,
    // so this shows that the push is still coasting.
    w.idle(18);
    // Friction only while coasting: 210 - 400 * 0.3.
    EXPECT_NEAR(w.body->get_velocity().x, 210.0 - 400.0 * 18 / 60, 1e-6);
    EXPECT_EQ(w.stops, 0);
    // Once braking sets in, 90 is less than one step of it, so four ticks are enough to come to
    // rest.
    w.idle(4);
    EXPECT_TRUE(w.body->is_stopped);
    EXPECT_EQ(w.stops, 1);
    EXPECT_EQ(w.starts, 1);
    EXPECT_GT(w.body->get_position().x, 30.0);
}

TEST(UnitBodyKnockback, APushPastTopSpeedIsCutAndADummyIgnoresIt) {
    Walker w;
    w.body->apply_knockback({900, 0});
    w.idle(1);
    // Friction takes off less than 7 in that tick, so the speed is still far above the cap and
    // comes out at exactly 250.
    EXPECT_NEAR(w.speed(), 250.0, 1e-6);

    Walker dummy;
    dummy.body->no_knockback = true;
    dummy.body->apply_knockback({210, 0});
    dummy.idle(5);
    EXPECT_EQ(dummy.starts, 0);
    EXPECT_EQ(dummy.body->get_position(), Vector2());
}

TEST(UnitBodyKnockback, CunningRaisesTheKnockbackScalarForABattle) {
    Walker w;
    // The stat is set before the battle starts, because the scalar is worked out at that moment:
    // 15 points raise it from 1.0 to 1.3.
    w.unit->get_unit_info()->base_stats[static_cast<int>(UnitStat::CUNNING)] = 15;
    w.body->on_battle_started();
    EXPECT_DOUBLE_EQ(w.body->knockback_scalar, 1.3);
    w.body->speed_scalar = 1.5;
    w.body->_apply_speed_scalar();
    // The end of a battle must also undo a speed scalar applied during it, back to the base
    // limits.
    w.body->on_battle_ended();
    EXPECT_DOUBLE_EQ(w.body->knockback_scalar, 1.0);
    EXPECT_DOUBLE_EQ(w.body->max_speed, 250.0);
    EXPECT_DOUBLE_EQ(w.body->acceleration, 1500.0);
    EXPECT_DOUBLE_EQ(w.body->braking_power, 7500.0);
}

TEST(UnitBodyMovement, ADeadUnitIgnoresRequestsAndBrakes) {
    Walker w;
    w.walk({1, 0}, 30);
    // The signals are sent directly, so the body's reaction is tested without any damage or
    // healing.
    w.unit->get_unit_info()->died.emit();
    // The request is still written each tick, and the body must brake in spite of it.
    w.walk({1, 0}, 5);
    EXPECT_TRUE(w.body->is_stopped);
    EXPECT_EQ(w.stops, 1);
    w.unit->get_unit_info()->revived.emit();
    w.walk({1, 0}, 2);
    EXPECT_EQ(w.starts, 2);
}

TEST(UnitBodyMovement, SteeringIntoAWallSlidesAlongItAndNeverRests) {
    Walker w({80, 0});
    auto* wall = w.world.main->create_child<eng::StaticBody2D>();
    // The wall's near face is at x = 100, so the body's centre must stop one foot radius short of
    // it.
    wall->create_child<eng::CollisionPolygon2D>(
        std::vector<Vector2>{{100, -500}, {140, -500}, {140, 500}, {100, 500}});
    w.walk({1, 1}, 60);
    EXPECT_NEAR(w.body->get_position().x, 100.0 - UnitBody::FootRadius, 0.05) << "held at the wall";
    EXPECT_GT(w.body->get_position().y, 100.0) << "kept going along it";
    EXPECT_FALSE(w.body->is_stopped);
    w.walk({1, 0}, 30);
    // Whether the unit counts as stopped depends on steering, not on distance covered.
    EXPECT_FALSE(w.body->is_stopped) << "pressing straight into the wall is still steering";
    EXPECT_EQ(w.stops, 0);
}

TEST(UnitBodyAvoidance, ASteeredUnitMovesThroughTheAgentInTheSameTickAndAnIdleOneDirectly) {
    Walker w;
    // With avoidance on, a steered move takes the detour through the agent, while an idle body
    // must still brake and rest without it.
    w.body->get_nav_agent()->set_avoidance_enabled(true);
    w.walk({1, 0}, 10);
    EXPECT_GT(w.body->get_position().x, 3.0) << "the safe velocity came back within each tick";
    w.idle(10);
    EXPECT_TRUE(w.body->is_stopped);
    const Vector2 rest = w.body->get_position();
    w.idle(10);
    // The positions are compared exactly, so even a tiny drift at rest would fail.
    EXPECT_EQ(w.body->get_position(), rest);
}

}  // namespace
}  // namespace quib::test
