/*
 * Turns the curves and rooms of a map layout into polygons and then into a navigation mesh. A wall
 * becomes a line of points, wall_block grows that line into the area the wall takes, and walkable
 * cuts those areas out of the joined rooms. The pieces that come out feed nav_mesh, on_pieces and
 * pieces_area. Winding carries meaning between the steps: a clockwise polygon is an outline and
 * any other is a hole. No state is kept between calls.
 */
#include "tools/map_maker/geometry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/geom/clip.h"
#include "engine/geom/curve_2d.h"
#include "engine/geom/triangulate.h"

namespace map_maker {

using namespace eng::geom;

// A closed wall comes back without its first point repeated at the end, so callers wrap round with
// a modulo.
Points wall_points(const Wall& wall) {
    eng::Curve2D curve;
    for (size_t i = 0; i < wall.points.size(); ++i) {
        eng::Vector2 in, out;
        // Points past the end of the handles keep zero handles, which makes the spans between them
        // straight.
        if (i < wall.handles.size()) std::tie(in, out) = wall.handles[i];
        curve.add_point(wall.points[i], in, out);
    }
    // The closing span needs the first point again as a curve point, with its in handle so that
    // the span bends into it. Nothing follows, so its out handle stays zero.
    if (wall.closed && !wall.points.empty()) {
        eng::Vector2 in = wall.handles.empty() ? eng::Vector2() : wall.handles.front().first;
        curve.add_point(wall.points.front(), in, {});
    }
    Points pts = curve.tessellate(5, 4.0);
    if (wall.closed && pts.size() > 1 && pts.front().distance_to(pts.back()) < 1e-6) pts.pop_back();
    return pts;
}

// The closed square (0,0), (100,0), (100,100), (0,100) gives two runs, its first and third sides.
// A span at exactly 45 degrees counts as across. A run that passes the start of a closed line
// comes out as two.
std::vector<Points> face_runs(const Points& line, bool closed) {
    std::vector<Points> runs;
    const size_t spans = closed ? line.size() : line.size() - 1;
    Points run;
    for (size_t i = 0; i < spans; ++i) {
        eng::Vector2 a = line[i], b = line[(i + 1) % line.size()];
        if (std::abs(b.x - a.x) >= std::abs(b.y - a.y)) {
            if (run.empty()) run.push_back(a);
            run.push_back(b);
        } else if (!run.empty()) {
            runs.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty()) runs.push_back(std::move(run));
    return runs;
}

std::vector<Polygon> wall_block(const Wall& wall, const WallStyle& style) {
    // Every part is a hair wider than the wall, so parts that would only meet at a corner overlap
    // and join into one outline: holes that touch cannot be triangulated.
    constexpr double HAIR = 0.25;
    Points line = wall_points(wall);
    // For a thickness of 32 this is 16.25 to each side of the line.
    const double half = style.thickness / 2 + HAIR;
    const EndType end = wall.closed ? EndType::CLOSED_LINE : EndType::OPEN_SQUARE;
    std::vector<Polygon> parts = offset_polyline(line, half, JoinType::MITER, end);
    std::vector<Polygon> simple;
    const eng::Vector2 face(0, style.face_depth);
    for (const Points& run : face_runs(line, wall.closed)) {
        Points foot;
        // The foot is the run moved down by the face depth; its own band gives the face the wall's
        // thickness below and beside it.
        for (eng::Vector2 p : run) foot.push_back(p + face);
        for (Polygon& p : offset_polyline(foot, half, JoinType::MITER, EndType::OPEN_SQUARE))
            parts.push_back(std::move(p));
        for (size_t i = 0; i + 1 < run.size(); ++i) {
            // The quad fills the face between a span and its foot. A repeated point gives a quad
            // without area, which is left out.
            Polygon quad{run[i], run[i + 1], run[i + 1] + face, run[i] + face};
            if (polygon_area(quad) > 1e-6) simple.push_back(std::move(quad));
        }
    }
    // The band alone would leave a hole inside a closed wall; the line taken as a polygon fills
    // it.
    if (wall.solid) simple.push_back(line);
    for (const Polygon& p : simple)
        for (Polygon& g : offset_polygon(p, HAIR, JoinType::MITER)) parts.push_back(std::move(g));
    return clip_union(parts);
}

std::vector<Piece> to_pieces(const std::vector<Polygon>& outlines) {
    std::vector<Piece> pieces;
    for (const Polygon& p : outlines)
        if (is_polygon_clockwise(p)) pieces.push_back({p, {}});
    // Each hole goes to the smallest outline around it.
    for (const Polygon& h : outlines) {
        // Outlines are collected first, so a hole finds its owner wherever it stands in the list.
        if (is_polygon_clockwise(h) || h.empty()) continue;
        // The pointer stays valid because pieces no longer grows in this loop.
        Piece* best = nullptr;
        for (Piece& piece : pieces)
            if (point_in_polygon(h.front(), piece.outer) &&
                (!best || polygon_area(piece.outer) < polygon_area(best->outer)))
                best = &piece;
        // A hole that no outline surrounds is dropped.
        if (best) best->holes.push_back(h);
    }
    return pieces;
}

std::vector<Piece> walkable(const std::vector<const Room*>& rooms, const std::vector<Polygon>& blocks) {
    std::vector<Polygon> floor;
    for (const Room* r : rooms) floor.push_back(r->polygon);
    // Joining the rooms first makes overlapping floor count once.
    return to_pieces(clip_difference(clip_union(floor), blocks));
}

namespace {

// The sign tells which way the path o, a, b turns: (0,0), (1,0), (1,1) gives 1, and the mirrored
// turn gives -1.
double cross(eng::Vector2 o, eng::Vector2 a, eng::Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the polygon of these vertex indices turns one way only (either way, no straight corners
// needed).
bool convex(const std::vector<int32_t>& poly, const Points& v) {
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        double c = cross(v[poly[i]], v[poly[(i + 1) % poly.size()]], v[poly[(i + 2) % poly.size()]]);
        if (std::abs(c) < 1e-9) continue;
        int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

// Joins two polygons along their shared edge a-b (a then b in `p`, b then a in `q`).
std::vector<int32_t> join(const std::vector<int32_t>& p, const std::vector<int32_t>& q, size_t pi,
                          size_t qi) {
    // With p = 0,1,2 and q = 2,1,3 sharing edge 1-2, pi is 1 and qi is 0, and the result is
    // 2,0,1,3.
    std::vector<int32_t> out;
    // p from b round to a, then q's points strictly between a and b.
    for (size_t k = 0; k < p.size(); ++k) out.push_back(p[(pi + 1 + k) % p.size()]);
    for (size_t k = 2; k < q.size(); ++k) out.push_back(q[(qi + k) % q.size()]);
    return out;
}

}  // namespace

NavMesh nav_mesh(const std::vector<Piece>& pieces) {
    NavMesh mesh;
    std::map<std::pair<int64_t, int64_t>, int32_t> index_of;
    // Points that round to the same thousandth share one index. The joining below compares
    // indices, so neighbours must agree on them.
    auto vertex = [&](eng::Vector2 p) {
        auto key = std::make_pair(std::llround(p.x * 1000), std::llround(p.y * 1000));
        auto [it, fresh] = index_of.emplace(key, static_cast<int32_t>(mesh.vertices.size()));
        if (fresh) mesh.vertices.push_back(p);
        return it->second;
    };
    std::vector<std::vector<int32_t>> polys;
    for (const Piece& piece : pieces) {
        std::vector<int> tris = triangulate_polygon(piece.outer, piece.holes);
        if (tris.empty()) ++mesh.unfilled;
        // Triangle indices run through the outline and then the holes in order: after an outline
        // of 4 points, index 5 is the first hole's second point.
        Points all = piece.outer;
        for (const Polygon& h : piece.holes) all.insert(all.end(), h.begin(), h.end());
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            std::vector<int32_t> tri{vertex(all[tris[t]]), vertex(all[tris[t + 1]]),
                                     vertex(all[tris[t + 2]])};
            // Rounding can merge two corners of a thin triangle, which then has no area.
            if (tri[0] != tri[1] && tri[1] != tri[2] && tri[0] != tri[2]) polys.push_back(std::move(tri));
        }
    }
    // Greedy joining: any two polygons sharing an edge become one while the result stays convex.
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < polys.size() && !joined; ++i)
            for (size_t j = i + 1; j < polys.size() && !joined; ++j) {
                const auto& p = polys[i];
                const auto& q = polys[j];
                for (size_t pi = 0; pi < p.size() && !joined; ++pi)
                    for (size_t qi = 0; qi < q.size(); ++qi) {
                        // Neighbours of the same winding walk their shared edge in opposite
                        // directions.
                        if (p[pi] != q[(qi + 1) % q.size()] || p[(pi + 1) % p.size()] != q[qi]) continue;
                        std::vector<int32_t> merged = join(p, q, pi, qi);
                        if (merged.size() <= 8 && convex(merged, mesh.vertices)) {
                            polys[i] = std::move(merged);
                            // Erasing shifts the later polygons and invalidates q, so joined ends
                            // the loops and the search starts afresh. As j is above i, the merged
                            // polygon keeps its place.
                            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                            joined = true;
                        }
                        // This leaves the loop before its condition could read q after the erase.
                        break;
                    }
            }
    }
    mesh.polygons = std::move(polys);
    return mesh;
}

bool on_pieces(eng::Vector2 point, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        if (!point_in_polygon(point, piece.outer)) continue;
        bool in_hole = false;
        for (const Polygon& h : piece.holes) in_hole = in_hole || point_in_polygon(point, h);
        // A point in a hole may still lie on an island there, which is a piece of its own, so the
        // search goes on.
        if (!in_hole) return true;
    }
    return false;
}

double pieces_area(const std::vector<Piece>& pieces) {
    double area = 0;
    for (const Piece& piece : pieces) {
        area += polygon_area(piece.outer);
        for (const Polygon& h : piece.holes) area -= polygon_area(h);
    }
    return area;
}

}  // namespace map_maker
