/*
 * Checks path finding and closest point queries on maps built from hand-made regions and links.
 * Tests create regions in a NavWorld and then ask its NavMap, often with no tick in between, so a
 * query has to take pending changes into account. Layer masks decide which regions and links a
 * query may use. Where no full route exists, the tests expect a path that stops at the last
 * reachable ground, and where there is no usable ground a closest point query gives back the point
 * it was asked about.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "tests/nav/nav_fixture.h"

namespace eng::test {
namespace {

// A square room with a square pillar in the middle, made of the four convex pieces around it.
std::vector<Polygon> room_with_pillar() {
    // The upper and lower strips span the full width, and the two side pieces fill the gaps beside
    // the hole from (100, 100) to (200, 200). The side pieces touch only part of the strips' long
    // edges, so the room is connected only if partly shared edges are joined.
    return {box(0, 0, 300, 100), box(0, 200, 300, 300), box(0, 100, 100, 200), box(200, 100, 300, 200)};
}

bool near(Vector2 a, Vector2 b, double eps = 0.5) { return a.distance_to(b) <= eps; }

TEST(NavPaths, APathGoesAroundAnObstacleByItsCorners) {
    NavWorld w;
    w.region(room_with_pillar());
    auto path = w.nav().get_path({50, 150}, {250, 150});
    // Start, two pillar corners and end make four points. Start and end lie at the pillar's middle
    // height, so both ways round are equally long and the test accepts either.
    ASSERT_GE(path.size(), 4u);
    EXPECT_TRUE(near(path.front(), {50, 150}));
    EXPECT_TRUE(near(path.back(), {250, 150}));
    // Over the top or under the bottom of the pillar, touching its two corners on that side.
    bool over = near(path[1], {100, 100}) && near(path[2], {200, 100});
    bool under = near(path[1], {100, 200}) && near(path[2], {200, 200});
    EXPECT_TRUE(over || under) << path[1].x << "," << path[1].y;
}

TEST(NavPaths, EitherWindingOfTheRegionsPolygonsGivesTheSameMap) {
    auto reversed = room_with_pillar();
    // Reversing the corner order flips the winding and leaves the shape as it was.
    for (auto& p : reversed) std::reverse(p.begin(), p.end());
    for (auto polygons : {room_with_pillar(), reversed}) {
        NavWorld w;
        w.region(polygons);
        EXPECT_EQ(w.nav().get_polygon_count(), 4u);
        EXPECT_TRUE(near(w.nav().get_closest_point({150, 50}), {150, 50}));
        auto path = w.nav().get_path({50, 150}, {250, 150});
        ASSERT_GE(path.size(), 4u);
        EXPECT_TRUE(near(path.back(), {250, 150}));
        double length = 0.0;
        for (size_t i = 1; i < path.size(); ++i) length += path[i].distance_to(path[i - 1]);
        // From (50, 150) to the corner (100, 100) is about 70.71, along the pillar 100, and from
        // the next corner to the end 70.71 again, so about 241.42 in all.
        EXPECT_NEAR(length, 2 * std::hypot(50.0, 50.0) + 100.0, 0.5) << "the shortest way round";
    }
}

TEST(NavPaths, TheMapsYAxisIsTheGroundsSecondAxis) {
    NavWorld w;
    // A tall narrow corridor with a bend: only a correct (x, y) to ground mapping finds this way.
    w.region({box(0, 0, 40, 400), box(0, 400, 300, 440)});
    auto path = w.nav().get_path({20, 10}, {290, 420});
    // The route turns once, at the inner corner (40, 400) where the two boxes meet, so it has a
    // start, one corner and an end.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_TRUE(near(path[1], {40, 400}));
    EXPECT_TRUE(near(w.nav().get_closest_point({100, 200}), {40, 200}));
}

TEST(NavQueries, APointOnTheGroundIsItsOwnClosestPoint) {
    // The queries must look a little above and below the ground plane to find it.
    NavWorld w;
    w.region({box(0, 0, 100, 100)});
    for (Vector2 p : {Vector2(50, 50), Vector2(0, 0), Vector2(100, 37.5), Vector2(0.25, 99.75)})
        EXPECT_TRUE(near(w.nav().get_closest_point(p), p, 1e-3)) << p.x << "," << p.y;
}

TEST(NavQueries, TheClosestPointFromOutsideTheMapIsOnItsEdge) {
    NavWorld w;
    w.region({box(0, 0, 100, 100)});
    EXPECT_TRUE(near(w.nav().get_closest_point({150, 50}), {100, 50}, 0.05));
    // This point is past two sides at once, so the nearest ground is the corner itself and not a
    // point along an edge.
    EXPECT_TRUE(near(w.nav().get_closest_point({-30, -40}), {0, 0}, 0.05));
    EXPECT_TRUE(near(w.nav().get_closest_point({5000, 50}), {100, 50}, 0.05)) << "far away too";
}

TEST(NavQueries, TheOwnerOfAPointOnASharedEdgeIsTheRegionFirstInOrder) {
    NavWorld w;
    NavigationRegion2D* left = w.region({box(0, 0, 100, 100)}, 7, "Left");
    NavigationRegion2D* right = w.region({box(100, 0, 200, 100)}, 7, "Right");
    EXPECT_EQ(w.nav().get_closest_point_owner({50, 50}), left);
    EXPECT_EQ(w.nav().get_closest_point_owner({150, 50}), right);
    // Both boxes contain x = 100 at distance zero, so distance cannot decide and the region
    // created first wins.
    EXPECT_EQ(w.nav().get_closest_point_owner({100, 50}), left);
    EXPECT_EQ(w.nav().get_closest_point_owner({250, 50}), right) << "from outside, the nearest region";
    EXPECT_EQ(w.nav().get_closest_point_owner({100, 50}, 1u << 9), nullptr) << "no region on those layers";
    auto path = w.nav().get_path({10, 50}, {190, 50});
    ASSERT_EQ(path.size(), 2u) << "regions sharing an edge are walked as one";
}

TEST(NavQueries, RegionsMeetingAlongPartOfAnEdgeAreJoined) {
    NavWorld w;
    // A wide hall whose right edge is met by a narrow corridor at its middle.
    w.region({box(0, 0, 100, 300)}, 7, "Hall");
    // The corridor's left edge covers y 100 to 200 of the hall's right edge, which runs from 0 to
    // 300. The two edges have no corner in common, so joining them cannot rely on matching
    // vertices.
    w.region({box(100, 100, 300, 200)}, 7, "Corridor");
    auto path = w.nav().get_path({50, 150}, {290, 150});
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(near(path.back(), {290, 150}));
}

TEST(NavQueries, AConcavePolygonIsWalkedInsideItsOutline) {
    NavWorld w;
    // The notch has its tip at (50, 50) and opens toward y = 100. At x = 50 the ground ends at y =
    // 50, so (50, 90) is in the gap, while at x = 20 it reaches y = 80, so (20, 40) is inside.
    w.region({{{0, 0}, {100, 0}, {100, 100}, {50, 50}, {0, 100}}});
    EXPECT_FALSE(near(w.nav().get_closest_point({50, 90}), {50, 90}, 0.5)) << "the notch is not walkable";
    EXPECT_TRUE(near(w.nav().get_closest_point({20, 40}), {20, 40}, 1e-3));
}

// Outlines that cross or touch themselves have no walkable inside: they are left out with a
// warning, and the region's good polygons still serve.
TEST(NavQueries, APolygonThatCrossesOrTouchesItselfIsLeftOutWithAWarning) {
    struct Case {
        const char* what;
        Polygon outline;
        Vector2 inside;  // a point the outline seems to enclose
    };
    const Case cases[] = {
        {"bow tie", {{200, 0}, {300, 100}, {300, 0}, {200, 100}}, {220, 50}},
        {"star drawn in one stroke", {{250, 0}, {279, 90}, {202, 35}, {298, 35}, {221, 90}}, {250, 45}},
        {"two squares pinched at a corner",
         {{200, 0}, {250, 0}, {250, 50}, {300, 50}, {300, 100}, {250, 100}, {250, 50}, {200, 50}},
         {225, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavWorld w;
        // The capture starts before the region is made, so it catches the warning whether it comes
        // when the polygons are set or when the first query builds the map.
        LogCapture log;
        w.region({box(0, 0, 100, 100), c.outline}, 7, "Meadow");
        EXPECT_TRUE(near(w.nav().get_closest_point({50, 50}), {50, 50}, 1e-3));
        // Each bad outline lies at x = 200 or more. With it left out, the nearest ground is the
        // box's right edge, so x becomes 100 and y stays, as each test point has a y between 0 and
        // 100.
        EXPECT_TRUE(near(w.nav().get_closest_point(c.inside), {100, c.inside.y}, 0.5))
            << "only the box is ground";
        EXPECT_TRUE(
            log.contains("[NavMap] a polygon of region 'Meadow' cannot be walked", LogLevel::WARNING));
    }
}

TEST(NavLayers, AGateLockedForThePartyClosesItsWayAndOpensItAgain) {
    NavWorld w;
    w.region({box(0, 0, 100, 100)}, 7, "West");
    // The gate touches West at x = 100 and East at x = 140, and nothing else joins those two, so
    // its mask alone decides whether a walk gets across.
    NavigationRegion2D* gate = w.region({box(100, 40, 140, 60)}, 7, "Gate");
    w.region({box(140, 0, 240, 100)}, 7, "East");
    const uint32_t party = 1, foe = 2;
    auto reaches = [&](uint32_t layers) {
        auto p = w.nav().get_path({50, 50}, {200, 50}, layers);
        return !p.empty() && near(p.back(), {200, 50});
    };
    ASSERT_TRUE(reaches(party));
    uint64_t before = w.nav().get_iteration_id();
    EXPECT_GT(before, 0u);

    // Mask 6 drops the party's bit 1 and keeps the foe's bit 2.
    gate->set_navigation_layers(6);
    // No tick runs between the change and this read, so the id must already count the new map.
    EXPECT_GT(w.nav().get_iteration_id(), before);
    EXPECT_FALSE(reaches(party));
    auto partial = w.nav().get_path({50, 50}, {200, 50}, party);
    ASSERT_FALSE(partial.empty());
    // With the gate closed to it, the party still gets a path, which may go no further than West's
    // right edge at x = 100. The extra 0.01 allows for rounding.
    EXPECT_LE(partial.back().x, 100.01) << "the party's walk stops at the gate";
    EXPECT_TRUE(reaches(foe)) << "foes still pass";

    uint64_t locked = w.nav().get_iteration_id();
    gate->set_navigation_layers(7);
    EXPECT_GT(w.nav().get_iteration_id(), locked);
    EXPECT_TRUE(reaches(party));
}

TEST(NavLayers, EveryLayerBitAndManyDistinctSetsStayUsable) {
    // Region 0 gets the mask 1 | 1 << 10 = 1025 and region 19 gets 1 | 1 << 29, so there are
    // twenty different masks. A query on layer 1 must still cross all of them.
    NavWorld w;
    // Twenty regions in a row, each on its own single layer bit plus the shared bit 1.
    for (int i = 0; i < 20; ++i)
        w.region({box(i * 50.0, 0, i * 50.0 + 50, 50)}, 1u | (1u << (i + 10 > 31 ? 31 : i + 10)));
    auto path = w.nav().get_path({10, 25}, {990, 25}, 1);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(near(path.back(), {990, 25}));
    NavWorld top;
    // This is the highest of the 32 mask bits, which would turn negative if the mask passed
    // through a signed 32-bit integer on its way.
    top.region({box(0, 0, 50, 50)}, 0x80000000u);
    EXPECT_TRUE(near(top.nav().get_closest_point({25, 25}, 0x80000000u), {25, 25}));
    NavWorld none;
    none.region({box(0, 0, 50, 50)}, 0);
    // If the region counted, the answer would be its edge at (50, 25). Getting the point back
    // unchanged shows that no ground was found.
    EXPECT_TRUE(near(none.nav().get_closest_point({80, 25}), {80, 25}))
        << "a region on no layer serves nobody";
}

TEST(NavLinks, ALinkJoinsTwoIslandsAndFollowsItsLayers) {
    NavWorld w;
    w.region({box(0, 0, 100, 100)}, 7, "Shore");
    w.region({box(300, 0, 400, 100)}, 7, "Island");
    // The link's ends lie 5 units inside each island. Nothing else spans the gap from x = 100 to x
    // = 300, so a path that reaches the island has used the link.
    NavigationLink2D* bridge = w.link({95, 50}, {305, 50});
    auto path = w.nav().get_path({20, 50}, {380, 50});
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(near(path.back(), {380, 50}));
    EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](Vector2 p) { return near(p, {95, 50}); }));
    bridge->set_navigation_layers(2);
    // The link is now on layer 2 only, so a query on layer 1 cannot take it and ends on the shore.
    auto blocked = w.nav().get_path({20, 50}, {380, 50}, 1);
    ASSERT_FALSE(blocked.empty());
    EXPECT_LE(blocked.back().x, 100.01);
}

TEST(NavMapIteration, TheMapIsBuiltAtTheTickAfterItChangesAndCountsEachBuild) {
    NavWorld w;
    EXPECT_EQ(w.nav().get_iteration_id(), 0u);
    NavigationRegion2D* r = w.region({box(0, 0, 100, 100)});
    w.tick();
    uint64_t first = w.nav().get_iteration_id();
    EXPECT_GT(first, 0u);
    w.tick();
    EXPECT_EQ(w.nav().get_iteration_id(), first) << "nothing changed";
    // (150, 50) is ground only in the widened box, so the query below shows that the new polygons
    // are in use and not just that the count went up.
    r->set_polygons({box(0, 0, 200, 100)});
    w.tick();
    EXPECT_GT(w.nav().get_iteration_id(), first);
    EXPECT_TRUE(near(w.nav().get_closest_point({150, 50}), {150, 50}));
    // The only region goes away and no tick follows, yet the next queries must no longer see its
    // ground.
    r->free();
    EXPECT_TRUE(near(w.nav().get_closest_point({150, 50}), {150, 50})) << "no map: the point itself";
    EXPECT_TRUE(w.nav().get_path({10, 10}, {50, 50}).empty());
}

TEST(NavRegion, ARegionsOwnClosestPointNeedsNoMap) {
    NavWorld w;
    NavigationRegion2D* r = w.region({box(0, 0, 100, 100)});
    // The polygon is given in the region's own coordinates, so moving the region puts its ground
    // at x 1000 to 1100. Query points and answers are in world coordinates: (900, 50) is 100 left
    // of the ground and gives (1000, 50).
    r->set_position({1000, 0});
    EXPECT_TRUE(near(r->get_closest_point({1050, 50}), {1050, 50}, 1e-9));
    EXPECT_TRUE(near(r->get_closest_point({900, 50}), {1000, 50}, 1e-9));
}

TEST(NavRegion, VerticesAndIndexListsDescribeTheSamePolygons) {
    NavWorld w;
    NavigationRegion2D* r = w.region({});
    r->set_vertices({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}, {200, 100}});
    // Each inner list is one polygon, and its numbers are positions in the vertex list. The second
    // reads (100, 0), (200, 0), (200, 100), (100, 100) and shares vertices 1 and 2 with the first,
    // so the walk across has just a start and an end.
    r->set_polygon_indices({{0, 1, 2, 3}, {1, 4, 5, 2}});
    ASSERT_EQ(r->get_polygons().size(), 2u);
    EXPECT_EQ(r->get_polygons()[1][1], Vector2(200, 0));
    auto path = w.nav().get_path({10, 50}, {190, 50});
    EXPECT_EQ(path.size(), 2u);
}

}  // namespace
}  // namespace eng::test
