#include "main/zone/map/map_nodes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "main/audio/audio_glob.h"
#include "main/unit/unit_glob.h"
#include "main/zone/zone_glob.h"

namespace quib {

std::vector<eng::Vector2> SpawnPoint::get_spawn_positions_for_circle(double radius, int count) const {
    const eng::Vector2 centre = get_global_position();
    if (count <= 1) return count == 1 ? std::vector<eng::Vector2>{centre} : std::vector<eng::Vector2>{};
    std::vector<eng::Vector2> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double angle = UnitGlob::get_rotation_from_facing(facing) + 2.0 * M_PI * i / count;
        points.push_back(centre + eng::Vector2(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

void FoeSpawner::_ready() {
    ZoneGlob::get().map_units_placed.connect(this, &FoeSpawner::on_map_units_placed);
}

void FoeSpawner::on_map_units_placed() {
    ZoneGlob::Log.warning(
        eng::strf("foe spawner %s: the foe roster's units are not built yet", foe_name.c_str()));
}

bool NpcSpawner::try_acquire_chat_slot() {
    if (max_chats > 0 && active_chats >= max_chats) return false;
    ++active_chats;
    return true;
}

void NpcSpawner::release_chat_slot() { active_chats = std::max(0, active_chats - 1); }

void NpcSpawner::_ready() {
    ZoneGlob::get().map_units_placed.connect(this, &NpcSpawner::on_map_units_placed);
}

void NpcSpawner::on_map_units_placed() {
    ZoneGlob::Log.warning(
        eng::strf("npc spawner %s: the characters' figures are not built yet", npc_name.c_str()));
}

void MapScript::play_music(const std::string& track) { AudioGlob::get().crossfade_music(track); }

}  // namespace quib

#include "main/zone/map/encounter_nodes.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {

QuibCamera2D* EncounterMapNode::get_camera() const { return camera.get(); }

}  // namespace quib
