/*
 * Checks sampled curves, gradients and fractal noise through properties that must hold whatever
 * the exact values are, with exact results where they are easy to work out. Tessellation is judged
 * by bounds on its point count, by its fixed ends and by order along the curve. Noise is judged by
 * repeatability for a seed, range, spread and smoothness.
 */
#include <gtest/gtest.h>

#include "engine/geom/curve_2d.h"
#include "engine/geom/noise.h"

namespace {

using eng::Vector2;

// A wall line with one bend: the tolerance decides how many midpoints the bend keeps.
TEST(CurveTessellation, PointCountFollowsTheTolerance) {
    eng::Curve2D curve;
    curve.add_point({0, 0}, {}, {100, 0});
    curve.add_point({200, 200}, {0, -100}, {});
    struct Case {
        int stages;
        double tolerance;
        // The upper bounds include both ends: five stages allow 63 midpoints and so 65 points, one
        // stage allows 3 midpoints and so 5.
        size_t min_points, max_points;
    };
    // Every level examines all its intervals: at most 2^(stages+1) - 1 midpoints per span.
    const Case cases[] = {
        {5, 180.0, 2, 2}, {5, 20.0, 4, 20}, {5, 4.0, 10, 65}, {5, 0.5, 40, 65}, {1, 0.5, 3, 5},
    };
    // Compares neighbouring rows, so the five-stage cases must stay ordered from coarse to fine.
    // The one-stage case is left out because its depth limit, not its tolerance, holds the count
    // down.
    size_t last = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stages << " stages, " << c.tolerance << " degrees");
        auto points = curve.tessellate(c.stages, c.tolerance);
        EXPECT_GE(points.size(), c.min_points);
        EXPECT_LE(points.size(), c.max_points);
        EXPECT_EQ(points.front(), Vector2(0, 0));
        EXPECT_EQ(points.back(), Vector2(200, 200));
        if (c.stages == 5) {
            EXPECT_GE(points.size(), last) << "a finer tolerance never keeps fewer points";
            last = points.size();
        }
        // In order along the curve: x never goes back on this bend.
        for (size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i].x, points[i - 1].x);
    }
}

TEST(CurveTessellation, StraightSpansKeepOnlyTheirPoints) {
    eng::Curve2D curve;
    curve.add_point({0, 0});
    curve.add_point({50, 0});
    curve.add_point({50, 80});
    auto points = curve.tessellate(5, 4.0);
    // Without handles the spans are straight and gain no midpoints; the corner stays because it is
    // a point of the curve.
    EXPECT_EQ(points, (std::vector<Vector2>{{0, 0}, {50, 0}, {50, 80}}));
    EXPECT_TRUE(eng::Curve2D().tessellate().empty());
}

TEST(Curves, CurveAndGradientSampleBetweenTheirPoints) {
    eng::Curve curve;
    // The points are given out of order on purpose of the check: sampling at 0.25 still has to
    // give 2.5, and positions outside 0 to 1 hold the nearest end value.
    curve.set_points({{1, 10}, {0, 0}});
    EXPECT_DOUBLE_EQ(curve.sample(0.25), 2.5);
    EXPECT_DOUBLE_EQ(curve.sample(-1), 0);
    EXPECT_DOUBLE_EQ(curve.sample(3), 10);
    eng::Gradient g;
    g.set_offsets({0.0, 0.5, 1.0});
    g.set_colors({eng::Color(1, 0, 0), eng::Color(0, 1, 0), eng::Color(0, 0, 1)});
    // A quarter lies halfway between the offsets 0 and 0.5, so red and green mix equally.
    EXPECT_TRUE(g.sample(0.25).is_equal_approx(eng::Color(0.5, 0.5, 0)));
    EXPECT_TRUE(g.sample(2).is_equal_approx(eng::Color(0, 0, 1)));
}

TEST(FractalNoise, SameSeedSameFieldWithinRange) {
    eng::FractalNoise a(7), b(7), c(8);
    // Each bound starts at the far end of the range, so the samples alone decide the result.
    double lo = 1, hi = -1;
    int differ = 0;
    for (int i = 0; i < 2000; ++i) {
        double x = i * 13.7, y = i * -5.3 + 400;
        double v = a.get_noise_2d(x, y);
        EXPECT_EQ(v, b.get_noise_2d(x, y));
        if (v != c.get_noise_2d(x, y)) ++differ;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, -1.0);
    EXPECT_LE(hi, 1.0);
    EXPECT_LT(lo, -0.2) << "the field should use its range";
    EXPECT_GT(hi, 0.2);
    // A few chance matches between different seeds are tolerated: at most 99 of the 2000.
    EXPECT_GT(differ, 1900);
}

// Nearby points give nearby values: the field is smooth, not white noise.
TEST(FractalNoise, FieldIsSmooth) {
    eng::FractalNoise n(3);
    // Further octaves add finer detail that changes faster over the half-unit step, so the limit
    // of 0.1 is set for one octave.
    n.set_octaves(1);
    for (int i = 0; i < 200; ++i) {
        double x = i * 31.1, y = i * 7.9;
        EXPECT_NEAR(n.get_noise_2d(x, y), n.get_noise_2d(x + 0.5, y), 0.1);
    }
}

}  // namespace
