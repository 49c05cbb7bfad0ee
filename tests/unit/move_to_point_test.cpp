// The walk to a point that field and battle trees share, run as a one-task tree in the test room.
#include "ai/tasks/a_unit/move_to_point.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ai/behavior_tree.h"
#include "engine/ai/blackboard.h"
#include "tests/unit/test_field.h"

namespace quib::test {
namespace {

// A hero in the room with a move_to_point tree aimed at `point`.
struct Walk {
    Walk(eng::Vector2 from, eng::Vector2 point) : hero(field.spawn_hero(from)) {
        tree.set_agent(hero);
        tree.blackboard().set("move_to_position", point);
    }
    // Ticks the tree and then the frame, until it answers or the frames run out.
    eng::BtStatus run(int frames) {
        eng::BtStatus status = eng::BtStatus::RUNNING;
        for (int i = 0; i < frames && status == eng::BtStatus::RUNNING; ++i) {
            status = tree.tick(1.0 / 60);
            field.tick();
        }
        return status;
    }
    eng::Vector2 at() const { return hero->get_unit_body()->get_position(); }

    TestField field;
    UnitRoot* hero;
    eng::BehaviorTree tree{std::make_unique<MoveToPoint>()};
};

TEST(MoveToPoint, WalksRoundThePillarToThePointAndSucceeds) {
    Walk walk({100, 100}, {700, 100});
    EXPECT_EQ(walk.run(1), eng::BtStatus::RUNNING);
    EXPECT_NE(walk.hero->move_to_controller.get(), nullptr);
    EXPECT_EQ(walk.run(900), eng::BtStatus::SUCCESS);
    EXPECT_LT(walk.at().distance_to({700, 100}), 12.0);
    EXPECT_EQ(walk.hero->move_to_controller.get(), nullptr);
}

// A point off the walkable ground is walked to as near as the ground allows: the walk's end is its
// arrival.
TEST(MoveToPoint, APointInsideThePillarEndsAtTheGroundNearestIt) {
    Walk walk({100, 100}, {400, 100});
    EXPECT_EQ(walk.run(900), eng::BtStatus::SUCCESS);
    EXPECT_FALSE(FieldLayout::in_pillar(walk.at()));
    EXPECT_NEAR(walk.at().x, FieldLayout::PillarLeft, 12.0) << "stopped at the pillar's near side";
    EXPECT_NEAR(walk.at().y, 100.0, 12.0);
}

TEST(MoveToPoint, FailsWhenSomethingElseTakesTheWalkAway) {
    Walk walk({100, 100}, {700, 400});
    ASSERT_EQ(walk.run(10), eng::BtStatus::RUNNING);
    UnitRoot* other = walk.field.spawn_hero({100, 400}, "Other");
    // Any new movement ends the unit's walk first.
    UnitGlob::create_follow_node(walk.hero, other, 40.0, true);
    EXPECT_EQ(walk.run(2), eng::BtStatus::FAILURE) << "a walk that is gone never arrives";
}

TEST(MoveToPoint, AnAbandonedWalkLeavesNoControllerAndTheUnitStops) {
    Walk walk({100, 100}, {700, 400});
    ASSERT_EQ(walk.run(30), eng::BtStatus::RUNNING);
    const eng::Vector2 left_at = walk.at();
    walk.tree.abort();
    EXPECT_EQ(walk.hero->move_to_controller.get(), nullptr);
    walk.field.tick(60);
    EXPECT_TRUE(walk.hero->get_unit_body()->is_stopped);
    EXPECT_LT(walk.at().distance_to(left_at), 60.0) << "it brakes where it was left";
    EXPECT_GT(walk.at().distance_to({700, 400}), 300.0);
}

}  // namespace
}  // namespace quib::test
