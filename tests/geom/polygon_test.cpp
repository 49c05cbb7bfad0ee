/*
 * Checks triangulation and the polygon queries on hand-made outlines and on randomly drawn ones. A
 * triangulation passes when its triangles all turn the same way and their areas add up to the
 * outline less its holes, so no particular choice of triangles is demanded. Outlines that cross,
 * touch or fold back on themselves must yield an empty result instead of a partial one. Many cases
 * run a second time with the points reversed, since winding must not change the answer.
 */
#include "engine/geom/polygon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/geom/triangulate.h"

namespace {

using eng::Vector2;
using eng::geom::Polygon;

// Sums the triangles and also fails the running test for any that is flat or turns anticlockwise
// on screen. The points must be in the order the indices count in: the outline first, then each
// hole in the order it was passed.
double triangles_area(const std::vector<int>& tris, const std::vector<Vector2>& points) {
    double sum = 0.0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Polygon t{points[tris[i]], points[tris[i + 1]], points[tris[i + 2]]};
        EXPECT_GT(eng::geom::polygon_signed_area(t), 0.0) << "triangle " << i / 3 << " turns the wrong way";
        sum += eng::geom::polygon_area(t);
    }
    return sum;
}

Polygon reversed(Polygon p) { return {p.rbegin(), p.rend()}; }

// The triangles of a polygon add up to its area, whichever way its outline turns.
TEST(Triangulation, TrianglesAddUpToThePolygonsArea) {
    struct Case {
        const char* what;
        Polygon outline;
        double area;
        // A simple outline with n distinct corners takes n - 2 triangles. Points in line with
        // their neighbours still count, repeated ones do not.
        size_t triangles;
    };
    // The comb is 9 × 6 = 54 less two notches of 2 × 4, which leaves 38, and its 12 corners give
    // 10 triangles. The last notch removes a triangle of base 10 and height 9.999, or 49.995 of
    // the 100; its corner clears the far edge by 0.001, so the outline is still valid.
    const Case cases[] = {
        {"unit square scaled to 10", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 2},
        {"convex hexagon", {{2, 0}, {6, 0}, {8, 3}, {6, 6}, {2, 6}, {0, 3}}, 36, 4},
        {"concave L", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 64, 4},
        {"concave comb",
         {{0, 0}, {9, 0}, {9, 6}, {7, 6}, {7, 2}, {5, 2}, {5, 6}, {3, 6}, {3, 2}, {1, 2}, {1, 6}, {0, 6}},
         38,
         10},
        {"with a collinear point on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 3},
        {"with its first point repeated at the end", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100, 2},
        {"with a corner given twice", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 2},
        {"notch whose corner nearly meets the far edge",
         {{0, 0}, {10, 0}, {10, 10}, {5, 0.001}, {0, 10}},
         50.005,
         3},
    };
    for (const Case& c : cases) {
        // Both directions have to give the same count and area, and the triangles face the same
        // way in each.
        for (bool flip : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (flip ? ", reversed" : ""));
            Polygon p = flip ? reversed(c.outline) : c.outline;
            auto tris = eng::geom::triangulate_polygon(p);
            EXPECT_EQ(tris.size(), c.triangles * 3);
            EXPECT_NEAR(triangles_area(tris, p), c.area, 1e-9);
        }
    }
}

// A field with two ponds: the ponds' area is left out and every index names a real point.
TEST(Triangulation, HolesAreLeftOut) {
    // The second pond is reversed, so holes of either winding are covered in one call.
    Polygon outer{{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    std::vector<Polygon> holes{{{2, 2}, {6, 2}, {6, 6}, {2, 6}},
                               reversed({{10, 3}, {16, 3}, {16, 7}, {10, 7}})};
    // Rebuilds the numbering that the returned indices use: 0 to 3 are the field, 4 to 7 the first
    // pond and 8 to 11 the second.
    std::vector<Vector2> all = outer;
    for (auto& h : holes) all.insert(all.end(), h.begin(), h.end());
    auto tris = eng::geom::triangulate_polygon(outer, holes);
    ASSERT_FALSE(tris.empty());
    for (int i : tris) ASSERT_LT(static_cast<size_t>(i), all.size());
    EXPECT_NEAR(triangles_area(tris, all), 200 - 16 - 24, 1e-9);
    // No triangle covers a pond's centre.
    for (size_t i = 0; i < tris.size(); i += 3) {
        // The area sum alone could hide a triangle over a pond if an equal gap lay elsewhere, so
        // the centres (4, 4) and (13, 5) are tested directly.
        Polygon t{all[tris[i]], all[tris[i + 1]], all[tris[i + 2]]};
        EXPECT_FALSE(eng::geom::point_in_polygon({4, 4}, t));
        EXPECT_FALSE(eng::geom::point_in_polygon({13, 5}, t));
    }
}

// Ragged meadows with ponds, drawn at random: the triangles always cover exactly the dry ground.
TEST(Triangulation, RandomMeadowsWithPondsAddUp) {
    // The fixed seed makes the rounds repeatable. All shapes draw from this one sequence, so an
    // added or moved draw changes every later meadow.
    eng::RandomNumberGenerator rng(99);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        int n = static_cast<int>(rng.randi_range(3, 120));
        Polygon outer;
        for (int i = 0; i < n; ++i) {
            // Angles rise steadily while only the radius varies, so the outline goes round the
            // origin once and cannot cross itself.
            double a = eng::TAU * i / n;
            double r = rng.randf_range(200, 400);
            outer.push_back(Vector2(std::cos(a), std::sin(a)) * r);
        }
        std::vector<Polygon> holes;
        // Ponds reach at most 120 + 40 = 160 from the origin. With 12 corners, 30 degrees apart,
        // an edge comes no closer than about 200 × cos 15° = 193, so ponds stay clear of the
        // shore. With 3 corners an edge could come as near as 100 and cut through one.
        int ponds = n >= 12 ? static_cast<int>(rng.randi_range(0, 4)) : 0;
        for (int h = 0; h < ponds; ++h) {
            double a = eng::TAU * h / ponds + 0.3;
            // With four ponds, neighbouring centres are about 170 apart, more than twice the
            // largest radius of 40, so ponds cannot touch each other.
            Vector2 centre = Vector2(std::cos(a), std::sin(a)) * 120;
            Polygon pond;
            int m = static_cast<int>(rng.randi_range(3, 9));
            for (int i = 0; i < m; ++i) {
                double b = eng::TAU * i / m;
                pond.push_back(centre + Vector2(std::cos(b), std::sin(b)) * rng.randf_range(20, 40));
            }
            // Every second pond is reversed, to mix both windings among the holes of one meadow.
            holes.push_back(h % 2 ? reversed(pond) : pond);
        }
        std::vector<Vector2> all = outer;
        double expected = eng::geom::polygon_area(outer);
        for (auto& h : holes) {
            all.insert(all.end(), h.begin(), h.end());
            // Subtracting works for the reversed ponds too only because this area carries no sign.
            expected -= eng::geom::polygon_area(h);
        }
        auto tris = eng::geom::triangulate_polygon(outer, holes);
        ASSERT_FALSE(tris.empty());
        for (int i : tris) ASSERT_LT(static_cast<size_t>(i), all.size());
        // The tolerance scales with the size of the meadow: an area of 200000 may be off by 0.2.
        EXPECT_NEAR(triangles_area(tris, all), expected, 1e-6 * expected);
    }
}

TEST(Triangulation, DegenerateOutlinesGiveNothing) {
    struct Case {
        const char* what;
        Polygon outline;
    };
    // The halves of the bow tie cancel to a signed area of 0, but the outline crossing itself off
    // balance has a signed area of 20, so a test for zero area alone would let it through. The
    // notch here touches the far edge at (5, 0), where the accepted one above stops 0.001 short.
    const Case cases[] = {
        {"empty", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"collinear points", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"bow tie crossing itself", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
        {"crossing itself off balance", {{0, 0}, {10, 0}, {10, 10}, {4, -6}, {0, 10}}},
        {"repeated point", {{0, 0}, {0, 0}, {0, 0}}},
        {"five-pointed star drawn in one stroke",
         {{0, -10}, {5.88, 8.09}, {-9.51, -3.09}, {9.51, -3.09}, {-5.88, 8.09}}},
        {"two squares pinched at one corner",
         {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}}},
        {"notch whose corner rests on the far edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}},
        {"spike that doubles back along itself", {{0, 0}, {10, 0}, {10, 10}, {10, 20}, {10, 5}, {0, 10}}},
        {"edge running back over another",
         {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 0}, {2, 0}, {2, 10}, {0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(eng::geom::triangulate_polygon(c.outline).empty());
        EXPECT_TRUE(eng::geom::triangulate_polygon(reversed(c.outline)).empty());
    }
}

// Ponds that touch the shore or each other, or cross it, leave no ground that can be filled.
// A damaged figure or map may hold an outline of tens of thousands of points: past the cap it gives
// nothing at once, outline and holes counted together, and a large one within it still triangulates.
TEST(Triangulation, OutlinesPastThePointCapGiveNothing) {
    // Points evenly spaced on a circle form a convex outline, so any count from three up can be
    // triangulated and only the cap can make it fail.
    auto circle = [](size_t n, double radius) {
        Polygon p;
        for (size_t i = 0; i < n; ++i) {
            const double a = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
            p.push_back({radius * std::cos(a), radius * std::sin(a)});
        }
        return p;
    };
    const size_t cap = eng::geom::MaxTriangulatedPoints;
    // Exactly the cap is still accepted; one point more gives nothing.
    EXPECT_EQ(eng::geom::triangulate_polygon(circle(cap, 1000.0)).size(), (cap - 2) * 3);
    EXPECT_TRUE(eng::geom::triangulate_polygon(circle(cap + 1, 1000.0)).empty());
    // With an even cap, neither outline exceeds it alone but together they hold one point more
    // than it allows. A check on the outer outline only would miss this.
    EXPECT_TRUE(eng::geom::triangulate_polygon(circle(cap / 2, 1000.0), {circle(cap / 2 + 1, 10.0)}).empty());
}

TEST(Triangulation, HolesTouchingTheOutlineOrEachOtherGiveNothing) {
    Polygon field{{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    struct Case {
        const char* what;
        std::vector<Polygon> holes;
    };
    // Touching at a single point is enough to be refused: the first pond meets the edge y = 0 only
    // at (2, 0), and the two that share a corner meet only at (6, 6).
    const Case cases[] = {
        {"pond resting on the shore", {{{2, 0}, {6, 4}, {2, 4}}}},
        {"pond crossing the shore", {{{2, -2}, {6, -2}, {6, 4}, {2, 4}}}},
        {"ponds sharing a corner", {{{2, 2}, {6, 2}, {6, 6}, {2, 6}}, {{6, 6}, {9, 6}, {9, 8}, {6, 8}}}},
        {"ponds overlapping", {{{2, 2}, {8, 2}, {8, 6}, {2, 6}}, {{6, 4}, {12, 4}, {12, 8}, {6, 8}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(eng::geom::triangulate_polygon(field, c.holes).empty());
    }
}

TEST(PolygonQueries, ConvexOutlinesTurnOneWayAndGoRoundOnce) {
    struct Case {
        const char* what;
        Polygon outline;
        bool convex;
    };
    // The star turns the same way at every corner but goes round twice, so comparing turn
    // directions is not enough. Points along an edge, repeated corners and a plain line count as
    // convex, while a spike that reverses direction does not.
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"square with a point on an edge and a corner given twice",
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}},
         true},
        {"L shape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, false},
        {"five-pointed star drawn in one stroke",
         {{0, -10}, {5.88, 8.09}, {-9.51, -3.09}, {9.51, -3.09}, {-5.88, 8.09}},
         false},
        {"square with a spike doubling back", {{0, 0}, {10, 0}, {14, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"points in a line", {{0, 0}, {1, 1}, {2, 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eng::geom::is_polygon_convex(c.outline), c.convex);
        EXPECT_EQ(eng::geom::is_polygon_convex(reversed(c.outline)), c.convex);
    }
}

TEST(PolygonQueries, WindingFollowsTheScreen) {
    // On screen (y down) this square goes right, then down: clockwise.
    Polygon clockwise{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(eng::geom::is_polygon_clockwise(clockwise));
    EXPECT_FALSE(eng::geom::is_polygon_clockwise(reversed(clockwise)));
    EXPECT_DOUBLE_EQ(eng::geom::polygon_signed_area(clockwise), 100);
    EXPECT_DOUBLE_EQ(eng::geom::polygon_signed_area(reversed(clockwise)), -100);
    // Two points enclose no area and so have no winding; the answer for them is false.
    EXPECT_FALSE(eng::geom::is_polygon_clockwise({{0, 0}, {1, 1}}));
    Polygon p = reversed(clockwise);
    // Changes the outline in place; true asks for clockwise.
    eng::geom::set_polygon_winding(p, true);
    EXPECT_TRUE(eng::geom::is_polygon_clockwise(p));
}

TEST(PolygonQueries, PointInsideAndClosestPoint) {
    Polygon l{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    struct Case {
        Vector2 point;
        bool inside;
        Vector2 closest;
    };
    // A point on an edge or corner counts as inside. The point (7, 7) in the notch is 3 away from
    // both (7, 4) and (4, 7); the expected answer is on the edge that comes first in the outline,
    // so the way ties are broken matters here.
    const Case cases[] = {
        {{2, 1}, true, {2, 0}},   {{7, 7}, false, {7, 4}},   {{10, 2}, true, {10, 2}},
        {{-3, 5}, false, {0, 5}}, {{5, 12}, false, {4, 10}}, {{0, 0}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(eng::geom::point_in_polygon(c.point, l), c.inside);
        Vector2 got = eng::geom::closest_point_on_polygon(c.point, l);
        EXPECT_NEAR(got.x, c.closest.x, 1e-9);
        EXPECT_NEAR(got.y, c.closest.y, 1e-9);
    }
    // Too few points contain nothing, not even their own corner.
    EXPECT_FALSE(eng::geom::point_in_polygon({0, 0}, {{0, 0}, {1, 0}}));
    // With no outline to measure against, the query point itself comes back.
    EXPECT_EQ(eng::geom::closest_point_on_polygon({3, 3}, {}), Vector2(3, 3));
}

}  // namespace
