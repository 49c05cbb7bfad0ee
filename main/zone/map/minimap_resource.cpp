/*
 * Registers the minimap settings as named fields, so that they can be reached through the class
 * info. Each field pairs a name with a member and a default, and the defaults come from the
 * header's initialisers.
 */
#include "main/zone/map/minimap_resource.h"

#include "engine/core/class_info.h"

namespace quib {

ENG_DEFINE_CLASS(MinimapResource, "MinimapResource") {
    // A default-built instance supplies the defaults, so a value changed in the header needs no
    // second edit here. A setting added to the header does need its own line below, or the class
    // info will not know it.
    const MinimapResource d;
    // The source flags combine by bitwise or: 1 asks for walls, 2 for navigation, and 1 | 2 = 3
    // for both. The default of 0 means a resource that leaves this field alone gives its map no
    // minimap.
    c.field("source", &MinimapResource::source, d.source)
        .field("draw_size", &MinimapResource::draw_size, d.draw_size)
        .field("screen_margin", &MinimapResource::screen_margin, d.screen_margin)
        .field("follow_player_view_size", &MinimapResource::follow_player_view_size,
               d.follow_player_view_size)
        .field("background_color", &MinimapResource::background_color, d.background_color)
        .field("line_color", &MinimapResource::line_color, d.line_color)
        .field("line_width", &MinimapResource::line_width, d.line_width)
        .field("player_dot_color", &MinimapResource::player_dot_color, d.player_dot_color)
        .field("player_dot_radius", &MinimapResource::player_dot_radius, d.player_dot_radius)
        .field("marker_color", &MinimapResource::marker_color, d.marker_color)
        .field("marker_radius", &MinimapResource::marker_radius, d.marker_radius)
        .field("nav_fill_color", &MinimapResource::nav_fill_color, d.nav_fill_color)
        .field("archway_color", &MinimapResource::archway_color, d.archway_color)
        .field("archway_jamb_length", &MinimapResource::archway_jamb_length, d.archway_jamb_length)
        .field("objective_color", &MinimapResource::objective_color, d.objective_color)
        .field("objective_radius", &MinimapResource::objective_radius, d.objective_radius)
        .field("bonfire_color", &MinimapResource::bonfire_color, d.bonfire_color)
        .field("bonfire_radius", &MinimapResource::bonfire_radius, d.bonfire_radius)
        .field("bonfire_pulse_amount", &MinimapResource::bonfire_pulse_amount, d.bonfire_pulse_amount)
        .field("bonfire_pulse_speed", &MinimapResource::bonfire_pulse_speed, d.bonfire_pulse_speed)
        .field("reveal_radius", &MinimapResource::reveal_radius, d.reveal_radius)
        .field("fog_cell_size", &MinimapResource::fog_cell_size, d.fog_cell_size)
        .field("fog_max_alpha", &MinimapResource::fog_max_alpha, d.fog_max_alpha)
        .field("bounds_padding", &MinimapResource::bounds_padding, d.bounds_padding)
        .field("draw_wall_corner_ticks", &MinimapResource::draw_wall_corner_ticks, d.draw_wall_corner_ticks)
        .base<eng::Resource>();
}

}  // namespace quib
