#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/geom/polygon.h"

namespace eng {
class RandomNumberGenerator;
}

namespace quib {

// The usable part of a distribution polygon: its outline less the paths' clearance and its own edge,
// triangulated and weighted by area so that random points spread evenly over it.
struct DistArea {
    static constexpr int POISSON_ATTEMPTS = 60;
    static constexpr double SEED_DENSITY = 8.0;
    // The spacing when the count gives none.
    static constexpr double FallbackRadius = 50.0;

    // Outer outlines; `holes` are cut wholly inside them (a cutter inside a piece).
    std::vector<eng::geom::Polygon> pieces;
    std::vector<eng::geom::Polygon> holes;
    // Index triples into the piece's vertices: its outline, then the points of its holes.
    std::vector<std::vector<int>> triangles_per_piece;
    std::vector<eng::geom::Polygon> piece_vertices;
    std::vector<std::vector<double>> areas_accrued_per_piece;
    std::vector<double> piece_area_totals;
    double areas_total = 0.0;

    // Cuts, shrinks and triangulates; outlines of fewer than 3 points are dropped.
    void build(const eng::geom::Polygon& outline, const std::vector<eng::geom::Polygon>& cutters,
               double edge_clearance);
    // Inside some piece and outside every hole.
    bool contains(eng::Vector2 p) const;
    // Area-weighted; the origin when nothing has area.
    eng::Vector2 random_point(eng::RandomNumberGenerator& rng) const;
};

// √(2A / (nπ)), or the fallback for no count.
double spacing_radius(double areas_total, int prop_count);

// A Poisson-disc fill of the area whose spacing varies with smooth noise by up to ±40 % × cluster_bias.
std::vector<eng::Vector2> poisson_points(const DistArea& area, double r, double cluster_bias,
                                         eng::RandomNumberGenerator& rng);

}  // namespace quib
