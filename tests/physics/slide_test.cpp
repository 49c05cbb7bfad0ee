/*
 * Moves circular bodies with move_and_slide against walls and other bodies and checks where they
 * end up. A tick lasts 1/60 s, so a velocity of 600 is 10 px a step, and a body of radius 10 rests
 * with its centre 10 px from a surface. Longer moves go through walk, which pairs a slide with a
 * tick of the world.
 */
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace eng::test {
namespace {

using Mode = CollisionPolygon2D::BuildMode;

// Sets the velocity anew each round, because sliding takes away the part that runs into a wall;
// without that a body would stop pressing after its first contact.
void walk(PhysicsMap& m, CharacterBody2D* body, Vector2 velocity, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        body->set_velocity(velocity);
        body->move_and_slide();
        m.tick();
    }
}

TEST(SlideMovement, ABodyInTheOpenMovesByItsVelocity) {
    PhysicsMap m;
    CharacterBody2D* hero = m.body({0, 0});
    hero->set_velocity({120, -60});
    EXPECT_FALSE(hero->move_and_slide());
    EXPECT_TRUE(hero->get_position().is_equal_approx({2, -1}));
    EXPECT_TRUE(hero->get_last_motion().is_equal_approx({2, -1}));
    EXPECT_EQ(hero->get_slide_collision_count(), 0);
}

TEST(SlideMovement, ABodyPushedDiagonallyIntoAWallSlidesAlongIt) {
    PhysicsMap m;
    // A wall along x = 100, as a solid block.
    StaticBody2D* wall = m.wall({{100, -500}, {140, -500}, {140, 500}, {100, 500}}, Mode::SOLIDS);
    CharacterBody2D* hero = m.body({80, 0});
    // 5 px a step on each axis: x gains its 10 px in two steps, while y can reach 150 in thirty.
    walk(m, hero, {300, 300}, 30);
    EXPECT_NEAR(hero->get_position().x, 90.0, 0.05) << "stopped at the wall";
    EXPECT_GT(hero->get_position().y, 140.0) << "kept moving along it";
    ASSERT_GE(hero->get_slide_collision_count(), 1);
    const KinematicCollision2D& c = hero->get_slide_collision(0);
    EXPECT_NEAR(c.normal.x, -1.0, 1e-6);
    EXPECT_NEAR(c.normal.y, 0.0, 1e-6);
    EXPECT_EQ(c.collider.get(), wall);
    EXPECT_NEAR(hero->get_velocity().x, 0.0, 1e-6) << "the velocity lost its part into the wall";
    EXPECT_NEAR(hero->get_velocity().y, 300.0, 1e-6);
    EXPECT_NEAR(hero->get_last_motion().x, 0.0, 0.05);
    EXPECT_NEAR(hero->get_last_motion().y, 5.0, 0.05);
}

TEST(SlideMovement, ABodyPushedIntoACornerStops) {
    PhysicsMap m;
    // A room drawn as a closed outline of segments; the body heads for its bottom right corner.
    m.wall({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, Mode::SEGMENTS);
    CharacterBody2D* hero = m.body({100, 100});
    walk(m, hero, {400, 250}, 60);
    EXPECT_NEAR(hero->get_position().x, 190.0, 0.05);
    EXPECT_NEAR(hero->get_position().y, 190.0, 0.05);
    walk(m, hero, {400, 250}, 1);
    EXPECT_LT(hero->get_last_motion().length(), 0.05) << "pinned in the corner";
    EXPECT_GE(hero->get_slide_collision_count(), 1);
}

TEST(SlideMovement, AFastBodyDoesNotPassThroughAThinWall) {
    PhysicsMap m;
    m.wall({{100, -100}, {100, 100}}, Mode::SEGMENTS);
    CharacterBody2D* hero = m.body({80, 0}, 5);
    // A step covers 50 px, enough to land at 130, beyond the wall, if just the end point were
    // tested. With radius 5 the body must stop at 95.
    walk(m, hero, {3000, 0}, 3);
    EXPECT_LE(hero->get_position().x, 95.01);
}

TEST(SlideMovement, OnlyBodiesOnLayersInTheMaskBlock) {
    PhysicsMap m;
    StaticBody2D* gate = m.wall({{100, -100}, {120, -100}, {120, 100}, {100, 100}}, Mode::SOLIDS);
    gate->set_collision_layer(1u << 4);
    CharacterBody2D* hero = m.body({80, 0});
    walk(m, hero, {600, 0}, 10);
    EXPECT_GT(hero->get_position().x, 130.0) << "a mask without the gate's layer walks through";
    hero->set_position({80, 0});
    hero->set_collision_mask(1u | (1u << 4));
    walk(m, hero, {600, 0}, 10);
    EXPECT_NEAR(hero->get_position().x, 90.0, 0.05);
}

TEST(SlideMovement, ABodyPlacedInsideAWallIsPushedOut) {
    PhysicsMap m;
    m.wall({{100, -100}, {140, -100}, {140, 100}, {100, 100}}, Mode::SOLIDS);
    // The centre is 4 px inside the left face, so the way out is 14 px to x = 90. The velocity is
    // zero, which leaves the push as the sole cause of motion.
    CharacterBody2D* hero = m.body({104, 0});
    walk(m, hero, {0, 0}, 1);
    EXPECT_NEAR(hero->get_position().x, 90.0, 0.05);
}

TEST(SlideMovement, MovingBodiesBlockEachOtherWhenTheirMasksSaySo) {
    PhysicsMap m;
    CharacterBody2D* a = m.body({0, 0});
    CharacterBody2D* b = m.body({30, 0});
    a->set_collision_mask(0);
    b->set_collision_mask(0);
    // Three steps of 10 px end on b's centre at 30; with the mask set, the two radii hold a at 30
    // - 20 = 10. The mask of b stays 0 throughout, so the mover's mask is what counts.
    walk(m, a, {600, 0}, 3);
    EXPECT_NEAR(a->get_position().x, 30.0, 1e-6) << "passes through";
    a->set_position({0, 0});
    a->set_collision_mask(1);
    walk(m, a, {600, 0}, 3);
    EXPECT_NEAR(a->get_position().x, 10.0, 0.05);
}

}  // namespace
}  // namespace eng::test
