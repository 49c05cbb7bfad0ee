#include "main/zone/map/map_nodes.h"

#include <cmath>

#include "main/audio/audio_glob.h"

namespace quib {

std::vector<eng::Vector2> SpawnPoint::get_spawn_positions_for_circle(double radius, int count) const {
    const eng::Vector2 centre = get_global_position();
    if (count <= 1) return count == 1 ? std::vector<eng::Vector2>{centre} : std::vector<eng::Vector2>{};
    std::vector<eng::Vector2> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double angle = facing + 2.0 * M_PI * i / count;
        points.push_back(centre + eng::Vector2(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

void MapScript::play_music(const std::string& track) { AudioGlob::get().crossfade_music(track); }

}  // namespace quib
