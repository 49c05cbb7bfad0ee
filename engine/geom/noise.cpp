/*
 * Produces simplex noise from a seeded permutation table. Seeding shuffles the table, `single_2d`
 * uses it to pick a gradient for each corner of the triangle around a point, and `get_noise_2d`
 * sums several such layers. The constructor seeds the table, so sampling works at once.
 */
#include "engine/geom/noise.h"

#include <cmath>

#include "engine/core/random.h"

namespace eng {

namespace {

// Twelve gradient directions spread evenly around the circle.
constexpr double GRADIENTS[12][2] = {{1, 0},         {0.866, 0.5},  {0.5, 0.866},  {0, 1},
                                     {-0.5, 0.866},  {-0.866, 0.5}, {-1, 0},       {-0.866, -0.5},
                                     {-0.5, -0.866}, {0, -1},       {0.5, -0.866}, {0.866, -0.5}};

const double SKEW = 0.5 * (std::sqrt(3.0) - 1.0);
const double UNSKEW = (3.0 - std::sqrt(3.0)) / 6.0;

}  // namespace

FractalNoise::FractalNoise(uint32_t seed) { set_seed(seed); }

void FractalNoise::set_seed(uint32_t seed) {
    seed_ = seed;
    std::array<uint8_t, 256> p;
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    RandomNumberGenerator rng(seed);
    // A Fisher-Yates shuffle. The order of the draws is part of the result: changing it changes
    // the field of every seed.
    for (int i = 255; i > 0; --i) {
        int j = static_cast<int>(rng.randi_range(0, i));
        std::swap(p[i], p[j]);
    }
    // The table is stored twice in a row, so the index sum in `grad`, at most 255 + 256 = 511,
    // needs no wrap to 256.
    for (int i = 0; i < 512; ++i) perm_[i] = p[i & 255];
}

double FractalNoise::single_2d(double x, double y, uint32_t octave_seed) const {
    // Octaves share one table and differ by this offset: 101 for octave 1, 202 for 2, and 303 -
    // 256 = 47 for 3.
    uint8_t shift = static_cast<uint8_t>(octave_seed * 101u);
    double s = (x + y) * SKEW;
    double fi = std::floor(x + s), fj = std::floor(y + s);
    double t = (fi + fj) * UNSKEW;
    double x0 = x - (fi - t), y0 = y - (fj - t);
    // Picks the middle corner: a step along x in one half of the skewed cell, along y in the
    // other.
    int i1 = x0 > y0 ? 1 : 0, j1 = 1 - i1;
    double x1 = x0 - i1 + UNSKEW, y1 = y0 - j1 + UNSKEW;
    double x2 = x0 - 1.0 + 2.0 * UNSKEW, y2 = y0 - 1.0 + 2.0 * UNSKEW;
    // The mask also wraps negative cells, -1 to 255, so the lattice repeats every 256 cells.
    int ii = static_cast<int>(static_cast<int64_t>(fi) & 255),
        jj = static_cast<int>(static_cast<int64_t>(fj) & 255);
    auto grad = [&](int gi, int gj, double dx, double dy) {
        double falloff = 0.5 - dx * dx - dy * dy;
        if (falloff <= 0.0) return 0.0;
        int h = perm_[(perm_[(gi + shift) & 255] + gj) & 511] % 12;
        falloff *= falloff;
        return falloff * falloff * (GRADIENTS[h][0] * dx + GRADIENTS[h][1] * dy);
    };
    double n = grad(ii, jj, x0, y0) + grad(ii + i1, jj + j1, x1, y1) + grad(ii + 1, jj + 1, x2, y2);
    // 70 brings the corner sums to about -1..1; the clamp keeps the promise at the rare extremes.
    double v = 70.0 * n;
    return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v);
}

double FractalNoise::get_noise_2d(double x, double y) const {
    double sum = 0.0, weight = 1.0, total = 0.0, f = frequency_;
    for (int o = 0; o < octaves_; ++o) {
        sum += single_2d(x * f, y * f, static_cast<uint32_t>(o)) * weight;
        total += weight;
        weight *= gain_;
        f *= lacunarity_;
    }
    // Dividing by the summed weights keeps the range independent of the octave count: two octaves
    // at gain 0.5 divide by 1.5.
    return total > 0.0 ? sum / total : 0.0;
}

}  // namespace eng
