/*
 * Tests the shape geometry beneath the physics world, mostly without a scene. Shapes are broken
 * into convex pieces under a transform, and the pieces are then compared for overlap or for the
 * push that separates them. The last two tests go through a physics map instead, to see which
 * points a filled polygon outline covers and which outlines are refused.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/convex_piece.h"
#include "engine/physics/shape_2d.h"
#include "tests/physics/physics_fixture.h"

namespace eng::test {
namespace {

struct Placed {
    ShapeRef shape;
    Transform2D xform;
};

// Fixes the scale at 1, so the scaling test builds its transform itself.
Placed at(ShapeRef s, Vector2 p, double rotation = 0.0) {
    return {std::move(s), Transform2D::from_parts(p, rotation, {1, 1})};
}

// Two shapes overlap as soon as one piece of the first meets one piece of the second. A shape that
// yields no pieces overlaps nothing.
bool overlap(const Placed& a, const Placed& b) {
    std::vector<ConvexPiece> pa, pb;
    a.shape->append_pieces(a.xform, pa);
    b.shape->append_pieces(b.xform, pb);
    for (auto& x : pa)
        for (auto& y : pb)
            if (pieces_overlap(x, {}, y)) return true;
    return false;
}

ShapeRef capsule(double r, double h) { return std::make_shared<CapsuleShape2D>(r, h); }
ShapeRef convex(std::vector<Vector2> pts) { return std::make_shared<ConvexPolygonShape2D>(std::move(pts)); }
ShapeRef segment(Vector2 a, Vector2 b) { return std::make_shared<SegmentShape2D>(a, b); }
// The points are read in pairs, each pair being one wall. The inside is therefore empty, and a
// circle in the middle touches nothing.
ShapeRef hollow_square(double s) {
    return std::make_shared<ConcavePolygonShape2D>(
        std::vector<Vector2>{{0, 0}, {s, 0}, {s, 0}, {s, s}, {s, s}, {0, s}, {0, s}, {0, 0}});
}

struct OverlapCase {
    const char* what;
    Placed a, b;
    bool overlaps;
};

TEST(ShapeOverlap, EveryPairOfShapesMeetsWhereItsOutlinesDo) {
    // Turned by 45 degrees, a square of side 20 reaches 14.14 along the axes instead of 10. At x
    // 23 its corner comes to 8.86, inside the other square's side at 10.
    const double q = PI / 4;
    const OverlapCase cases[] = {
        {"circles apart", at(circle(10), {0, 0}), at(circle(10), {21, 0}), false},
        {"circles touching", at(circle(10), {0, 0}), at(circle(10), {20, 0}), true},
        {"small circle inside a big one", at(circle(50), {0, 0}), at(circle(5), {10, 10}), true},
        {"rectangles sharing an edge", at(rect(20, 20), {0, 0}), at(rect(20, 20), {20, 0}), true},
        {"rectangles a hair apart", at(rect(20, 20), {0, 0}), at(rect(20, 20), {20.01, 0}), false},
        {"rectangle inside a rectangle", at(rect(100, 100), {0, 0}), at(rect(10, 10), {5, 5}), true},
        {"diamond corner clear of a square's corner", at(rect(20, 20), {0, 0}), at(rect(20, 20), {24, 24}, q),
         false},
        {"diamond corner into a square's side", at(rect(20, 20), {0, 0}), at(rect(20, 20), {23, 0}, q), true},
        {"circle by a rectangle's corner, outside", at(rect(20, 20), {0, 0}), at(circle(5), {14, 14}), false},
        {"circle on a rectangle's side", at(rect(20, 20), {0, 0}), at(circle(5), {14, 0}), true},
        {"capsule end reaching a circle", at(capsule(5, 40), {0, 0}), at(circle(5), {0, 24}), true},
        {"capsule side clear of a circle", at(capsule(5, 40), {0, 0}), at(circle(5), {10.5, 0}), false},
        {"capsule turned to lie flat", at(capsule(5, 40), {0, 0}, PI / 2), at(circle(5), {24, 0}), true},
        {"triangle and circle near its long edge", at(convex({{0, 0}, {40, 0}, {0, 40}}), {0, 0}),
         at(circle(5), {24, 24}), false},
        {"triangle and circle over its long edge", at(convex({{0, 0}, {40, 0}, {0, 40}}), {0, 0}),
         at(circle(5), {22, 22}), true},
        {"convex outline in the other winding", at(convex({{0, 0}, {0, 40}, {40, 0}}), {0, 0}),
         at(circle(5), {22, 22}), true},
        {"segment through a circle", at(segment({-50, 0}, {50, 0}), {0, 0}), at(circle(5), {0, 4}), true},
        {"segment beside a circle", at(segment({-50, 0}, {50, 0}), {0, 0}), at(circle(5), {0, 6}), false},
        {"segment crossing a rectangle", at(segment({-50, -50}, {50, 50}), {0, 0}), at(rect(4, 4), {0, 0}),
         true},
        {"crossing segments", at(segment({-5, 0}, {5, 0}), {0, 0}), at(segment({0, -5}, {0, 5}), {0, 0}),
         true},
        {"collinear segments apart", at(segment({0, 0}, {5, 0}), {0, 0}), at(segment({6, 0}, {9, 0}), {0, 0}),
         false},
        {"circle inside a hollow square", at(hollow_square(100), {0, 0}), at(circle(10), {50, 50}), false},
        {"circle on a hollow square's wall", at(hollow_square(100), {0, 0}), at(circle(10), {95, 50}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(overlap(c.a, c.b), c.overlaps) << c.what;
        // Swapping the arguments must not change the answer, since the piece test takes the two
        // sides in different roles.
        EXPECT_EQ(overlap(c.b, c.a), c.overlaps) << c.what << " (the other way round)";
    }
}

TEST(ShapeOverlap, AScaledShapeGrowsWithItsTransform) {
    Placed big = {circle(10), Transform2D::from_parts({0, 0}, 0, {3, 3})};
    // Scaled by 3, the radius 10 becomes 30. Adding the small circle's 1 gives a reach of 31, so a
    // centre at 30 overlaps and one at 31.5 does not.
    EXPECT_TRUE(overlap(big, at(circle(1), {30, 0})));
    EXPECT_FALSE(overlap(big, at(circle(1), {31.5, 0})));
}

TEST(ShapeOverlap, SeparationPushesOutAlongTheShallowestWay) {
    std::vector<ConvexPiece> wall, ball;
    // The wall's side lies at y 10 and the ball spans y 5 to 25, so they overlap by 5. Pushing
    // along y is far shorter than pushing the ball out past an end of the wall.
    rect(100, 20)->append_pieces(Transform2D(), wall);
    circle(10)->append_pieces(Transform2D::from_parts({0, 15}, 0, {1, 1}), ball);
    Separation s;
    ASSERT_TRUE(pieces_separation(ball[0], {}, wall[0], s));
    EXPECT_NEAR(s.normal.x, 0.0, 1e-9);
    // The normal points from the wall towards the ball, the first argument, so moving the ball by
    // normal times depth parts the two.
    EXPECT_NEAR(s.normal.y, 1.0, 1e-9);
    EXPECT_NEAR(s.depth, 5.0, 1e-9);
}

TEST(ShapeOverlap, AConcaveFilledOutlineCoversItsInsideButNotItsNotch) {
    PhysicsMap m;
    // An L: the notch at the top right is open.
    auto* area = m.map->create_child<Area2D>();
    area->create_child<CollisionPolygon2D>(
        std::vector<Vector2>{{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {0, 100}});
    m.tick();
    auto hits = [&](Vector2 p) {
        return !m.world().intersect_point(p, PhysicsWorld::ALL_LAYERS, true).empty();
    };
    EXPECT_TRUE(hits({25, 25}));
    EXPECT_TRUE(hits({75, 75}));
    // The point lies within the outline's bounding box and its convex hull edge region, so only a
    // fill that follows the notch leaves it uncovered.
    EXPECT_FALSE(hits({75, 25}));
}

// A filled outline that crosses or touches itself has no inside: it gives no shape and says so.
TEST(ShapeOverlap, AFilledOutlineThatCrossesOrTouchesItselfHasNoShape) {
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        Vector2 inside;  // a point the outline seems to enclose
    };
    // The bow tie's diagonals cross at (50, 50), and the pinched squares visit (50, 50) twice.
    // Each test point lies in a part that looks enclosed.
    const Case cases[] = {
        {"bow tie", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, {20, 50}},
        {"star drawn in one stroke", {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}, {50, 45}},
        {"two squares pinched at a corner",
         {{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 50}, {0, 50}},
         {25, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsMap m;
        // Starts capturing before the polygon is set, so the warning is caught whether it comes
        // from the setter or from the tick.
        LogCapture log;
        auto* area = m.map->create_child<Area2D>();
        auto* poly = area->create_child<CollisionPolygon2D>();
        // Named before the outline is given, because the warning is expected to quote the name.
        poly->set_name("Hedge");
        poly->set_polygon(c.outline);
        m.tick();
        EXPECT_TRUE(m.world().intersect_point(c.inside, PhysicsWorld::ALL_LAYERS, true).empty());
        EXPECT_TRUE(
            log.contains("[CollisionPolygon2D] 'Hedge': the outline cannot be filled", LogLevel::WARNING));
    }
}

}  // namespace
}  // namespace eng::test
