#pragma once

#include "engine/core/math.h"
#include "engine/core/resource.h"

namespace quib {

// A map's minimap settings: what it draws, where, in which colours, and how its fog clears.
class MinimapResource : public eng::Resource {
    ENG_CLASS(MinimapResource)
public:
    static constexpr int SOURCE_WALLS = 1;
    static constexpr int SOURCE_NAVIGATION = 2;

    // Bit flags of the geometry drawn; 0: the map has no minimap.
    int source = 0;

    eng::Vector2 draw_size{240, 240};
    eng::Vector2 screen_margin{16, 16};
    // Zero shows the whole map.
    eng::Vector2 follow_player_view_size{0, 0};

    eng::Color background_color{0.06, 0.07, 0.09, 0.85};
    eng::Color line_color{0.85, 0.88, 0.92, 1.0};
    double line_width = 1.0;
    eng::Color player_dot_color{0.35, 1.0, 0.45, 1.0};
    double player_dot_radius = 3.0;
    eng::Color marker_color{1.0, 0.25, 0.25, 1.0};
    double marker_radius = 2.5;
    // Fully transparent skips the fill.
    eng::Color nav_fill_color{0.55, 0.75, 1.0, 0.18};
    eng::Color archway_color{0.55, 0.85, 1.0, 1.0};
    double archway_jamb_length = 6.0;
    eng::Color objective_color{1.0, 0.85, 0.25, 1.0};
    double objective_radius = 3.0;
    eng::Color bonfire_color{1.0, 0.6, 0.18, 1.0};
    double bonfire_radius = 2.5;
    double bonfire_pulse_amount = 2.5;
    double bonfire_pulse_speed = 1.2;

    // 0 or less turns the fog off.
    double reveal_radius = 128.0;
    double fog_cell_size = 64.0;
    double fog_max_alpha = 0.78;

    double bounds_padding = 32.0;
    bool draw_wall_corner_ticks = true;
};

}  // namespace quib
