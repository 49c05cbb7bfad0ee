#include "main/zone/map/map.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

Map::Map() { set_name("Map"); }

const eng::ClassInfo& Map::static_class_info() {
    static const eng::ClassInfo& info = eng::ClassBuilder<Map>::make("Map", [](eng::ClassBuilder<Map>& c) {
        c.field("display_name", &Map::display_name)
            .field("exit_maps", &Map::exit_maps)
            .field("skip_spectator_terrain", &Map::skip_spectator_terrain, false)
            .field("disable_map_name_popup", &Map::disable_map_name_popup, false)
            .base<eng::Node2D>();
    });
    return info;
}

std::string Map::make_display_name(const std::string& map_name) {
    std::string out;
    bool start = true;
    for (char ch : map_name) {
        if (ch == '_') {
            out += ' ';
            start = true;
            continue;
        }
        out += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        start = false;
    }
    return out;
}

void Map::_ready() {
    on_off_areas.clear();
    bonfires.clear();
    spawn_points.clear();
    map_spaces.clear();
    for (eng::Node* child : get_children()) collect(*child);
}

void Map::collect(eng::Node& node) {
    if (auto* area = dynamic_cast<OnOffArea*>(&node)) on_off_areas.emplace_back(area);
    if (auto* bonfire = dynamic_cast<BonfireMapNode*>(&node)) bonfires.emplace_back(bonfire);
    if (auto* spawn = dynamic_cast<SpawnPoint*>(&node)) spawn_points.emplace_back(spawn);
    if (auto* space = dynamic_cast<MapSpace*>(&node)) map_spaces.emplace_back(space);
    for (eng::Node* child : node.get_children()) collect(*child);
}

void Map::add_unit_to_map(std::unique_ptr<UnitRoot> unit) {
    if (!unit) return;
    auto* added = static_cast<UnitRoot*>(add_child(std::move(unit)));
    map_units.emplace_back(added);
}

void Map::add_unit_to_map(UnitRoot* unit) {
    if (!unit) return;
    if (eng::Node* parent = unit->get_parent(); parent != this) {
        std::unique_ptr<eng::Node> owned = parent ? parent->remove_child(unit) : nullptr;
        if (!owned) return;
        add_child(std::move(owned));
    }
    if (std::none_of(map_units.begin(), map_units.end(),
                     [unit](const auto& ref) { return ref.get() == unit; }))
        map_units.emplace_back(unit);
}

void Map::remove_unit_from_map(UnitRoot* unit) {
    std::erase_if(map_units, [unit](const eng::WeakRef<UnitRoot>& ref) { return ref.get() == unit; });
}

bool Map::has_safe_bonfire_anchor() const { return last_visited_bonfire.get() != nullptr; }

void Map::reposition_party_at_safe_anchor() {
    ZoneGlob::Log.warning("reposition_party_at_safe_anchor: placing the loadout is not built yet");
}

eng::Node* Map::get_encounter(int encounter_id) const {
    auto it = encounters.find(encounter_id);
    return it == encounters.end() ? nullptr : it->second.get();
}

BonfireMapNode* Map::find_bonfire_by_id(const std::string& id) const {
    for (const auto& ref : bonfires) {
        if (ref && ref->bonfire_id == id) return ref.get();
    }
    return nullptr;
}

SpawnPoint* Map::get_spawn_point_by_last_map(const std::string& last_map) const {
    SpawnPoint* fallback = nullptr;
    SpawnPoint* first = nullptr;
    for (const auto& ref : spawn_points) {
        SpawnPoint* point = ref.get();
        if (!point) continue;
        if (!first) first = point;
        if (point->last_map_name == last_map) return point;
        if (point->set_as_default && !fallback) fallback = point;
    }
    return fallback ? fallback : first;
}

ZoneSystem* Map::zone_system() const { return ZoneGlob::get().system(); }

eng::CanvasLayer* Map::map_overlay_canvas() const {
    ZoneSystem* zone = zone_system();
    return zone ? zone->map_overlay_canvas : nullptr;
}

}  // namespace quib
