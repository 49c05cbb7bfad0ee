/*
 * Draws the minimap from its public fields, mapping world points from view_bounds onto the
 * control's own rectangle. Ground, walls and archways are turned into triangle lists that are kept
 * in still_ and shifted as the view moves, while fog, dots and bonfires are worked out anew in
 * each draw. still_parts rebuilds the kept shapes when the geometry or the scale differs from the
 * copies stored with them. Colours and widths are not compared, so set_settings throws the shapes
 * away instead.
 */
#include "main/ui/minimap/minimap_painter.h"

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "main/zone/map/minimap_resource.h"

namespace quib {

struct MinimapPainter::StillParts {
    // What they were shaped from.
    std::vector<std::vector<eng::Vector2>> lines, walkable;
    std::vector<std::pair<eng::Vector2, eng::Vector2>> archways;
    // Pixels per world unit on each axis. The shapes' points are already multiplied by it, while
    // the copied geometry stays in world units.
    eng::Vector2 scale;
    Shape fill, walls, doors;
};

namespace {

// Everything drawn on `canvas` as one list of triangles.
void take_shape(const eng::Canvas& canvas, std::vector<eng::Vector2>& points, std::vector<eng::Color>& colors,
                std::vector<int32_t>& indices) {
    for (const eng::Vertex& v : canvas.vertices()) {
        points.emplace_back(v.x, v.y);
        colors.emplace_back(v.r, v.g, v.b, v.a);
    }
    // A command's indices count from its own first vertex, and adding first_vertex makes them fit
    // the joined list: index 2 of a command starting at vertex 8 becomes 10.
    for (const eng::DrawCommand& cmd : canvas.commands())
        for (uint32_t i = 0; i < cmd.index_count; ++i)
            indices.push_back(static_cast<int32_t>(cmd.first_vertex + canvas.indices()[cmd.first_index + i]));
}

}  // namespace

MinimapPainter::MinimapPainter() {
    set_name(NodeName);
    set_mouse_filter(eng::MouseFilter::IGNORE);
}

// Defined here because the unique_ptr needs StillParts to be a complete type to destroy it, and
// the header only declares it.
MinimapPainter::~MinimapPainter() = default;

void MinimapPainter::set_settings(const MinimapResource& s) {
    background_color_ = s.background_color;
    line_color_ = s.line_color;
    line_width_ = s.line_width;
    player_dot_color_ = s.player_dot_color;
    player_dot_radius_ = s.player_dot_radius;
    marker_color_ = s.marker_color;
    marker_radius_ = s.marker_radius;
    nav_fill_color_ = s.nav_fill_color;
    archway_color_ = s.archway_color;
    archway_jamb_length_ = s.archway_jamb_length;
    objective_color_ = s.objective_color;
    objective_radius_ = s.objective_radius;
    bonfire_color_ = s.bonfire_color;
    bonfire_radius_ = s.bonfire_radius;
    bonfire_pulse_amount_ = s.bonfire_pulse_amount;
    bonfire_pulse_speed_ = s.bonfire_pulse_speed;
    still_.reset();
    queue_redraw();
}

eng::Vector2 MinimapPainter::to_minimap(eng::Vector2 world) const {
    // A view without extent would divide by zero, so its points all land on the control's top-left
    // corner.
    if (view_bounds.size.x == 0.0 || view_bounds.size.y == 0.0) return {0, 0};
    const eng::Vector2 size = get_size();
    // With a view starting at x 100 and 400 wide on a control 200 wide, a world x of 300 lands at
    // (300 - 100) / 400 * 200 = 100.
    return {(world.x - view_bounds.position.x) / view_bounds.size.x * size.x,
            (world.y - view_bounds.position.y) / view_bounds.size.y * size.y};
}

// Shaped at the view's scale as if it stood at the map's origin: where it stands only moves them.
const MinimapPainter::StillParts& MinimapPainter::still_parts() {
    const eng::Vector2 size = get_size();
    const eng::Vector2 scale = view_bounds.size.x == 0.0 || view_bounds.size.y == 0.0
                                   ? eng::Vector2()
                                   : eng::Vector2(size.x / view_bounds.size.x, size.y / view_bounds.size.y);
    // A view that merely moves keeps its scale and so its shapes; zooming or resizing changes the
    // scale and forces a rebuild. The scale is compared first, which spares the point-by-point
    // comparison when it differs.
    if (still_ && still_->scale == scale && still_->lines == lines && still_->walkable == walkable &&
        still_->archways == archways)
        return *still_;
    auto parts = std::make_unique<StillParts>();
    parts->lines = lines;
    parts->walkable = walkable;
    parts->archways = archways;
    parts->scale = scale;
    // Scaling the points before they are drawn, and not the finished triangles, keeps line_width_
    // the same at any zoom and on both axes.
    auto mapped = [scale](const std::vector<eng::Vector2>& points) {
        std::vector<eng::Vector2> out;
        out.reserve(points.size());
        for (eng::Vector2 p : points) out.emplace_back(p.x * scale.x, p.y * scale.y);
        return out;
    };
    auto shape = [](Shape& out, auto&& draw) {
        eng::Canvas canvas;
        draw(canvas);
        take_shape(canvas, out.points, out.colors, out.indices);
    };
    if (nav_fill_color_.a > 0.0)
        shape(parts->fill, [&](eng::Canvas& canvas) {
            for (const auto& polygon : walkable)
                if (polygon.size() >= 3) canvas.draw_colored_polygon(mapped(polygon), nav_fill_color_);
        });
    shape(parts->walls, [&](eng::Canvas& canvas) {
        for (const auto& line : lines)
            if (line.size() >= 2) canvas.draw_polyline(mapped(line), line_color_, line_width_, true);
    });
    shape(parts->doors, [&](eng::Canvas& canvas) { draw_archways(canvas, scale); });
    still_ = std::move(parts);
    return *still_;
}

void MinimapPainter::_draw_control(eng::Canvas& canvas) {
    canvas.draw_rect(get_local_rect(), background_color_);
    const StillParts& still = still_parts();
    // The shapes hold p * scale, so shifting them by -position * scale gives (p - position) *
    // scale, the same place to_minimap would give.
    canvas.draw_set_transform(
        {-view_bounds.position.x * still.scale.x, -view_bounds.position.y * still.scale.y});
    for (const Shape* part : {&still.fill, &still.walls, &still.doors})
        if (!part->indices.empty())
            canvas.draw_polygon(part->points, part->colors, {}, nullptr, part->indices);
    // Back to no shift: to_minimap already subtracts the view's position, so the fog and dots
    // would otherwise be moved twice.
    canvas.draw_set_transform({});
    draw_fog(canvas);
    for (eng::Vector2 p : markers) canvas.draw_circle(to_minimap(p), marker_radius_, marker_color_);
    for (eng::Vector2 p : objectives) canvas.draw_circle(to_minimap(p), objective_radius_, objective_color_);
    draw_bonfires(canvas);
    if (player) canvas.draw_circle(to_minimap(*player), player_dot_radius_, player_dot_color_);
}

void MinimapPainter::draw_archways(eng::Canvas& canvas, eng::Vector2 scale) const {
    const double half_jamb = archway_jamb_length_ / 2.0;
    for (const auto& [from, to] : archways) {
        const eng::Vector2 a(from.x * scale.x, from.y * scale.y), b(to.x * scale.x, to.y * scale.y);
        canvas.draw_line(a, b, archway_color_, line_width_);
        const eng::Vector2 along = b - a;
        // Two ends that fall almost on one spot give no direction to set the jambs across.
        if (half_jamb <= 0.0 || along.length() <= 0.01) continue;
        // At right angles to the archway and half a jamb long, so a jamb length of 6 reaches 3
        // pixels to either side of each end.
        const eng::Vector2 across = eng::Vector2{-along.y, along.x}.normalized() * half_jamb;
        for (eng::Vector2 end : {a, b})
            canvas.draw_line(end - across, end + across, archway_color_, line_width_);
    }
}

void MinimapPainter::draw_fog(eng::Canvas& canvas) const {
    if (!fog_texture || full_bounds.size.x <= 0.0 || full_bounds.size.y <= 0.0) return;
    const eng::Vector2 top_left = to_minimap(full_bounds.position);
    const eng::Vector2 bottom_right = to_minimap(full_bounds.end());
    canvas.draw_texture_rect(fog_texture, {top_left, bottom_right - top_left});
    // Beyond the map's bounds everything counts as unexplored.
    const eng::Vector2 size = get_size();
    if (top_left.y > 0.0) canvas.draw_rect({0, 0, size.x, top_left.y}, off_map_fog_color);
    if (bottom_right.y < size.y)
        canvas.draw_rect({0, bottom_right.y, size.x, size.y - bottom_right.y}, off_map_fog_color);
    // The side strips span just the height the texture takes up inside the control. If they ran
    // into the strips above and below, a translucent colour would be laid on twice there.
    const double band_top = std::max(0.0, top_left.y);
    const double band_bottom = std::min(size.y, bottom_right.y);
    // The map lies wholly above or below the view, and one of the full-width strips has already
    // covered the control.
    if (band_bottom <= band_top) return;
    if (top_left.x > 0.0)
        canvas.draw_rect({0, band_top, top_left.x, band_bottom - band_top}, off_map_fog_color);
    if (bottom_right.x < size.x)
        canvas.draw_rect({bottom_right.x, band_top, size.x - bottom_right.x, band_bottom - band_top},
                         off_map_fog_color);
}

void MinimapPainter::draw_bonfires(eng::Canvas& canvas) const {
    if (bonfires.empty()) return;
    const double t = get_tree() ? get_tree()->get_ticks_msec() / 1000.0 : 0.0;
    // Swings between 0 and 1, with bonfire_pulse_speed_ as the number of swings per second.
    const double pulse = 0.5 + 0.5 * std::sin(t * bonfire_pulse_speed_ * 2.0 * M_PI);
    // With a radius and a pulse amount of 2.5 each, the halo goes from 3.75 to 5 pixels, so it
    // stays wider than the dot. Its alpha goes from 0.2 to 0.5 of the bonfire colour's as it
    // grows.
    const double halo_radius = bonfire_radius_ + bonfire_pulse_amount_ * (0.5 + 0.5 * pulse);
    eng::Color halo = bonfire_color_;
    halo.a *= 0.2 + 0.3 * pulse;
    for (eng::Vector2 p : bonfires) {
        // The halo goes first so that the solid dot lies on top of it.
        canvas.draw_circle(to_minimap(p), halo_radius, halo);
        canvas.draw_circle(to_minimap(p), bonfire_radius_, bonfire_color_);
    }
}

}  // namespace quib
