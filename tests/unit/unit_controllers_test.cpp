/*
 * Drives units over a test field by keys, by pointer and by controllers that walk on their own,
 * then checks where the body ends up. Keys and clicks go in through the field, ticks let the input
 * controller turn them into motion, and the tests read position, facing and the controller's
 * flags. The walking controllers are started through `UnitGlob` and report arrival by the
 * `reached_point` signal. The last tests follow the arrow marker that a held pointer drops, from
 * its body into a map space and to its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "main/unit/controller/nav_arrow.h"
#include "main/zone/map/map_nodes.h"
#include "tests/unit/test_field.h"

namespace quib::test {
namespace {

using eng::Vector2;

TEST(InputControllerKeys, HeldKeysGiveTheWalkingDirection) {
    struct Case {
        std::vector<const char*> held;
        Vector2 want;
    };
    // Diagonals keep unit length: up and left together give about (-0.7071, -0.7071), not (-1,
    // -1). Opposite keys cancel, and a third key then acts alone.
    const double d = std::sqrt(0.5);
    const Case cases[] = {
        {{"move_up"}, {0, -1}},
        {{"move_up", "move_left"}, {-d, -d}},
        {{"move_down", "move_right"}, {d, d}},
        {{"move_left", "move_right"}, {0, 0}},
        {{"move_up", "move_down", "move_right"}, {1, 0}},
        {{}, {0, 0}},
    };
    for (const Case& c : cases) {
        TestField field;
        UnitRoot* hero = field.spawn_hero({100, 100});
        InputController* input = UnitGlob::add_input_controller_to_unit(hero);
        for (const char* action : c.held) field.press(action);
        const Vector2 got = input->get_move_direction();
        EXPECT_NEAR(got.x, c.want.x, 1e-4) << c.held.size() << " keys";
        EXPECT_NEAR(got.y, c.want.y, 1e-4) << c.held.size() << " keys";
    }
}

TEST(InputControllerKeys, AHeroWalksUnderKeysAndStopsWhenTheyAreLetGo) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    UnitGlob::add_input_controller_to_unit(hero);
    UnitBody* body = hero->get_unit_body();
    field.press("move_right");
    field.tick(60);
    EXPECT_GT(body->get_position().x, 250.0);
    EXPECT_NEAR(body->get_position().y, 100.0, 1e-6);
    EXPECT_EQ(hero->get_skeleton()->current_facing, UnitFacing::RIGHT);
    field.release("move_right");
    field.tick(5);
    EXPECT_TRUE(body->is_stopped);
    EXPECT_EQ(hero->get_skeleton()->is_moving, false);
}

TEST(InputControllerKeys, KeyboardMotionSnapsAHeroBackOntoWalkableGround) {
    TestField field;
    // Outside the room, where no region is.
    UnitRoot* hero = field.spawn_hero({-30, 100});
    UnitGlob::add_input_controller_to_unit(hero);
    // The hero starts 30 units left of x 0 with only the up key held, so a sideways change comes
    // from the snap and not from walking.
    field.press("move_up");
    field.tick(2);
    // On the ground's edge, then eased off the room's wall by its foot.
    const double x = hero->get_unit_body()->get_position().x;
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x, UnitBody::FootRadius + 0.1);
}

TEST(InputControllerPointer, AClickedTargetIsReachedAroundThePillar) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    InputController* input = UnitGlob::add_input_controller_to_unit(hero);
    UnitBody* body = hero->get_unit_body();
    const Vector2 target{700, 100};
    field.click(target);
    EXPECT_TRUE(input->is_following_target);
    EXPECT_FALSE(input->is_mouse_held);
    double deepest = 0.0;
    // The cap of 600 ticks ends the loop when the hero gets stuck. The position is checked after
    // each tick, so cutting through the pillar fails on that tick, and `deepest` keeps the largest
    // y to prove the detour went below the foot.
    for (int i = 0; i < 600 && input->is_following_target; ++i) {
        field.tick();
        const Vector2 p = body->get_position();
        deepest = std::max(deepest, p.y);
        ASSERT_FALSE(FieldLayout::in_pillar(p)) << "walked into the pillar at " << p.x << "," << p.y;
    }
    EXPECT_FALSE(input->is_following_target) << "the walk ended";
    EXPECT_LT(body->get_position().distance_to(target), 12.0);
    EXPECT_GT(deepest, FieldLayout::PillarFoot) << "went round the pillar's foot";
    field.tick(10);
    EXPECT_TRUE(body->is_stopped);
}

TEST(InputControllerPointer, AMovementKeyEndsThePointerWalk) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    InputController* input = UnitGlob::add_input_controller_to_unit(hero);
    field.click({300, 400});
    field.tick(10);
    field.press("move_up");
    // Read before any tick: the key press itself drops the target. Letting the key go does not
    // bring it back.
    EXPECT_FALSE(input->is_following_target);
    field.release("move_up");
    field.tick(20);
    EXPECT_TRUE(hero->get_unit_body()->is_stopped) << "no walk resumes once the key is let go";
}

TEST(InputControllerPointer, OpposingKeysLetTheHeldPointerTakeOver) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    UnitGlob::add_input_controller_to_unit(hero);
    // Left and right add up to no direction, so the keys do not count as steering and the held
    // pointer leads the hero down from y 100.
    field.press("move_left");
    field.press("move_right");
    field.point_at({100, 300});
    field.press("targeted_move");
    field.tick(30);
    EXPECT_GT(hero->get_unit_body()->get_position().y, 150.0);
}

TEST(InputControllerPointer, AHeldPointerDropsAnArrowEveryFifthOfASecond) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    UnitGlob::add_input_controller_to_unit(hero);
    std::vector<Vector2> drops;
    // Connected before the press so that the first arrow is counted. The handler reads the
    // position as the arrow enters the tree, so an arrow has to be placed before it is added.
    field.map->child_entered_tree.connect([&drops](eng::Node* n) {
        if (auto* arrow = dynamic_cast<NavArrowBody*>(n)) drops.push_back(arrow->get_position());
    });
    // Pointing into the pillar: the arrow marks the reachable end of the path, off the pillar.
    field.point_at({400, 200});
    field.press("targeted_move");
    field.tick(60);
    EXPECT_GE(drops.size(), 5u);
    EXPECT_LE(drops.size(), 6u);
    for (Vector2 p : drops) EXPECT_FALSE(FieldLayout::in_pillar(p, 1.0)) << p.x << "," << p.y;
    field.release("targeted_move");
    field.tick(60);
    int left = 0;
    for (eng::Node* n : field.map->get_children()) left += dynamic_cast<NavArrowBody*>(n) != nullptr;
    EXPECT_EQ(left, 0) << "each arrow goes when its animation ends";
}

TEST(InputControllerBlocks, NestedBlocksNeedAsManyRemovesAndHeldKeysResumeAtOnce) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    InputController* input = UnitGlob::add_input_controller_to_unit(hero);
    UnitBody* body = hero->get_unit_body();
    input->add_block();
    input->add_block();
    // Key state is still recorded while blocked, but a pointer press is dropped. That is why the
    // key works as soon as the last block goes and the pointer hold does not.
    field.press("move_right");
    field.point_at({100, 400});
    field.press("targeted_move");
    field.tick(20);
    EXPECT_TRUE(body->is_stopped) << "blocked input moves nothing";
    EXPECT_FALSE(input->is_mouse_held) << "pointer presses are ignored while blocked";
    input->remove_block();
    field.tick(5);
    EXPECT_TRUE(body->is_stopped) << "one block is still on";
    input->remove_block();
    EXPECT_FALSE(input->is_disabled);
    EXPECT_FALSE(input->is_mouse_held) << "a pointer hold must be pressed anew";
    field.tick(5);
    EXPECT_FALSE(body->is_stopped) << "the key held through the block acts at once";
    EXPECT_GT(body->get_velocity().x, 0.0);
    // The two adds were already undone, 2 to 1 to 0, so this remove has no partner.
    input->remove_block();
    EXPECT_FALSE(input->is_disabled) << "a stray remove leaves it enabled";
}

TEST(InputControllerBlocks, ADeadHeroKeepsItsKeysAndWalksOnRevival) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    InputController* input = UnitGlob::add_input_controller_to_unit(hero);
    field.tick();
    // Only the signal is sent; the test does not touch health. The key goes down after the death,
    // yet its flag is kept, and the revival lets it act without a new press.
    hero->get_unit_info()->died.emit();
    field.press("move_down");
    field.tick(10);
    EXPECT_TRUE(hero->get_unit_body()->is_stopped);
    EXPECT_TRUE(input->direction_key_flags[1]);
    hero->get_unit_info()->revived.emit();
    field.tick(5);
    EXPECT_GT(hero->get_unit_body()->get_position().y, 101.0);
}

TEST(InputControllerLifecycle, KillingClearsTheHubOnce) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    InputController* input = UnitGlob::add_input_controller_to_unit(hero);
    // The unit's reference is cleared within the call, but the node must outlive it: the flag is
    // read and the method called again before the tick, after which the body no longer has the
    // node.
    input->kill_node();
    EXPECT_EQ(hero->input_controller.get(), nullptr);
    EXPECT_TRUE(input->is_disabled);
    input->kill_node();
    field.tick();
    EXPECT_EQ(hero->get_unit_body()->get_node_or_null("InputController"), nullptr);
}

TEST(UnitControllerThrottle, ArrivalSlowsInsideTheSlowdownRadius) {
    // Full throttle from 40 units outward, and the square root of distance over 40 inside: 25
    // gives about 0.79, 10 gives 0.5, 0 gives a stop.
    const std::pair<double, double> cases[] = {
        {80, 1.0}, {40, 1.0}, {25, std::sqrt(25.0 / 40)}, {10, 0.5}, {0, 0.0}};
    for (auto [distance, want] : cases)
        EXPECT_NEAR(UnitController::compute_arrival_throttle(distance), want, 1e-12) << distance;
}

TEST(MoveToControllerWalk, WalksToThePointAnnouncesItOnceAndGoes) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    MoveToController* move = UnitGlob::add_move_to_controller_to_unit(hero, {700, 400});
    int reached = 0;
    move->reached_point.connect([&reached] { ++reached; });
    for (int i = 0; i < 600 && reached == 0; ++i) {
        field.tick();
        ASSERT_FALSE(FieldLayout::in_pillar(hero->get_unit_body()->get_position()));
    }
    EXPECT_EQ(reached, 1);
    EXPECT_LT(hero->get_unit_body()->get_position().distance_to({700, 400}), 12.0);
    EXPECT_EQ(hero->move_to_controller.get(), nullptr);
    field.tick(10);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(hero->get_unit_body()->is_stopped);
}

TEST(FollowNodeControllerWalk, ReachesAStandingTargetOnceAndAgainWhenItMoves) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    UnitRoot* friend_unit = field.spawn_hero({100, 400}, "Friend");
    // The hero stops about 40 units away, and the last argument, false, keeps the controller after
    // arrival. Moving the friend from (100, 400) to (300, 400) puts it well outside that distance
    // again, so a second arrival is counted.
    FollowNodeController* follow = UnitGlob::create_follow_node(hero, friend_unit, 40.0, false);
    int reached = 0;
    follow->reached_point.connect([&reached] { ++reached; });
    field.tick(180);
    EXPECT_EQ(reached, 1) << "a standing target is reached once, not every step";
    EXPECT_LT(hero->get_global_position().distance_to(friend_unit->get_global_position()), 45.0);
    friend_unit->get_unit_body()->set_position({300, 400});
    field.tick(180);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(hero->follow_node_controller.get(), follow) << "kept without the free-on-arrival flag";
}

TEST(FollowNodeControllerWalk, FreeOnArrivalEndsTheControllerAtTheTarget) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    UnitRoot* foe = field.spawn_hero({200, 300}, "Foe");
    FollowNodeController* follow = UnitGlob::create_follow_node(hero, foe, 60.0, true);
    int reached = 0;
    follow->reached_point.connect([&reached] { ++reached; });
    field.tick(180);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(hero->follow_node_controller.get(), nullptr);
}

TEST(NavArrowMapSpace, TheMarkerMovesIntoTheFirstMapSpaceOnly) {
    TestField field;
    auto* a = field.map->create_child<MapSpace>();
    auto* b = field.map->create_child<MapSpace>();
    auto* body = static_cast<NavArrowBody*>(field.map->add_child(NavArrowBody::create()));
    NavArrow* arrow = body->nav_arrow.get();
    eng::TrackEntryRef drop = arrow->get_animation_state()->get_current(0);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->get_animation_name(), NavArrow::AnimationName);
    EXPECT_FALSE(drop->get_loop()) << "one play is the marker's whole life";
    // The two entries come in the same frame and the move waits for the next, so the first space
    // has to be remembered and the second ignored.
    body->map_space_entered(a);
    body->map_space_entered(b);
    EXPECT_EQ(arrow->get_parent(), body) << "waits a frame";
    field.tick();
    EXPECT_EQ(arrow->get_parent(), a);
    body->map_space_exited(a);
    // The arrow now sits under the map space and not under its body, so removing one does not take
    // the other along as a child. Both must still be gone when the animation is over.
    field.tick(40);
    EXPECT_EQ(field.map->get_node_or_null("NavArrowBody"), nullptr) << "the body goes with the animation";
    EXPECT_EQ(a->get_child_count(), 0);
}

TEST(NavArrowMapSpace, AMarkerWithoutItsFigureTakesItsBodyWithIt) {
    TestField field;
    std::unique_ptr<NavArrowBody> made = NavArrowBody::create();
    // With no figure there is no animation whose end could remove the marker, so the body has to
    // go by another path than the normal end.
    made->nav_arrow.get()->set_figure(nullptr);
    field.map->add_child(std::move(made));
    field.tick();
    EXPECT_EQ(field.map->get_node_or_null("NavArrowBody"), nullptr) << "no body is left behind unseen";
}

}  // namespace
}  // namespace quib::test
