#include "main/zone/map/map_nodes.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/audio/audio_glob.h"
#include "main/foe/foe_glob.h"
#include "main/helper/math_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_glob.h"

namespace quib {

std::vector<eng::Vector2> SpawnPoint::get_spawn_positions_for_circle(double radius, int count) const {
    return MathGlob::get_positions_around_circle(radius, count, UnitGlob::get_rotation_from_facing(facing),
                                                 get_global_position());
}

void FoeSpawner::_ready() {
    ZoneGlob::get().map_units_placed.connect(this, &FoeSpawner::on_map_units_placed);
}

namespace {

// Puts a unit built for a spawner at the spawner, facing its way, among the map's units.
UnitRoot* place_unit(eng::Node2D* spawner, std::unique_ptr<UnitRoot> owned, UnitFacing facing) {
    Map* map = ZoneGlob::get().get_map();
    if (!owned || !map) return nullptr;
    UnitRoot* unit = owned.get();
    if (UnitBody* body = unit->get_unit_body()) body->set_global_position(spawner->get_global_position());
    if (UnitSkeleton* skeleton = unit->get_skeleton()) skeleton->current_facing = facing;
    map->add_unit_to_map(std::move(owned));
    return unit;
}

}  // namespace

void FoeSpawner::on_map_units_placed() {
    std::unique_ptr<UnitRoot> foe = FoeGlob::get().assemble_base_foe(static_cast<FoeGlob::Foe>(foe_id), foe_name,
                                                                     level, unit_rank, encounter_id);
    if (UnitRoot* unit = place_unit(this, std::move(foe), facing)) foe_added_to_map.emit(unit);
}

bool NpcSpawner::try_acquire_chat_slot() {
    if (max_chats > 0 && active_chats >= max_chats) return false;
    ++active_chats;
    return true;
}

void NpcSpawner::release_chat_slot() { active_chats = std::max(0, active_chats - 1); }

void NpcSpawner::_ready() {
    if (skeleton_scene.empty()) {
        ZoneGlob::Log.error(eng::strf("NpcSpawner '%s' has no skeleton_scene assigned", npc_name.c_str()));
        return;
    }
    ZoneGlob::get().map_units_placed.connect(this, &NpcSpawner::on_map_units_placed);
}

void NpcSpawner::on_map_units_placed() {
    std::vector<eng::Vector2> anchors;
    for (const auto& anchor : anchor_nodes) {
        if (eng::Node2D* node = anchor.get()) anchors.push_back(node->get_global_position());
    }
    std::unique_ptr<UnitRoot> npc =
        UnitGlob::assemble_npc(npc_name, skeleton_scene, map_task_tags, std::move(anchors), {}, dialogue_id);
    if (UnitRoot* unit = place_unit(this, std::move(npc), facing)) npc_added_to_map.emit(unit);
}

void MapScript::play_music(const std::string& track) { AudioGlob::get().crossfade_music(track); }

}  // namespace quib

#include "main/zone/map/encounter_nodes.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {

QuibCamera2D* EncounterMapNode::get_camera() const { return camera.get(); }

}  // namespace quib
