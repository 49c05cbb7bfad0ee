/*
 * Links encounter nodes to identifiers and fills the current map with each encounter's foes. Two
 * zone signals drive it: terrain ready registers the nodes in the map's encounters, and units
 * placed starts one coroutine per registered encounter that has a battle. Registration must come
 * first, because spawning walks the table it fills. The coroutines take the day, cleared
 * encounters and saved health from the act tracker, and wait for frames between setting foes up,
 * adding them to the map and laying dead ones down. The prison loader supplies the nodes from
 * three lists.
 */
#include "main/zone/map/act_map_loader.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/scene/node_registry.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/act/act_zone_def.h"
#include "main/foe/foe_glob.h"
#include "main/helper/math_glob.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

eng::Array refs_to_array(const std::vector<eng::WeakRef<EncounterMapNode>>& refs) {
    eng::Array out;
    for (const auto& ref : refs) out.push_back(eng::ref_to_variant(ref));
    return out;
}

// Scene files name the nodes by their paths from the loader (lists hold no node references); code may
// hand the nodes themselves. An empty path is an empty entry.
std::vector<eng::WeakRef<EncounterMapNode>> refs_from_array(const eng::Array& nodes,
                                                            std::vector<std::string>& paths) {
    // Both vectors get one entry per element, so index i means the same node in each. A path is
    // stored with a null reference for _ready to resolve; a node handed over directly is stored
    // with an empty path, which _ready skips.
    std::vector<eng::WeakRef<EncounterMapNode>> out;
    paths.clear();
    for (const eng::Variant& v : nodes) {
        const bool named = v.get_type() == eng::Variant::STRING;
        paths.push_back(named ? v.as_string() : std::string());
        out.emplace_back(named ? nullptr
                               : dynamic_cast<EncounterMapNode*>(eng::object_from_id(v.as_object_id())));
    }
    return out;
}

// The health a lost battle left the foe: by its registration index, else (an older snapshot) by its
// display name; none when the snapshot does not hold it.
std::optional<int64_t> saved_health(const eng::Dictionary& snapshot, const UnitRoot& foe) {
    const int index = FoeGlob::registration_index(&foe);
    if (index >= 0 && snapshot.has(index)) return snapshot.get(index).as_int();
    const UnitInfo* info = foe.get_unit_info();
    if (info && snapshot.has(info->display_name)) return snapshot.get(info->display_name).as_int();
    // No entry is not the same as a stored 0: without one the foe keeps the health it came with,
    // while 0 marks it as fallen.
    return std::nullopt;
}

}  // namespace

ENG_DEFINE_CLASS(ActMapLoader, "ActMapLoader") { c.base<eng::Node>(); }

// The slots 0, 1 and 2 of paths_ must follow the order of the lists in _ready, which resolves each
// slot into the list at the same position.
ENG_DEFINE_CLASS(ImperiumPrisonLoader, "ImperiumPrisonLoader") {
    c.property(
         "d_1_encounters", [](const ImperiumPrisonLoader& l) { return refs_to_array(l.d_1_encounters); },
         [](ImperiumPrisonLoader& l, eng::Array a) { l.d_1_encounters = refs_from_array(a, l.paths_[0]); })
        .property(
            "d_2_encounters", [](const ImperiumPrisonLoader& l) { return refs_to_array(l.d_2_encounters); },
            [](ImperiumPrisonLoader& l, eng::Array a) { l.d_2_encounters = refs_from_array(a, l.paths_[1]); })
        .property(
            "d_3_encounters", [](const ImperiumPrisonLoader& l) { return refs_to_array(l.d_3_encounters); },
            [](ImperiumPrisonLoader& l, eng::Array a) { l.d_3_encounters = refs_from_array(a, l.paths_[2]); })
        .base<ActMapLoader>();
}

ActMapLoader::ActMapLoader() { set_name("ActMapLoader"); }

void ActMapLoader::_enter_tree() {
    // Hooked before any map node is ready, so the identifiers are set before the areas read them.
    ZoneGlob& zones = ZoneGlob::get();
    // The lambda makes a virtual call, so the lists of the derived loader are the ones registered.
    zones.map_terrain_ready.connect(this, [this] { _register_encounter_nodes(); });
    zones.map_units_placed.connect(this, &ActMapLoader::spawn_all);
}

void ActMapLoader::_ready() { tracker = eng::WeakRef<ActTracker>(ActGlob::get().get_tracker()); }

void ActMapLoader::register_encounter(EncounterMapNode* node, int extended_id) {
    if (!node) return;
    node->encounter_id = extended_id;
    // The map holds only a weak reference, and registering the same identifier again replaces the
    // earlier node.
    if (Map* map = ZoneGlob::get().get_map()) map->encounters[extended_id] = eng::WeakRef<eng::Node>(node);
}

void ActMapLoader::spawn_all() {
    ActTracker* act = tracker.get();
    const ZoneSystem* zones = ZoneGlob::get().system();
    Map* map = ZoneGlob::get().get_map();
    if (!act || !act->progress_def || !zones || !map) return;
    // The tasks are kept in a member because they suspend across frames and outlast this call.
    spawning_.clear();
    for (const auto& [extended_id, node] : map->encounters) {
        // Skips nodes that are gone and identifiers for which the act's progress defines no
        // battle.
        if (!node.get() || !act->progress_def->has_battle(extended_id)) continue;
        const bool dead =
            act->is_encounter_cleared(static_cast<int>(zones->current_zone), zones->current_map, extended_id);
        // Every encounter spawns side by side.
        spawning_.push_back(spawn_enemies_for(extended_id, dead));
    }
}

// Looks everything up again instead of taking it from spawn_all, so it can also be called by
// itself, and ends quietly when a part is missing. With spawn_dead the foes get recorded positions
// and a dead pose; otherwise they get saved health and a map behavior.
eng::Task<void> ActMapLoader::spawn_enemies_for(int extended_id, bool spawn_dead) {
    ActTracker* act = tracker.get();
    const ZoneSystem* zones = ZoneGlob::get().system();
    Map* map = ZoneGlob::get().get_map();
    auto* node = map ? dynamic_cast<EncounterMapNode*>(map->get_encounter(extended_id)) : nullptr;
    if (!act || !act->progress_def || !zones || !node) co_return;
    const int zone = static_cast<int>(zones->current_zone);
    const std::string map_name = zones->current_map;
    std::vector<std::unique_ptr<UnitRoot>> foes = act->progress_def->get_foes_for(extended_id, act->day);

    if (!spawn_dead) {
        const eng::Dictionary snapshot = act->get_partial_encounter(zone, map_name, extended_id);
        std::vector<std::unique_ptr<UnitRoot>> kept;
        for (auto& foe : foes) {
            const std::optional<int64_t> health = saved_health(snapshot, *foe);
            if (health && *health <= 0) {
                // It fell in the battle lost today: neither placed nor fighting again that day.
                UnitRoot* fallen = static_cast<UnitRoot*>(map->add_child(std::move(foe)));
                // The map owns the fallen foe by now; add_child gave back the pointer this call
                // needs. Leaving it out of kept means the placing steps below never see it.
                FoeGlob::get().remove_foe(fallen, extended_id);
                continue;
            }
            if (health && foe->unit_data) foe->unit_data->current_health = static_cast<int>(*health);
            kept.push_back(std::move(foe));
        }
        foes = std::move(kept);
    }
    // Also reached when each foe fell in an earlier battle: nothing is left to place.
    if (foes.empty()) co_return;

    const eng::Node2D* override_node = node->foe_spawn_override.get();
    const BattlePosition* foe_pos = node->get_foe_pos();
    // The spawn point is the override node if there is one, else the encounter's foe position,
    // else the encounter node itself.
    const eng::Vector2 spawn_point = override_node ? override_node->get_global_position()
                                     : foe_pos     ? foe_pos->get_global_position()
                                                   : node->get_global_position();
    std::vector<eng::Vector2> positions = MathGlob::get_positions_around_circle(
        FoeCircleRadius, static_cast<int>(foes.size()), 0.0, spawn_point);
    if (spawn_dead) {
        const eng::PackedVector2Array fallen =
            act->get_cleared_encounter_positions(zone, map_name, extended_id);
        // Recorded positions are matched to foes by index, so they count only when the numbers
        // agree. With three foes and two recorded positions the circle stays, and positions[i]
        // below remains in range.
        if (fallen.size() == foes.size()) positions.assign(fallen.begin(), fallen.end());
    }
    for (size_t i = 0; i < foes.size(); ++i) {
        if (UnitBody* body = foes[i]->get_unit_body()) body->set_global_position(positions[i]);
    }

    co_await eng::next_frame();
    // The map may have changed or gone during the wait, so the pointer from before it must not be
    // used. Without a map the coroutine ends and its foes, still owned here, are destroyed with
    // it.
    map = ZoneGlob::get().get_map();
    if (!map) co_return;
    std::vector<eng::WeakRef<UnitRoot>> placed;
    for (auto& foe : foes) {
        // Taken before the move, which leaves foe empty.
        UnitRoot* unit = foe.get();
        map->add_unit_to_map(std::move(foe));
        placed.emplace_back(unit);
        if (spawn_dead) continue;
        if (std::unique_ptr<eng::Node> behavior = ZoneGlob::create_map_behavior(*unit))
            unit->add_child(std::move(behavior));
    }
    if (!spawn_dead) co_return;

    // The dead state is applied one frame after placing. The units belong to the map now and may
    // be freed in that frame, hence the weak references.
    co_await eng::next_frame();
    for (const auto& ref : placed) {
        UnitRoot* unit = ref.get();
        if (!unit) continue;
        if (UnitInfo* info = unit->get_unit_info()) info->set_dead_silently();
        if (UnitSkeleton* skeleton = unit->get_skeleton()) skeleton->skip_to_dead_pose();
        if (UnitArrow* arrow = unit->get_unit_arrow()) arrow->add_type(UnitArrow::Type::DEATH);
    }
}

void ImperiumPrisonLoader::_ready() {
    // The base call fetches the tracker, without which spawning does nothing.
    ActMapLoader::_ready();
    std::vector<eng::WeakRef<EncounterMapNode>>* lists[] = {&d_1_encounters, &d_2_encounters,
                                                            &d_3_encounters};
    for (size_t l = 0; l < paths_.size(); ++l) {
        // The lists are public and can be changed after the paths were stored, so the index is
        // checked against both sizes before the write below.
        for (size_t i = 0; i < paths_[l].size() && i < lists[l]->size(); ++i) {
            if (paths_[l][i].empty()) continue;
            auto* node = dynamic_cast<EncounterMapNode*>(get_node_or_null(paths_[l][i]));
            // A path that leads to no encounter node is logged and leaves a null entry.
            // Registration passes over it, and the entries after it keep their indices.
            if (!node)
                ActGlob::Log.error(eng::strf("ActMapLoader: no encounter node at %s", paths_[l][i].c_str()));
            (*lists[l])[i] = eng::WeakRef<EncounterMapNode>(node);
        }
    }
}

// Entries named by path are null until _ready has resolved them, so the terrain signal has to come
// after that.
void ImperiumPrisonLoader::_register_encounter_nodes() {
    const std::pair<int, const std::vector<eng::WeakRef<EncounterMapNode>>*> lists[] = {
        {ImperiumPrisonProgress::DIFF_1, &d_1_encounters},
        {ImperiumPrisonProgress::DIFF_2, &d_2_encounters},
        {ImperiumPrisonProgress::DIFF_3, &d_3_encounters}};
    for (const auto& [beat, list] : lists) {
        for (size_t i = 0; i < list->size(); ++i) {
            // The index counts empty entries too: with the first entry empty, the second node is
            // still registered with local number 1, not 0. Reordering a list therefore changes the
            // identifiers under which cleared and partly fought encounters are looked up.
            if (EncounterMapNode* node = (*list)[i].get())
                register_encounter(node, ActZoneDef::make_extended_encounter_id(beat, static_cast<int>(i)));
        }
    }
}

}  // namespace quib
