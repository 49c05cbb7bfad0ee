/*
 * Turns a line of points into textured strips for a wall's backing, face and cap.
 * build_wall_layers drives the work: it measures arc lengths, picks a hanging direction per point,
 * cuts the line at the doorways into runs, and appends each run to the three layers at different
 * offsets. The points, directions and arc lengths are parallel arrays, so they must keep the same
 * size and order throughout. The functions keep no state between calls.
 */
#include "main/zone/map_nodes/map_wall/wall_geometry.h"

#include <algorithm>
#include <cmath>

#include "main/zone/map_nodes/map_wall/wall_skin.h"

namespace quib {

using eng::Vector2;

std::vector<double> arc_lengths(const std::vector<Vector2>& points) {
    std::vector<double> arc;
    arc.reserve(points.size());
    // Points (0,0), (3,4), (3,10) give 0, 5, 11; a repeated point repeats the value before it.
    for (size_t i = 0; i < points.size(); ++i)
        arc.push_back(i == 0 ? 0.0 : arc.back() + (points[i] - points[i - 1]).length());
    return arc;
}

double turn_degrees(Vector2 in, Vector2 out) {
    // Cross and dot scale alike with the vectors' lengths, so the inputs need not be unit vectors.
    // The absolute value drops the side of the turn, and a zero vector gives 0 degrees.
    return std::abs(std::atan2(in.cross(out), in.dot(out))) * 180.0 / M_PI;
}

bool in_holes(const std::vector<HoleRange>& holes, double x) {
    // Both bounds count as inside the doorway.
    return std::any_of(holes.begin(), holes.end(),
                       [x](const HoleRange& h) { return x >= h.from && x <= h.to; });
}

std::vector<Vector2> wall_offset_dirs(const std::vector<Vector2>& points, const WallSkin* skin) {
    const Vector2 down{0, 1};
    std::vector<Vector2> dirs(points.size(), down);
    if (!skin || skin->offset_mode != WallSkin::OffsetMode::PERPENDICULAR) return dirs;
    // The first and last points have only one neighbour and keep hanging straight down.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Vector2 t_in = (points[i] - points[i - 1]).normalized();
        const Vector2 t_out = (points[i + 1] - points[i]).normalized();
        // A turn at or above the threshold counts as a corner and also keeps the straight
        // direction.
        if (turn_degrees(t_in, t_out) >= skin->corner_angle_threshold_deg) continue;
        Vector2 n_in{-t_in.y, t_in.x};
        Vector2 n_out{-t_out.y, t_out.x};
        // Both normals are flipped to point down the screen, whichever way the line was drawn.
        if (n_in.y < 0) n_in = -n_in;
        if (n_out.y < 0) n_out = -n_out;
        Vector2 bisector = n_in + n_out;
        bisector = bisector.length() < 0.001 ? n_in : bisector;
        bisector = bisector.normalized();
        const double along = bisector.dot(n_in);
        // Stretching by 1 / along keeps the strip's thickness on a bend: normals 16 degrees apart
        // give along = 0.990 and a factor of about 1.01. Near vertical spans the flip can leave
        // the normals almost opposite; along = 0.1 would then ask for 10, and a miter limit of 4
        // holds it there.
        const double factor = along > 0.001 ? std::min(1.0 / along, skin->miter_limit) : 1.0;
        dirs[i] = bisector * factor;
    }
    return dirs;
}

std::vector<WallRun> split_wall_runs(const std::vector<Vector2>& points, const std::vector<Vector2>& dirs,
                                     const std::vector<double>& arc, const std::vector<HoleRange>& holes) {
    std::vector<WallRun> runs;
    if (holes.empty()) {
        runs.push_back({points, dirs, arc});
        return runs;
    }
    WallRun run;
    auto add = [&run](Vector2 p, Vector2 d, double s) {
        run.points.push_back(p);
        run.dirs.push_back(d);
        run.arc.push_back(s);
    };
    // A run needs two points to form a quad, so shorter ones are dropped. The reset also makes the
    // moved-from run usable again.
    auto close = [&] {
        if (run.points.size() >= 2) runs.push_back(std::move(run));
        run = WallRun();
    };
    if (!points.empty() && !in_holes(holes, points[0].x)) add(points[0], dirs[0], arc[0]);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i], b = points[i + 1];
        std::vector<double> cuts;
        // A nearly vertical span crosses no bound, and skipping it avoids dividing by a tiny x
        // difference.
        if (std::abs(b.x - a.x) >= 0.001) {
            for (const HoleRange& h : holes)
                for (double bound : {h.from, h.to}) {
                    if (!(bound > std::min(a.x, b.x) && bound < std::max(a.x, b.x))) continue;
                    const double t = (bound - a.x) / (b.x - a.x);
                    if (t > 0.001 && t < 0.999) cuts.push_back(t);
                }
            // Cuts must follow the direction of travel, because a span running right to left meets
            // a doorway's far bound first.
            std::sort(cuts.begin(), cuts.end());
        }
        bool inside = in_holes(holes, a.x);
        // Each cut flips between wall and doorway, which relies on ranges that do not overlap.
        // From x = 0 to 100 with a doorway at 40 to 60, the cut at 0.4 ends the run 0 to 40 and
        // the cut at 0.6 starts the run 60 to 100.
        for (double t : cuts) {
            add(a + (b - a) * t, {0, 1}, arc[i] + t * (arc[i + 1] - arc[i]));
            if (!inside) close();
            inside = !inside;
        }
        if (!in_holes(holes, b.x)) add(b, dirs[i + 1], arc[i + 1]);
    }
    close();
    return runs;
}

void append_wall_layer(WallLayerData& layer, const std::vector<WallRun>& runs, double top, double bottom,
                       double v_top, double v_bottom) {
    for (const WallRun& run : runs) {
        const int32_t n = static_cast<int32_t>(run.points.size());
        if (n < 2) continue;
        // Earlier runs already fill the layer, so this run's quad indices start at k.
        const int32_t k = static_cast<int32_t>(layer.points.size());
        for (int32_t i = 0; i < n; ++i) {
            layer.points.push_back(run.points[i] + run.dirs[i] * top);
            layer.uv.push_back({run.arc[i], v_top});
        }
        // The lower row is stored backwards, which makes the points trace the strip's outline. For
        // n = 3 and k = 0 the quads are 0, 1, 4, 5 and 1, 2, 3, 4.
        for (int32_t i = n - 1; i >= 0; --i) {
            layer.points.push_back(run.points[i] + run.dirs[i] * bottom);
            layer.uv.push_back({run.arc[i], v_bottom});
        }
        for (int32_t i = 0; i + 1 < n; ++i)
            layer.quads.push_back({k + i, k + i + 1, k + 2 * n - 2 - i, k + 2 * n - 1 - i});
    }
}

WallLayers build_wall_layers(const std::vector<Vector2>& points, const WallSkin* skin,
                             const std::vector<HoleRange>& holes) {
    WallLayers out;
    if (points.size() < 2) return out;
    const double cap_height = skin ? skin->cap_height : 24.0;
    const double cap_depth = skin ? skin->cap_depth : 0.0;
    const double face_depth = skin ? skin->face_depth : 64.0;
    const double cap_pad = skin ? std::clamp(skin->cap_outline_padding, 0.0, cap_height) : 0.0;
    const double face_pad = skin ? std::clamp(skin->face_outline_padding, 0.0, face_depth) : 0.0;
    const std::vector<double> arc = arc_lengths(points);
    const std::vector<WallRun> runs = split_wall_runs(points, wall_offset_dirs(points, skin), arc, holes);
    // Negative offsets lie above the line. With cap height 24, cap depth 10, cap padding 4 and
    // face padding 6, the cap covers -34 to -10 and the backing -14 to 6. The backing's rows are
    // then 20 to 40, continuing the cap's scale of one texel per unit.
    append_wall_layer(out.backing, runs, -(cap_depth + cap_pad), face_pad, cap_height - cap_pad,
                      cap_depth + cap_height + face_pad);
    append_wall_layer(out.face, runs, 0.0, face_depth, 0.0, face_depth);
    append_wall_layer(out.cap, runs, -(cap_depth + cap_height), -cap_depth, 0.0, cap_height);
    return out;
}

LineSpot locate_on_line(const std::vector<Vector2>& points, const std::vector<double>& arc, double s) {
    LineSpot spot;
    if (points.empty()) return spot;
    if (points.size() == 1) {
        spot.point = points[0];
        return spot;
    }
    // The last span is the fallback, so an s beyond the end is extrapolated along it, as a
    // negative s is along the first.
    size_t i = points.size() - 2;
    for (size_t k = 0; k + 1 < points.size(); ++k)
        if (arc[k + 1] >= s) {
            i = k;
            break;
        }
    const double span = arc[i + 1] - arc[i];
    // With arc lengths 0, 5, 11 and s = 8, the second span is chosen and t is 0.5. A span of zero
    // length gives its start point and leaves the default tangent.
    const double t = span > 0 ? (s - arc[i]) / span : 0.0;
    spot.point = points[i] + (points[i + 1] - points[i]) * t;
    if (span > 0) spot.tangent = (points[i + 1] - points[i]) / span;
    return spot;
}

}  // namespace quib
