// The field's building-block tasks, each run as a small tree on a hero in the test room.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ai/tasks/a_unit/bt_check_dist_to_node.h"
#include "ai/tasks/a_unit/bt_face_node.h"
#include "ai/tasks/a_unit/bt_face_random_direction.h"
#include "ai/tasks/a_unit/bt_stop_follow.h"
#include "ai/tasks/a_unit/bt_wait_from_variable.h"
#include "ai/tasks/a_unit/bt_wait_range_from_variables.h"
#include "ai/tasks/a_unit/find_unit_property.h"
#include "ai/tasks/a_unit/follow_node.h"
#include "ai/tasks/a_unit/random_circle_point.h"
#include "ai/tasks/a_unit/random_point_at_node.h"
#include "ai/tasks/tasks_glob.h"
#include "engine/ai/behavior_tree.h"
#include "engine/ai/blackboard.h"
#include "engine/ai/bt_loader.h"
#include "engine/ai/bt_task_registry.h"
#include "engine/core/random.h"
#include "tests/unit/test_field.h"

namespace quib::test {
namespace {

// A hero at (200, 200) running a one-task tree; the task stays reachable for its parameters.
template <class T>
struct OneTask {
    // The plain task pointer is taken before ownership moves into the tree, so a test can still
    // set parameters on the task that the tree runs.
    OneTask() {
        auto owned = std::make_unique<T>();
        task = owned.get();
        tree = std::make_unique<eng::BehaviorTree>(std::move(owned));
        hero = field.spawn_hero({200, 200});
        tree->set_agent(hero);
    }
    eng::Blackboard& vars() { return tree->blackboard(); }
    // A plain marker node at a map point, for the variables that name a node.
    eng::Node2D* marker(eng::Vector2 at) {
        auto* node = field.map->create_child<eng::Node2D>();
        node->set_position(at);
        return node;
    }
    // Advances only the tree, not the scene. A unit stands still between ticks unless the test
    // also calls field.tick().
    eng::BtStatus tick() { return tree->tick(1.0 / 60); }
    // Ticks until the task answers; the number of ticks it took, or -1 when it never did.
    int ticks_to_finish(int limit, double dt) {
        // Any answer other than RUNNING ends the count, a FAILURE as well as a SUCCESS.
        for (int i = 1; i <= limit; ++i)
            if (tree->tick(dt) != eng::BtStatus::RUNNING) return i;
        return -1;
    }

    // Member order matters: the field is built first and destroyed last, so the hero and the
    // markers outlive the tree that refers to them.
    TestField field;
    UnitRoot* hero = nullptr;
    T* task = nullptr;
    std::unique_ptr<eng::BehaviorTree> tree;
};

TEST(FieldTasks, EveryBuildingBlockIsKnownToTreeFilesByName) {
    eng::BtTaskRegistry registry;
    TasksGlob::register_field_tasks(registry);
    for (const char* name :
         {"bt_check_dist_to_node", "bt_face_node", "bt_face_random_direction", "bt_stop_follow",
          "bt_wait_from_variable", "bt_wait_range_from_variables", "find_unit_property", "follow_node",
          "move_to_point", "random_circle_point", "random_point_at_node"})
        EXPECT_TRUE(registry.has(name)) << name;
    // The second task leaves its node variable unset, so its label below must show the default
    // name, formation_node.
    auto tree = eng::parse_behavior_tree(R"({"format": "quib_behavior_tree", "version": 1, "root":
        {"task": "sequence", "children": [
            {"task": "bt_check_dist_to_node", "params": {"node_var": "leader", "distance_var": "settle",
                                                         "check_within": false}},
            {"task": "random_point_at_node", "params": {"radius_var": "drift_radius"}}]}})",
                                         "inline", registry);
    ASSERT_NE(tree, nullptr);
    // The cast checks that the name in the text produced the right task type, and the label then
    // shows that its parameters arrived: check_within false reads as "beyond".
    auto* check = dynamic_cast<BtCheckDistToNode*>(tree->get_root()->get_child(0));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->get_label(), "DistTo $leader beyond $settle");
    EXPECT_EQ(tree->get_root()->get_child(1)->get_label(), "RandPt around $formation_node r=$drift_radius");
}

struct DistanceCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    double distance;
    bool check_within;
    eng::BtStatus expected;
};

class DistanceToNode : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceToNode, ComparesTheDistanceWithTheThresholdIncludingItsEdge) {
    const DistanceCase& c = GetParam();
    OneTask<BtCheckDistToNode> run;
    run.task->check_within = c.check_within;
    // The marker lies due east of the hero, so the distance is exactly the case's number: 60 puts
    // it at x 260. No threshold is set, so the task's default applies, and 60 against 61 pins it
    // and its edge.
    run.vars().set_object("target_node", run.marker({200.0 + c.distance, 200}));
    EXPECT_EQ(run.tick(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FieldTasks, DistanceToNode,
    ::testing::Values(DistanceCase{"AtTheEdgeIsWithin", 60.0, true, eng::BtStatus::SUCCESS},
                      DistanceCase{"AtTheEdgeIsNotBeyond", 60.0, false, eng::BtStatus::FAILURE},
                      DistanceCase{"FartherIsBeyond", 61.0, false, eng::BtStatus::SUCCESS},
                      DistanceCase{"FartherIsNotWithin", 61.0, true, eng::BtStatus::FAILURE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldTasks, TheDistanceTestReadsItsThresholdFromAVariableAndFailsWithoutANode) {
    OneTask<BtCheckDistToNode> run;
    run.task->distance_var = "settle_radius";
    run.task->fallback_distance = 500.0;
    eng::Node2D* far = run.marker({300, 200});
    run.vars().set_object("target_node", far);
    // The marker is 100 away, inside the fallback of 500. Once the variable holds 15, the same
    // distance is outside and the task fails.
    EXPECT_EQ(run.tick(), eng::BtStatus::SUCCESS) << "the fallback stands in while the variable is missing";
    run.vars().set("settle_radius", 15.0);
    EXPECT_EQ(run.tick(), eng::BtStatus::FAILURE);
    far->free();
    // With the test turned to "beyond", a living node at 100 would succeed against 15, so the
    // failure below can only come from the freed node.
    run.task->check_within = false;
    EXPECT_EQ(run.tick(), eng::BtStatus::FAILURE) << "a freed node fails either way";
    EXPECT_EQ(run.task->get_label(), "DistTo $target_node beyond $settle_radius");
}

TEST(FieldTasks, FacingANodeTurnsTowardItAndANodeUnderfootLeavesTheFacing) {
    OneTask<BtFaceNode> run;
    UnitSkeleton* skeleton = run.hero->get_skeleton();
    skeleton->request_facing_update(UnitFacing::DOWN);
    // The marker is on the hero's own spot, which gives no direction to turn to. The task still
    // succeeds and the facing set above stays.
    run.vars().set_object("active_hero", run.marker({200, 200}));
    EXPECT_EQ(run.tick(), eng::BtStatus::SUCCESS);
    EXPECT_EQ(skeleton->current_facing, UnitFacing::DOWN);
    // The offset is (-50, -10); the larger horizontal part decides, so the hero looks left and not
    // up.
    run.vars().set_object("active_hero", run.marker({150, 190}));
    EXPECT_EQ(run.tick(), eng::BtStatus::SUCCESS);
    EXPECT_EQ(skeleton->current_facing, UnitFacing::LEFT);
    run.vars().erase("active_hero");
    EXPECT_EQ(run.tick(), eng::BtStatus::FAILURE);
}

TEST(FieldTasks, ARandomLookNeverKeepsTheFacingTheUnitHas) {
    OneTask<BtFaceRandomDirection> run;
    UnitSkeleton* skeleton = run.hero->get_skeleton();
    // The fixed seed makes the sixty looks the same on every run. Each one must differ from the
    // facing before it, and together they must cover all four.
    eng::global_rng().set_seed(7);
    std::set<UnitFacing> seen;
    for (int i = 0; i < 60; ++i) {
        const UnitFacing before = skeleton->current_facing;
        ASSERT_EQ(run.tick(), eng::BtStatus::SUCCESS);
        EXPECT_NE(skeleton->current_facing, before);
        seen.insert(skeleton->current_facing);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(FieldTasks, WaitsCountGameTimeDownAndAZeroWaitEndsAtOnce) {
    OneTask<BtWaitFromVariable> run;
    EXPECT_EQ(run.ticks_to_finish(5, 0.1), 1) << "no variable: the fallback of 0";
    run.vars().set("wait_duration", 0.5);
    // Four ticks of 0.125 use up the 0.5 and the fifth answers. Both numbers are exact in binary,
    // so rounding cannot shift the count.
    EXPECT_EQ(run.ticks_to_finish(20, 0.125), 5) << "success on the first tick after the time is used up";
}

TEST(FieldTasks, AnIdlePauseWhoseUpperBoundIsBelowItsLowerWaitsTheLowerBound) {
    OneTask<BtWaitRangeFromVariables> run;
    run.vars().set("idle_step_min", 0.5);
    run.vars().set("idle_step_max", 0.25);
    // The bounds are crossed, 0.5 down to 0.25, so the wait is the lower bound of 0.5: four ticks
    // to use it up and a fifth to answer.
    EXPECT_EQ(run.ticks_to_finish(20, 0.125), 5);
    EXPECT_DOUBLE_EQ(run.task->get_duration(), 0.5);
    run.vars().set("idle_step_max", 0.8);
    for (int i = 0; i < 30; ++i) {
        // Each pass runs the same task again from the start. The longest wait, 0.8 in steps of
        // 0.1, takes about nine ticks, well inside the limit of 20. The duration stays readable
        // after the wait ends.
        ASSERT_NE(run.ticks_to_finish(20, 0.1), -1);
        EXPECT_GE(run.task->get_duration(), 0.5);
        EXPECT_LE(run.task->get_duration(), 0.8);
    }
    EXPECT_EQ(run.task->get_label(), "WaitRange [$idle_step_min..$idle_step_max]");
}

TEST(FieldTasks, ARandomCirclePointAtTheDefaultRadiusLiesWithinAHundredOfHome) {
    OneTask<RandomCirclePoint> run;
    run.vars().set("starting_pos", eng::Vector2(500, 300));
    double farthest = 0.0;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(run.tick(), eng::BtStatus::SUCCESS);
        farthest =
            std::max(farthest, run.vars().get("move_to_position").as_vector2().distance_to({500, 300}));
    }
    EXPECT_LE(farthest, 100.0);
    EXPECT_GT(farthest, 50.0) << "spread over the disc, not bunched at home";
    // The tick writes the default into the task's own radius field, so the parameter itself has
    // changed after the first run.
    EXPECT_DOUBLE_EQ(run.task->radius, RandomCirclePoint::DefaultRadius) << "the unset radius is replaced";
    // The centre moves from starting_pos to the hero at (200, 200). The two centres are about 316
    // apart, so no point can lie within 100 of both.
    run.task->is_origin_hero = true;
    run.tick();
    EXPECT_LE(run.vars().get("move_to_position").as_vector2().distance_to({200, 200}), 100.0);
}

TEST(FieldTasks, ARandomPointAtANodeUsesTheRadiusVariableAndFailsWithoutTheNode) {
    OneTask<RandomPointAtNode> run;
    run.task->radius_var = "drift_radius";
    run.vars().set("drift_radius", 10.0);
    // The node stands inside the pillar, as does the whole circle of 10 around it, so the points
    // are not moved to walkable ground.
    eng::Node2D* slot = run.marker({400, 120});
    run.vars().set_object("formation_node", slot);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(run.tick(), eng::BtStatus::SUCCESS);
        EXPECT_LE(run.vars().get("move_to_position").as_vector2().distance_to({400, 120}), 10.0);
    }
    slot->free();
    EXPECT_EQ(run.tick(), eng::BtStatus::FAILURE);
}

TEST(FieldTasks, FollowingGoesOnPastArrivalAndLeavesNoControllerWhenAbandoned) {
    OneTask<FollowNode> run;
    run.vars().set_object("move_to_node", run.marker({500, 200}));
    // Four seconds of game time. The tree ticks before the scene each time, and the task must
    // answer RUNNING throughout, even once the hero is near the node.
    for (int i = 0; i < 240; ++i) {
        ASSERT_EQ(run.tick(), eng::BtStatus::RUNNING);
        run.field.tick();
    }
    EXPECT_LT(run.hero->get_global_position().distance_to({500, 200}), 90.0);
    ASSERT_NE(run.hero->follow_node_controller.get(), nullptr) << "still following after arrival";
    run.tree->abort();
    // The controller is looked for one scene step after the abort, not at once.
    run.field.tick();
    EXPECT_EQ(run.hero->follow_node_controller.get(), nullptr);
}

TEST(FieldTasks, StoppingAFollowEndsTheUnitsFollowController) {
    OneTask<BtStopFollow> run;
    EXPECT_EQ(run.tick(), eng::BtStatus::SUCCESS) << "nothing to stop is still a success";
    // This follow is started directly and not by a follow task, so the stop must work from the
    // unit's own controller.
    UnitGlob::create_follow_node(run.hero, run.marker({600, 200}), 75.0, false);
    ASSERT_NE(run.hero->follow_node_controller.get(), nullptr);
    EXPECT_EQ(run.tick(), eng::BtStatus::SUCCESS);
    run.field.tick();
    EXPECT_EQ(run.hero->follow_node_controller.get(), nullptr);
}

TEST(FieldTasks, AUnitsPropertyIsCopiedIntoAVariable) {
    OneTask<FindUnitProperty> run;
    // The other unit stands away from the agent at (200, 200), so the copied value shows whose
    // position was read. The scene is not stepped after the spawn, which lets the position be
    // compared exactly.
    UnitRoot* other = run.field.spawn_hero({420, 60}, "Other");
    run.vars().set_object("unit_var", other);
    EXPECT_EQ(run.tick(), eng::BtStatus::SUCCESS);
    EXPECT_EQ(run.vars().get("unit_position").as_vector2(), eng::Vector2(420, 60));
    EXPECT_EQ(run.task->get_label(), "Set $unit_var position as $unit_position");
}

}  // namespace
}  // namespace quib::test
