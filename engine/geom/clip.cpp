/*
 * Translates polygons into Clipper's integer paths, runs a boolean or offset operation there and
 * translates the outlines back. The boolean functions prepare their inputs with `to_paths` and
 * meet in `run`; the two offset functions meet in `offset`. Both directions use the same SCALE, so
 * a coordinate of 1.2346 goes in as 1235 and returns as 1.235. Outlines with fewer than three
 * points are dropped from boolean inputs and from all results, so callers must expect an empty
 * list.
 */
#include "engine/geom/clip.h"

#include <clipper.hpp>
#include <cmath>

namespace eng::geom {

namespace {

// Clipper works on integers: a thousandth of a pixel is fine enough for map outlines.
constexpr double SCALE = 1000.0;

// Rounds to the nearest unit, so 1.9996 becomes 2000; plain truncation would give 1999 and pull
// coordinates toward zero.
ClipperLib::Path to_path(const Polygon& polygon) {
    ClipperLib::Path path;
    path.reserve(polygon.size());
    for (Vector2 p : polygon)
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * SCALE)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * SCALE)));
    return path;
}

ClipperLib::Paths to_paths(const std::vector<Polygon>& polygons) {
    ClipperLib::Paths paths;
    paths.reserve(polygons.size());
    for (const Polygon& p : polygons)
        if (p.size() >= 3) paths.push_back(to_path(p));
    return paths;
}

std::vector<Polygon> from_paths(const ClipperLib::Paths& paths) {
    std::vector<Polygon> out;
    out.reserve(paths.size());
    for (const ClipperLib::Path& path : paths) {
        if (path.size() < 3) continue;
        Polygon polygon;
        polygon.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path) polygon.push_back({p.X / SCALE, p.Y / SCALE});
        out.push_back(std::move(polygon));
    }
    return out;
}

std::vector<Polygon> run(ClipperLib::ClipType type, const ClipperLib::Paths& subjects,
                         const ClipperLib::Paths& clips) {
    ClipperLib::Clipper clipper;
    // Pieces that meet at a corner come out as separate outlines, never one pinched outline that
    // touches itself (which triangulation refuses).
    clipper.StrictlySimple(true);
    // The last argument marks the paths as closed, so the edge from the last point back to the
    // first is implied.
    clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
    clipper.AddPaths(clips, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    // A failed run returns an empty list, the same answer as an operation that leaves no area.
    if (!clipper.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return {};
    return from_paths(result);
}

ClipperLib::JoinType to_join(JoinType join) {
    switch (join) {
        case JoinType::SQUARE: return ClipperLib::jtSquare;
        case JoinType::ROUND: return ClipperLib::jtRound;
        case JoinType::MITER: return ClipperLib::jtMiter;
    }
    // Reached only by a value outside the enumerators; the same holds for the final return of
    // `to_end`.
    return ClipperLib::jtSquare;
}

ClipperLib::EndType to_end(EndType end) {
    switch (end) {
        case EndType::CLOSED_POLYGON: return ClipperLib::etClosedPolygon;
        case EndType::CLOSED_LINE: return ClipperLib::etClosedLine;
        case EndType::OPEN_BUTT: return ClipperLib::etOpenButt;
        case EndType::OPEN_SQUARE: return ClipperLib::etOpenSquare;
        case EndType::OPEN_ROUND: return ClipperLib::etOpenRound;
    }
    return ClipperLib::etClosedPolygon;
}

std::vector<Polygon> offset(const Polygon& points, double delta, JoinType join, EndType end,
                            double miter_limit) {
    // A closed outline needs three points, an open line two. Shorter input returns an empty list
    // before Clipper sees it.
    size_t needed = end == EndType::CLOSED_POLYGON || end == EndType::CLOSED_LINE ? 3 : 2;
    if (points.size() < needed) return {};
    // Round joins and ends are cut into chords no further than a quarter pixel from the true arc.
    ClipperLib::ClipperOffset offsetter(miter_limit, 0.25 * SCALE);
    offsetter.AddPath(to_path(points), to_join(join), to_end(end));
    ClipperLib::Paths result;
    // Distances must be scaled like the coordinates: a delta of 2.5 pixels is passed as 2500. The
    // miter limit is a ratio to the delta and stays unscaled.
    offsetter.Execute(result, delta * SCALE);
    return from_paths(result);
}

}  // namespace

// Wrapping both polygons in vectors selects the list overload, so this does not call itself.
std::vector<Polygon> clip_difference(const Polygon& subject, const Polygon& cutter) {
    return clip_difference(std::vector<Polygon>{subject}, std::vector<Polygon>{cutter});
}

std::vector<Polygon> clip_difference(const std::vector<Polygon>& subjects,
                                     const std::vector<Polygon>& cutters) {
    return run(ClipperLib::ctDifference, to_paths(subjects), to_paths(cutters));
}

// An input with fewer than three points drops out in `to_paths`, and the union is then built from
// the other one alone.
std::vector<Polygon> clip_union(const Polygon& a, const Polygon& b) {
    return run(ClipperLib::ctUnion, to_paths({a}), to_paths({b}));
}

std::vector<Polygon> clip_union(const std::vector<Polygon>& polygons) {
    return run(ClipperLib::ctUnion, to_paths(polygons), {});
}

std::vector<Polygon> clip_intersection(const Polygon& a, const Polygon& b) {
    return run(ClipperLib::ctIntersection, to_paths({a}), to_paths({b}));
}

std::vector<Polygon> clip_xor(const Polygon& a, const Polygon& b) {
    return run(ClipperLib::ctXor, to_paths({a}), to_paths({b}));
}

std::vector<Polygon> offset_polygon(const Polygon& polygon, double delta, JoinType join, double miter_limit) {
    return offset(polygon, delta, join, EndType::CLOSED_POLYGON, miter_limit);
}

// The miter limit is fixed at 2.0 and matters only when `join` is MITER.
std::vector<Polygon> offset_polyline(const Polygon& line, double delta, JoinType join, EndType end) {
    return offset(line, delta, join, end, 2.0);
}

}  // namespace eng::geom
