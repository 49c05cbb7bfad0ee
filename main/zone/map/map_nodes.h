#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/signal.h"

namespace quib {

// A bonfire on the map; the minimap uses only its position.
class BonfireMapNode : public eng::Node2D {
public:
    std::string bonfire_id;
};

// Where arriving heroes are placed; chosen by the map the party came from.
class SpawnPoint : public eng::Node2D {
public:
    std::string last_map_name;
    bool is_default = false;
    // Radians; the circle of positions turns with it.
    double facing = 0.0;

    // `count` points on a circle of that radius around the spawn point, the point itself for one.
    std::vector<eng::Vector2> get_spawn_positions_for_circle(double radius, int count) const;
};

// A y-sorted region of a map; announces when the led hero enters or leaves it.
class MapSpace : public eng::Node2D {
public:
    eng::Signal<> became_active_hero_space;
    eng::Signal<> lost_active_hero_space;
};

// A map's own script: its music and what it does when the map is ready.
class MapScript : public eng::Node {
public:
    // Crossfades to the track with the audio facade's defaults.
    void play_music(const std::string& track);
};

}  // namespace quib
