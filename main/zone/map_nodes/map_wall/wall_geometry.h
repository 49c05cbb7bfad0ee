#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace quib {

class WallSkin;

// A doorway's span of x, in the wall's own space; points inside it are cut away.
struct HoleRange {
    double from = 0.0;
    double to = 0.0;
};

// Points with texel coordinates, drawn as index quadruples: one strip of quads per run of wall.
struct WallLayerData {
    std::vector<eng::Vector2> points;
    std::vector<eng::Vector2> uv;
    std::vector<std::vector<int32_t>> quads;
};

// A stretch of line between doorways, each point with the way its wall hangs and its arc length.
struct WallRun {
    std::vector<eng::Vector2> points;
    std::vector<eng::Vector2> dirs;
    std::vector<double> arc;
};

struct WallLayers {
    WallLayerData backing, face, cap;
};

// How far a point lies along the line from its first point.
std::vector<double> arc_lengths(const std::vector<eng::Vector2>& points);
// The turn between two directions in degrees, 0 to 180.
double turn_degrees(eng::Vector2 in, eng::Vector2 out);
bool in_holes(const std::vector<HoleRange>& holes, double x);

// Per point, the way the wall hangs from it: straight down, or along the bisected normals (longer on
// bends, up to the miter limit) when the skin asks for it.
std::vector<eng::Vector2> wall_offset_dirs(const std::vector<eng::Vector2>& points, const WallSkin* skin);
// The line cut at the doorways' bounds into the runs that stay; cut edges hang straight down.
std::vector<WallRun> split_wall_runs(const std::vector<eng::Vector2>& points,
                                     const std::vector<eng::Vector2>& dirs, const std::vector<double>& arc,
                                     const std::vector<HoleRange>& holes);
// Appends every run as a strip from offset `top` (texel row `v_top`) to offset `bottom` (`v_bottom`).
void append_wall_layer(WallLayerData& layer, const std::vector<WallRun>& runs, double top, double bottom,
                       double v_top, double v_bottom);
// Backing, face and cap of a tessellated line; without a skin the usual 24 px cap over a 64 px face.
WallLayers build_wall_layers(const std::vector<eng::Vector2>& points, const WallSkin* skin,
                             const std::vector<HoleRange>& holes);

// A spot along a line: the point at arc length `s` and the unit direction of its span.
struct LineSpot {
    eng::Vector2 point;
    eng::Vector2 tangent{1, 0};
};
LineSpot locate_on_line(const std::vector<eng::Vector2>& points, const std::vector<double>& arc, double s);

}  // namespace quib
