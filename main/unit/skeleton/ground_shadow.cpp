#include "main/unit/skeleton/ground_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace quib {

namespace {

// The middle keeps most of the dark out to this share of the radius; the rest is the soft edge.
constexpr double CoreShare = 0.55;
constexpr double CoreDarkness = 0.82;

}  // namespace

GroundShadow::GroundShadow() = default;

void GroundShadow::set_half_width(double half_width) {
    half_width_ = std::max(0.0, half_width);
    segments_ = 0;
    queue_redraw();
}

void GroundShadow::build(int segments) {
    segments_ = segments;
    // A centre, a core ring and the rim: one mesh whose colours fade outward.
    points_.assign(1, eng::Vector2());
    colors_.assign(1, eng::Color(0, 0, 0, Darkness));
    const double rx = half_width_, ry = half_width_ * Flatness;
    for (double share : {CoreShare, 1.0}) {
        const eng::Color c(0, 0, 0, share < 1.0 ? Darkness * CoreDarkness : 0.0);
        for (int i = 0; i < segments; ++i) {
            const double a = eng::TAU * i / segments;
            points_.emplace_back(std::cos(a) * rx * share, std::sin(a) * ry * share);
            colors_.push_back(c);
        }
    }
    indices_.clear();
    for (int i = 0; i < segments; ++i) {
        const int core = 1 + i, next_core = 1 + (i + 1) % segments;
        const int rim = core + segments, next_rim = next_core + segments;
        indices_.insert(indices_.end(), {0, core, next_core});
        indices_.insert(indices_.end(), {core, rim, next_rim, core, next_rim, next_core});
    }
}

void GroundShadow::_draw(eng::Canvas& canvas) {
    if (half_width_ <= 0.0) return;
    // The rim's widest radius decides how many segments keep it round on screen.
    const int segments = canvas.curve_segments(half_width_, MinSegments, Segments);
    if (segments != segments_) build(segments);
    canvas.draw_polygon(points_, colors_, {}, nullptr, indices_);
}

}  // namespace quib
