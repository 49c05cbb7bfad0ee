/*
 * Times triangulation and boolean difference of polygons on outlines built from fixed seeds. The
 * shapes are made before the timed loop starts, so only the geometry calls are measured, and
 * repeated runs work on the same input.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/geom/clip.h"
#include "engine/geom/triangulate.h"

namespace {

using eng::Vector2;
using eng::geom::Polygon;

// A ragged round outline, like a meadow drawn on a map.
Polygon ragged_circle(Vector2 centre, double radius, int points, uint64_t seed) {
    eng::RandomNumberGenerator rng(seed);
    Polygon p;
    for (int i = 0; i < points; ++i) {
        // The angle only grows and the radius stays positive, so the outline goes round the centre
        // once without crossing itself.
        double a = eng::TAU * i / points;
        double r = radius * (0.9 + 0.1 * rng.randf());
        p.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

// Triangulating a 1,000-point outline with 10 holes (target: under 2 ms in Release).
void BM_TriangulateWithHoles(benchmark::State& state) {
    Polygon outer = ragged_circle({0, 0}, 1000, 1000, 1);
    std::vector<Polygon> holes;
    for (int h = 0; h < 10; ++h) {
        double a = eng::TAU * h / 10;
        // The holes reach at most 630 from the origin, inside the outline's 900, and their centres
        // lie about 340 apart, so none touch.
        holes.push_back(ragged_circle(Vector2(std::cos(a), std::sin(a)) * 550, 80, 12, 10 + h));
    }
    size_t triangles = 0;
    for (auto _ : state) {
        auto tris = eng::geom::triangulate_polygon(outer, holes);
        triangles = tris.size() / 3;
        benchmark::DoNotOptimize(tris.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_TriangulateWithHoles)->Unit(benchmark::kMillisecond);

// A difference of two 1,000-point outlines.
void BM_ClipDifference(benchmark::State& state) {
    Polygon a = ragged_circle({0, 0}, 1000, 1000, 2);
    // The centres are about 632 apart: the outlines cross and neither contains the other.
    Polygon b = ragged_circle({600, 200}, 900, 1000, 3);
    for (auto _ : state) {
        auto pieces = eng::geom::clip_difference(a, b);
        benchmark::DoNotOptimize(pieces.data());
    }
}
BENCHMARK(BM_ClipDifference)->Unit(benchmark::kMillisecond);

}  // namespace
