/*
 * Works out where props may stand and samples evenly spaced points there. DistArea::build cuts the
 * outline, splits the rest into pieces and holes, and triangulates it with running area sums;
 * random_point draws from those sums and contains tests against pieces and holes. poisson_points
 * needs a built area: it seeds with random_point, then grows outwards from accepted points until
 * no more fit. Randomness comes from the generator passed in, so the order of its draws shapes the
 * result.
 */
#include "main/zone/map_nodes/dist_polygon/dist_sampling.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/random.h"
#include "engine/geom/clip.h"
#include "engine/geom/noise.h"
#include "engine/geom/triangulate.h"
#include "main/helper/math_glob.h"

namespace quib {

using eng::Vector2;
using eng::geom::Polygon;

namespace {

// Fewer than three points enclose nothing; dropping them also guarantees that later calls to front
// have a point to return.
bool usable(const Polygon& p) { return p.size() >= 3; }

// Tells outer outlines from holes by the sign of their area: zero or positive is an outer,
// negative a hole.
void split_by_winding(const std::vector<Polygon>& outlines, std::vector<Polygon>& outers,
                      std::vector<Polygon>& holes) {
    for (const Polygon& p : outlines) {
        if (!usable(p)) continue;
        (eng::geom::polygon_signed_area(p) >= 0 ? outers : holes).push_back(p);
    }
}

}  // namespace

// Rebuilds everything from scratch, so an area can be built again with other input. If the cutters
// take the whole outline, the lists stay empty and areas_total is 0.
void DistArea::build(const Polygon& outline, const std::vector<Polygon>& cutters, double edge_clearance) {
    *this = DistArea{};
    // Outers and holes together, by winding: a later cut respects an earlier hole.
    std::vector<Polygon> outlines{outline};
    for (const Polygon& cutter : cutters) {
        if (outlines.empty()) break;
        std::vector<Polygon> next = eng::geom::clip_difference(outlines, {cutter});
        std::erase_if(next, [](const Polygon& p) { return !usable(p); });
        outlines = std::move(next);
    }
    std::vector<Polygon> outers, inner;
    split_by_winding(outlines, outers, inner);
    // Outers shrink and holes grow by the same margin: a 100 by 100 square with a clearance of 10
    // becomes 80 by 80.
    if (edge_clearance > 0) {
        std::vector<Polygon> shrunk, grown;
        for (const Polygon& p : outers)
            for (Polygon& q : eng::geom::offset_polygon(p, -edge_clearance, eng::geom::JoinType::SQUARE))
                if (usable(q)) shrunk.push_back(std::move(q));
        for (const Polygon& h : inner)
            for (Polygon& q : eng::geom::offset_polygon(h, edge_clearance, eng::geom::JoinType::SQUARE))
                if (usable(q)) grown.push_back(std::move(q));
        outers.clear();
        inner.clear();
        // Grown holes may now overlap each other or break through an edge, so they are subtracted
        // and the result is sorted by winding again.
        split_by_winding(grown.empty() ? shrunk : eng::geom::clip_difference(shrunk, grown), outers, inner);
    }
    pieces = std::move(outers);
    holes = std::move(inner);
    for (const Polygon& piece : pieces) {
        std::vector<Polygon> mine;
        // One vertex is enough to assign a hole, since after the cuts a hole lies wholly within
        // one piece.
        for (const Polygon& h : holes)
            if (eng::geom::point_in_polygon(h.front(), piece)) mine.push_back(h);
        std::vector<int> tris = mine.empty() ? eng::geom::triangulate_polygon(piece)
                                             : eng::geom::triangulate_polygon(piece, mine);
        // Triangle indices count through the outline's points and then those of its holes, so the
        // points are joined in the order the triangulation received them.
        Polygon all = piece;
        for (const Polygon& h : mine) all.insert(all.end(), h.begin(), h.end());
        std::vector<double> accrued;
        double total = 0.0;
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            total += MathGlob::triangle_area(all[size_t(tris[t])], all[size_t(tris[t + 1])],
                                             all[size_t(tris[t + 2])]);
            // Running sums, so triangles of area 2, 3 and 5 are stored as 2, 5 and 10 for the
            // search in random_point.
            accrued.push_back(total);
        }
        piece_vertices.push_back(std::move(all));
        triangles_per_piece.push_back(std::move(tris));
        areas_accrued_per_piece.push_back(std::move(accrued));
        piece_area_totals.push_back(total);
        areas_total += total;
    }
}

bool DistArea::contains(Vector2 p) const {
    const bool in_piece = std::any_of(pieces.begin(), pieces.end(), [&](const Polygon& piece) {
        return eng::geom::point_in_polygon(p, piece);
    });
    return in_piece && std::none_of(holes.begin(), holes.end(),
                                    [&](const Polygon& h) { return eng::geom::point_in_polygon(p, h); });
}

// Picks a piece, then a triangle, each in proportion to its area, so large parts get more points.
// An empty area gives the origin, so callers check areas_total first.
Vector2 DistArea::random_point(eng::RandomNumberGenerator& rng) const {
    if (pieces.empty() || areas_total <= 0.0) return {};
    const double t = rng.randf() * areas_total;
    size_t piece = 0;
    double running = 0.0;
    for (size_t i = 0; i < piece_area_totals.size(); ++i) {
        running += piece_area_totals[i];
        // With pieces of 30 and 70 and t = 45, the sum reaches 30, then 100, and the second piece
        // is taken.
        if (running >= t) {
            piece = i;
            break;
        }
    }
    const std::vector<double>& accrued = areas_accrued_per_piece[piece];
    if (accrued.empty()) return {};
    const double t2 = rng.randf() * accrued.back();
    size_t tri = size_t(std::lower_bound(accrued.begin(), accrued.end(), t2) - accrued.begin());
    // Guards the index should the search run past the last sum.
    tri = std::min(tri, accrued.size() - 1);
    const std::vector<int>& idx = triangles_per_piece[piece];
    const Polygon& v = piece_vertices[piece];
    return MathGlob::random_triangle_point(v[size_t(idx[tri * 3])], v[size_t(idx[tri * 3 + 1])],
                                           v[size_t(idx[tri * 3 + 2])]);
}

// Spacing that fits about prop_count points into the area: 10000 for 50 props gives the root of
// 20000 / 157.08, about 11.3. A count of zero or less would break the division and takes the
// fallback.
double spacing_radius(double areas_total, int prop_count) {
    if (prop_count <= 0) return DistArea::FallbackRadius;
    return std::sqrt(2.0 * areas_total / (prop_count * M_PI));
}

namespace {

// The standard library has no hash for pairs, so the two cell coordinates are mixed into one
// number.
struct CellHash {
    size_t operator()(const std::pair<int64_t, int64_t>& c) const {
        return std::hash<int64_t>()(c.first * 73856093LL ^ c.second * 19349663LL);
    }
};

}  // namespace

// Poisson disc sampling with a spacing that varies by noise. A higher cluster_bias widens the
// variation; at 0 the spacing is r everywhere.
std::vector<Vector2> poisson_points(const DistArea& area, double r, double cluster_bias,
                                    eng::RandomNumberGenerator& rng) {
    std::vector<Vector2> result;
    if (area.pieces.empty() || r <= 0.0) return result;
    Vector2 lo = area.pieces.front().front(), hi = lo;
    for (const Polygon& piece : area.pieces)
        for (const Vector2& p : piece) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    // A bias of 0.5 with r = 100 gives a spacing between 80 and 120.
    const double r_min = r * (1.0 - 0.4 * cluster_bias);
    const double r_max = r * (1.0 + 0.4 * cluster_bias);
    // The cell's diagonal equals r_min, so two points kept at least that far apart do not share a
    // cell, and one point per cell is enough.
    const double cell = r_min / std::sqrt(2.0);
    // Cells to search on each side so that the widest spacing is covered: at bias 0 that is 1.41
    // rounded up to 2, plus 1, so 3.
    const int64_t k = int64_t(std::ceil(r_max / cell)) + 1;

    eng::FractalNoise noise(rng.randi());
    noise.set_octaves(5);
    noise.set_lacunarity(2.0);
    noise.set_gain(0.5);
    noise.set_frequency(1.0 / (4.0 * r));
    // High noise packs points closer.
    auto radius_at = [&](Vector2 p) {
        // Brings noise from -1..1 to 0..1; 0 then gives r_max and 1 gives r_min.
        const double n = (noise.get_noise_2d(p.x, p.y) + 1.0) / 2.0;
        return r_max + (r_min - r_max) * n;
    };

    std::unordered_map<std::pair<int64_t, int64_t>, Vector2, CellHash> grid;
    auto cell_of = [&](Vector2 p) {
        return std::pair<int64_t, int64_t>{int64_t(std::floor((p.x - lo.x) / cell)),
                                           int64_t(std::floor((p.y - lo.y) / cell))};
    };
    auto has_neighbour = [&](Vector2 p) {
        // The candidate's own radius decides, not that of the points already placed.
        const double rad = radius_at(p);
        const auto [cx, cy] = cell_of(p);
        for (int64_t dx = -k; dx <= k; ++dx)
            for (int64_t dy = -k; dy <= k; ++dy) {
                auto it = grid.find({cx + dx, cy + dy});
                if (it != grid.end() && it->second.distance_to(p) < rad) return true;
            }
        return false;
    };
    std::vector<Vector2> active;
    auto accept = [&](Vector2 p) {
        result.push_back(p);
        active.push_back(p);
        grid[cell_of(p)] = p;
    };

    if (area.areas_total > 0.0) {
        const double diagonal = lo.distance_to(hi);
        // Larger areas get more seeds, which also gives separate pieces a chance to be reached. A
        // seed too close to an earlier one is dropped without a retry.
        const int seeds = std::max(1, int(std::ceil(diagonal / (r * DistArea::SEED_DENSITY))));
        for (int i = 0; i < seeds; ++i) {
            const Vector2 p = area.random_point(rng);
            if (!has_neighbour(p)) accept(p);
        }
    }
    while (!active.empty()) {
        const size_t pick = size_t(rng.randi_range(0, int64_t(active.size()) - 1));
        const Vector2 b = active[pick];
        bool placed = false;
        for (int attempt = 0; attempt < DistArea::POISSON_ATTEMPTS; ++attempt) {
            const double a = rng.randf_range(0.0, 2.0 * M_PI);
            // Candidates lie between one and two radii from the chosen point: near enough to fill
            // the gaps, far enough not to crowd it.
            const double d = radius_at(b) * (1.0 + rng.randf());
            const Vector2 c = b + Vector2(std::cos(a), std::sin(a)) * d;
            if (!area.contains(c) || has_neighbour(c)) continue;
            accept(c);
            placed = true;
            break;
        }
        // A point with no room found around it retires, though it stays in the result. The loop
        // ends once all have retired.
        if (!placed) active.erase(active.begin() + std::ptrdiff_t(pick));
    }
    return result;
}

}  // namespace quib
