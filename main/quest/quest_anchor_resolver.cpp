/*
 * Turns an objective's target into a global position on the current map by trying its anchors from
 * the most specific lookup down to a raw point. An anchor that is set but not found doesn't end
 * the search: with a missing encounter and a bonfire that exists, the bonfire's position is
 * returned.
 */
#include "main/quest/quest_anchor_resolver.h"

#include "main/props/task_prop.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_place.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/zone_glob.h"

namespace quib {

std::optional<eng::Vector2> QuestAnchorResolver::resolve(const ObjectiveTarget* target) {
    ZoneGlob& zones = ZoneGlob::get();
    Map* map = zones.get_map();
    // Comes before the target and map are dereferenced below.
    if (!target || !map) return std::nullopt;
    const QuestPlace place = current_place();
    if (!target->is_on_map(place.zone, place.map_name)) return std::nullopt;
    // Encounter ids count from 0, so a negative one means that none is set.
    if (target->encounter_id >= 0) {
        if (auto* node = dynamic_cast<eng::Node2D*>(map->get_encounter(target->encounter_id)))
            return node->get_global_position();
    }
    if (!target->bonfire_id.empty()) {
        if (BonfireMapNode* bonfire = map->find_bonfire_by_id(target->bonfire_id))
            return bonfire->get_global_position();
    }
    if (!target->task_prop_id.empty()) {
        for (const auto& ref : map->task_props) {
            auto* prop = dynamic_cast<TaskProp*>(ref.get());
            // Gives the point where a unit stands to work, which can lie apart from the prop
            // itself.
            if (prop && prop->task_id == target->task_prop_id) return prop->get_interact_position();
        }
    }
    if (!target->spawn_point_last_map.empty()) {
        if (SpawnPoint* spawn = map->get_spawn_point_by_last_map(target->spawn_point_last_map))
            return spawn->get_global_position();
    }
    if (!target->map_space_name.empty()) {
        for (const auto& ref : map->map_spaces) {
            // The reference is tested first because a map space may have been freed.
            if (ref && ref->get_name() == target->map_space_name.str()) return ref->get_global_position();
        }
    }
    if (target->has_raw_position()) return target->raw_position;
    return std::nullopt;
}

}  // namespace quib
