/*
 * Checks geometry, random and navigation helpers against hand-worked results. Most tests loop over
 * a local table of cases and compare within a small tolerance, so that rounding does not decide
 * the outcome. The random helpers are sampled thousands of times and judged by proportion. Both
 * clamp tests build the same two-room scene, whose constructor steps the tree once before its
 * navigation map is queried.
 */
#include "main/helper/math_glob.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_region_2d.h"

namespace quib {
namespace {

using eng::Vector2;
using Polygon = std::vector<Vector2>;

// The corners go round the edge in order; swapping two neighbours would make the outline cross
// itself and spoil the expected areas.
Polygon box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Both checks are non-fatal, so a wrong x still lets y be reported. The message carries the wanted
// point because the failing line is the same for every caller.
void expect_near(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << "x of (" << want.x << ", " << want.y << ")";
    EXPECT_NEAR(got.y, want.y, 1e-9) << "y of (" << want.x << ", " << want.y << ")";
}

TEST(MathGlobCircle, PointsSpreadEvenlyFromTheRotation) {
    struct Case {
        double radius;
        int count;
        double rotation;
        Vector2 offset;
        std::vector<Vector2> want;
    };
    // Four points lie a quarter turn apart: index 1 is at PI / 2, so (10, 0) plus (0, 100) gives
    // (10, 100). A single point sits on the offset itself, whatever the radius and rotation, and a
    // count of 0 gives an empty list.
    const Case cases[] = {
        {100, 4, 0.0, {10, 0}, {{110, 0}, {10, 100}, {-90, 0}, {10, -100}}},
        // A quarter turn puts the first point below the centre (y grows downward).
        {50, 2, eng::PI / 2, {0, 0}, {{0, 50}, {0, -50}}},
        {30, 1, 1.0, {7, 8}, {{7, 8}}},
        {30, 0, 0.0, {7, 8}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector2> got =
            MathGlob::get_positions_around_circle(c.radius, c.count, c.rotation, c.offset);
        // This has to be fatal: the loop runs over got and indexes want, so a longer result would
        // read past the end of the table's list.
        ASSERT_EQ(got.size(), c.want.size()) << "count " << c.count;
        for (size_t i = 0; i < got.size(); ++i) expect_near(got[i], c.want[i]);
    }
}

TEST(MathGlobAreas, TrianglesAndPolygons) {
    EXPECT_DOUBLE_EQ(MathGlob::triangle_area({0, 0}, {4, 0}, {0, 3}), 6.0);
    EXPECT_DOUBLE_EQ(MathGlob::triangle_area({0, 0}, {0, 3}, {4, 0}), 6.0) << "either winding";
    EXPECT_DOUBLE_EQ(MathGlob::triangle_area({0, 0}, {2, 2}, {5, 5}), 0.0) << "degenerate";

    struct Case {
        const char* name;
        Polygon polygon;
        double area;
    };
    // The first two rows list the same corners in opposite directions, so the sign of the winding
    // must be dropped. The L is a 20 by 20 square less one 10 by 10 corner: 400 - 100 = 300.
    const Case cases[] = {
        {"ten by ten square", box(0, 0, 10, 10), 100.0},
        {"same square the other way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100.0},
        {"an L of three squares", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300.0},
        {"two points", {{0, 0}, {5, 5}}, 0.0},
        {"all on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathGlob::polygon_area(c.polygon), c.area, 1e-9) << c.name;
        // The small area is the same area divided by 100, so the L gives 3.
        EXPECT_NEAR(MathGlob::small_polygon_area(c.polygon), c.area / 100.0, 1e-9) << c.name;
    }
}

TEST(MathGlobChance, TrianglePointsLandInsideAndSpreadOverTheArea) {
    eng::global_rng().set_seed(7);
    const Vector2 a{0, 0}, b{100, 0}, c{0, 100};
    int near_corner_a = 0;
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i) {
        const Vector2 p = MathGlob::random_triangle_point(a, b, c);
        // With these corners the triangle is exactly x >= 0, y >= 0 and x + y <= 100, one check
        // for each edge.
        ASSERT_GE(p.x, -1e-9);
        ASSERT_GE(p.y, -1e-9);
        ASSERT_LE(p.x + p.y, 100.0 + 1e-9);
        if (p.x + p.y < 50.0) ++near_corner_a;
    }
    // The corner triangle below the half-way line holds a quarter of the area; without the square
    // root half the points would crowd there.
    EXPECT_NEAR(near_corner_a / double(Draws), 0.25, 0.03);

    int plus = 0;
    for (int i = 0; i < Draws; ++i) {
        const int sign = MathGlob::get_pos_or_neg_one();
        ASSERT_TRUE(sign == 1 || sign == -1);
        if (sign == 1) ++plus;
    }
    // For 4000 fair draws the standard deviation of this share is about 0.008, so 0.04 leaves room
    // for five of them.
    EXPECT_NEAR(plus / double(Draws), 0.5, 0.04);
}

TEST(MathGlobSteps, LinearStepAndBoundingBox) {
    // The value comes last, after both edges: 3 gives (3 - 2) / (4 - 2) = 0.5, and values outside
    // 2 to 4 are held at 0 or 1.
    const std::pair<double, double> steps[] = {{3, 0.5}, {2, 0.0}, {4, 1.0}, {1, 0.0}, {9, 1.0}};
    for (auto [x, want] : steps) EXPECT_DOUBLE_EQ(MathGlob::linearstep(2, 4, x), want) << "x " << x;
    EXPECT_DOUBLE_EQ(MathGlob::inv_lerp(10, 20, 15), 0.5);

    // The lowest corner is (-1, -2) and the highest (4, 5); the second member is the extent, 5 by
    // 7, not the far corner.
    const eng::Rect2 r = MathGlob::polygon_bounding_box({{3, -2}, {-1, 5}, {4, 1}});
    expect_near(r.position, {-1, -2});
    expect_near(r.size, {5, 7});
    // Each axis is compared by itself, so the result (1, 2) is neither of the two inputs.
    expect_near(MathGlob::minv({1, 5}, {3, 2}), {1, 2});
    expect_near(MathGlob::maxv({1, 5}, {3, 2}), {3, 5});
}

// Two rooms side by side with a gap between them: west on layer 1, east on layer 2.
struct TwoRooms {
    eng::SceneTree tree;
    // Both pointers refer to nodes inside the tree above and must not be used after it is gone.
    eng::NavigationRegion2D* west = nullptr;
    eng::NavigationRegion2D* east = nullptr;
    TwoRooms() {
        auto* map = tree.get_root()->create_child<eng::Node2D>();
        west = map->create_child<eng::NavigationRegion2D>();
        west->set_polygons({box(0, 0, 100, 100)});
        west->set_navigation_layers(1);
        east = map->create_child<eng::NavigationRegion2D>();
        east->set_polygons({box(200, 0, 300, 100)});
        east->set_navigation_layers(2);
        tree.step(1.0 / 60);
    }
    eng::NavMap& nav() { return *eng::NavMap::of(tree); }
};

TEST(MathGlobClamps, NavigableClampFindsTheNearestRegionOfTheMask) {
    TwoRooms rooms;
    ASSERT_GT(rooms.nav().get_iteration_id(), 0u);
    struct Case {
        Vector2 point;
        uint32_t mask;
        Vector2 want;
    };
    // The mask is a set of bits: 1 is west, 2 east, 3 both, and 4 matches neither. At x = 140 the
    // west edge is 40 away and the east edge 60; at x = 170 it is 70 against 30.
    const Case cases[] = {
        {{50, 50}, 1, {50, 50}},    // already on the ground
        {{140, 50}, 3, {100, 50}},  // in the gap, nearer the west room
        {{170, 50}, 3, {200, 50}},  // nearer the east room
        {{170, 50}, 1, {100, 50}},  // the east room is not on the mask
        {{50, -40}, 2, {200, 0}},   // only the east room counts
        {{150, 50}, 3, {100, 50}},  // a tie goes to the first region
        {{150, 50}, 4, {150, 50}},  // no region on the mask: unchanged
    };
    for (const Case& c : cases) {
        const Vector2 got = MathGlob::clamp_point_to_navigable(c.point, rooms.nav(), c.mask);
        EXPECT_NEAR(got.x, c.want.x, 1e-6) << c.point.x << "," << c.point.y << " mask " << c.mask;
        EXPECT_NEAR(got.y, c.want.y, 1e-6) << c.point.x << "," << c.point.y << " mask " << c.mask;
    }
}

TEST(MathGlobClamps, AnchorClampStopsAtTheAnchorsRegionBorder) {
    TwoRooms rooms;
    struct Case {
        const char* name;
        Vector2 point;
        Vector2 anchor;
        Vector2 want;
        double tolerance;
    };
    const Case cases[] = {
        {"a point in the anchor's room stays, however far", {95, 95}, {5, 5}, {95, 95}, 1e-9},
        // From (50, 50) to (250, 50) the west room owns the closest point up to x = 150: the
        // bisection stops within 1/256 of the 200 px segment short of it.
        {"a point in the other room is pulled back to the gap's middle",
         {250, 50},
         {50, 50},
         {150, 50},
         200.0 / 256},
        {"from the east side the other way", {50, 50}, {250, 50}, {150, 50}, 200.0 / 256},
    };
    for (const Case& c : cases) {
        const Vector2 got = MathGlob::clamp_point_to_anchor_region(c.point, c.anchor, rooms.nav());
        EXPECT_NEAR(got.x, c.want.x, c.tolerance) << c.name;
        EXPECT_NEAR(got.y, c.want.y, 1e-9) << c.name;
        // The middle itself belongs to the west room, so coming from the east the result has to
        // stop just above x = 150 to pass.
        EXPECT_EQ(rooms.nav().get_closest_point_owner(got), rooms.nav().get_closest_point_owner(c.anchor))
            << c.name << ": the result stays on the anchor's side";
    }
}

}  // namespace
}  // namespace quib
