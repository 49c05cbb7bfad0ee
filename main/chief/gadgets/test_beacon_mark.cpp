/*
 * Draws a filled disc as a polygon and, on entering the tree, runs a coroutine that scales it up
 * while fading it to transparent. When the tween ends the node queues itself for freeing, so
 * whoever adds it has nothing to clean up.
 */
#include "main/chief/gadgets/test_beacon_mark.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/tween.h"
#include "engine/render/canvas.h"

namespace quib {

TestBeaconMark::TestBeaconMark() {
    set_name("TestBeacon");
    set_z_index(ZIndex);
}

void TestBeaconMark::_draw(eng::Canvas& canvas) {
    std::vector<eng::Vector2> points;
    points.reserve(PointCount);
    for (int i = 0; i < PointCount; ++i) {
        // Steps of 360 / 24 = 15 degrees: i = 0 gives (24, 0) and i = 6 gives (0, 24). The last
        // point is not a repeat of the first.
        const double a = 2.0 * std::numbers::pi * i / PointCount;
        points.emplace_back(std::cos(a) * Radius, std::sin(a) * Radius);
    }
    canvas.draw_colored_polygon(points, MarkColor);
}

void TestBeaconMark::_ready() { run(); }

eng::Task<void> TestBeaconMark::run() {
    auto tween = create_tween();
    // Growth and fade share the same two seconds; run in sequence they would take four.
    tween->set_parallel(true);
    tween->tween_property(this, &eng::Node2D::get_scale, &eng::Node2D::set_scale,
                          eng::Vector2(GrowScale, GrowScale), FadeTime);
    tween->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                          eng::Color(1.0, 1.0, 1.0, 0.0), FadeTime);
    co_await tween;
    queue_free();
}

}  // namespace quib
