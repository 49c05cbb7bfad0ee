/*
 * Checks polygon clipping and offsetting by the area, number and winding of the outlines that come
 * back, not by their exact points. Most inputs are axis-aligned squares, so the expected areas can
 * be worked out by hand. Areas are summed with their sign, which lets a hole subtract itself from
 * the outline around it.
 */
#include "engine/geom/clip.h"

#include <gtest/gtest.h>

#include "engine/geom/triangulate.h"

namespace {

using eng::Vector2;
using eng::geom::Polygon;

// Corners run right, then down the screen, so the outline is clockwise with y pointing down and
// its signed area is positive.
Polygon square(double x, double y, double size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

// Relies on holes winding against their outer outline: a 10 × 10 square with a 4 × 4 hole sums to
// 100 - 16 = 84.
double total_area(const std::vector<Polygon>& polygons) {
    double sum = 0.0;
    for (const Polygon& p : polygons) sum += eng::geom::polygon_signed_area(p);
    return sum;
}

// Boolean operations on two 10 × 10 squares placed side by side, overlapping or apart.
TEST(PolygonClipping, SquaresCombineToTheExpectedAreas) {
    struct Case {
        const char* what;
        Polygon b;
        double difference, union_, intersection;
        size_t difference_pieces;
    };
    // For the corner overlap the shared part is 5 × 5 = 25, so the difference is 100 - 25 = 75 and
    // the union 200 - 25 = 175. The strip is 2 × 12 = 24, of which 20 lies inside: the union is
    // 100 + 24 - 20 = 104, and 80 remains in two pieces.
    const Case cases[] = {
        {"half overlapping", square(5, 0, 10), 50, 150, 50, 1},
        {"corner overlapping", square(5, 5, 10), 75, 175, 25, 1},
        {"apart", square(20, 0, 10), 100, 200, 0, 1},
        {"covering", square(-5, -5, 20), 0, 400, 100, 0},
        {"cutting through the middle", {{4, -1}, {6, -1}, {6, 11}, {4, 11}}, 80, 104, 20, 2},
    };
    Polygon a = square(0, 0, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto diff = eng::geom::clip_difference(a, c.b);
        EXPECT_NEAR(total_area(diff), c.difference, 1e-6);
        EXPECT_EQ(diff.size(), c.difference_pieces);
        EXPECT_NEAR(total_area(eng::geom::clip_union(a, c.b)), c.union_, 1e-6);
        EXPECT_NEAR(total_area(eng::geom::clip_intersection(a, c.b)), c.intersection, 1e-6);
    }
}

// Cutting two opposite quarters out of a field leaves two quarters that meet at one corner: they
// come out as two outlines, each of which triangulates, never one pinched outline that would not.
TEST(PolygonClipping, PiecesMeetingAtACornerComeOutSeparateAndTriangulate) {
    // Both arguments are lists here, so several cutters apply in one call: 400 - 2 × 100 leaves
    // 200, or 100 for each piece.
    auto pieces = eng::geom::clip_difference({square(0, 0, 20)}, {square(0, 0, 10), square(10, 10, 10)});
    ASSERT_EQ(pieces.size(), 2u);
    for (const Polygon& piece : pieces) {
        std::vector<int> tris = eng::geom::triangulate_polygon(piece);
        ASSERT_FALSE(tris.empty());
        double area = 0.0;
        // Indices come in threes and refer to the points of this piece.
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            area += eng::geom::polygon_area({piece[tris[i]], piece[tris[i + 1]], piece[tris[i + 2]]});
        EXPECT_NEAR(area, 100, 1e-6);
    }
}

// A cutter wholly inside leaves an outer outline and a hole that winds the other way.
TEST(PolygonClipping, CutterInsideLeavesAHoleOfOppositeWinding) {
    auto diff = eng::geom::clip_difference(square(0, 0, 10), square(3, 3, 4));
    ASSERT_EQ(diff.size(), 2u);
    int outers = 0, holes = 0;
    // The conditional yields one of the two counters itself, so the increment lands on the chosen
    // one.
    for (const Polygon& p : diff) (eng::geom::is_polygon_clockwise(p) ? outers : holes)++;
    EXPECT_EQ(outers, 1);
    EXPECT_EQ(holes, 1);
    EXPECT_NEAR(total_area(diff), 84, 1e-6);
}

// Inputs of either winding give the same result.
TEST(PolygonClipping, InputWindingDoesNotMatter) {
    Polygon a = square(0, 0, 10);
    // The expected 50 is positive, so the result must also come out clockwise although this input
    // is not.
    Polygon reversed(a.rbegin(), a.rend());
    EXPECT_NEAR(total_area(eng::geom::clip_difference(reversed, square(5, 0, 10))), 50, 1e-6);
}

TEST(PolygonOffset, SquareGrowsAndShrinksByItsJoins) {
    Polygon a = square(0, 0, 10);
    struct Case {
        const char* what;
        double delta;
        eng::geom::JoinType join;
        double area, tolerance;
    };
    // Delta moves each side, so the width changes by twice as much: 2 gives 14 × 14 = 196 and -2
    // gives 6 × 6 = 36. Rounded growth adds four 10 × 2 bands and four quarter circles of radius
    // 2. At -6 the sides pass each other, since half the width is only 5.
    const Case cases[] = {
        {"grown with square corners cut", 2, eng::geom::JoinType::MITER, 196, 1e-6},
        {"shrunk", -2, eng::geom::JoinType::SQUARE, 36, 1e-6},
        {"grown round", 2, eng::geom::JoinType::ROUND, 100 + 4 * 20 + eng::PI * 4, 2.0},
        {"shrunk to nothing", -6, eng::geom::JoinType::SQUARE, 0, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(total_area(eng::geom::offset_polygon(a, c.delta, c.join)), c.area, c.tolerance);
    }
}

// A path's line inflated with round ends: a stadium around it.
TEST(PolygonOffset, OpenLineBecomesABandWithRoundEnds) {
    auto band = eng::geom::offset_polyline({{0, 0}, {100, 0}}, 10);
    ASSERT_EQ(band.size(), 1u);
    // The tolerance is wide because round ends are made of straight segments, which only
    // approximate the circle.
    EXPECT_NEAR(total_area(band), 100 * 20 + eng::PI * 100, 15.0);
    // This point lies 5 past the line's end, inside the round cap of radius 10.
    EXPECT_TRUE(eng::geom::point_in_polygon({105, 0}, band[0]));
    EXPECT_FALSE(eng::geom::point_in_polygon({50, 11}, band[0]));
    // A single point has no length to inflate and gives no outline.
    EXPECT_TRUE(eng::geom::offset_polyline({{0, 0}}, 10).empty());
}

TEST(PolygonClipping, DegenerateInputGivesNothing) {
    // Fewer than three points enclose no area, so there is nothing to clip or offset.
    EXPECT_TRUE(eng::geom::clip_intersection({{0, 0}, {1, 1}}, square(0, 0, 10)).empty());
    EXPECT_TRUE(eng::geom::clip_difference(Polygon{}, square(0, 0, 10)).empty());
    EXPECT_TRUE(eng::geom::offset_polygon({{0, 0}, {5, 5}}, 3).empty());
}

}  // namespace
