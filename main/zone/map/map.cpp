/*
 * Runs the root node of a map scene. When the map becomes ready it walks its subtree and sorts
 * what it finds into lists of weak references, then takes the zone system's canvas layers and
 * starts the name banner. The lookups for bonfires, spawn points and task props read those lists,
 * so they find nothing before that. Units are owned as children, while map_units merely refers to
 * them; placing the party goes through add_unit_to_map, which keeps parent and list in step.
 */
#include "main/zone/map/map.h"

#include <algorithm>
#include <cctype>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/tool_mode.h"
#include "main/helper/math_glob.h"
#include "main/party/party_glob.h"
#include "main/props/task_prop.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/map/map_exits.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

Map::Map() { set_name("Map"); }

const eng::ClassInfo& Map::static_class_info() {
    static const eng::ClassInfo& info = eng::ClassBuilder<Map>::make("Map", [](eng::ClassBuilder<Map>& c) {
        c.field("minimap", &Map::minimap)
            .field("display_name", &Map::display_name)
            .field("exit_maps", &Map::exit_maps)
            .field("skip_spectator_terrain", &Map::skip_spectator_terrain, false)
            .field("disable_map_name_popup", &Map::disable_map_name_popup, false)
            .base<eng::Node2D>();
    });
    return info;
}

// Replaces any display name set earlier, then drops its spaces to form the node's name.
void Map::set_map_name(const std::string& map_name) {
    map_name_ = map_name;
    display_name = make_display_name(map_name);
    std::string node_name;
    for (char ch : display_name) {
        if (ch != ' ') node_name += ch;
    }
    set_name(node_name + "Map");
}

bool Map::did_spawn_at_bonfire() const {
    // The cast of a null pointer gives null, so a missing or freed anchor reads as not a bonfire.
    return dynamic_cast<BonfireMapNode*>(spawn_anchor.get()) != nullptr;
}

std::string Map::make_display_name(const std::string& map_name) {
    std::string out;
    bool start = true;
    for (char ch : map_name) {
        // Every underscore becomes a space of its own, so "a__b" turns into "A  B" with two
        // spaces.
        if (ch == '_') {
            out += ' ';
            start = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes outside ASCII have where char is signed.
        out += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        start = false;
    }
    return out;
}

void Map::_ready() {
    // Emptied first, so becoming ready again doesn't list the same nodes twice.
    on_off_areas.clear();
    bonfires.clear();
    spawn_points.clear();
    map_spaces.clear();
    task_props.clear();
    for (eng::Node* child : get_children()) collect(*child);
    // Tool mode gets the collected lists but neither the canvas layers nor the banner.
    if (eng::ToolMode::is_active()) return;
    if (ZoneSystem* zone = zone_system()) {
        map_ui_canvas_ = zone->map_ui_canvas;
        map_overlay_canvas_ = zone->map_overlay_canvas;
    }
    if (!disable_map_name_popup) show_name_banner();
}

eng::Task<void> Map::show_name_banner() {
    // A tree timer, so the wait adds no node among the map's own.
    co_await get_tree()->create_timer(ZoneGlob::ready_wait_time(ZoneGlob::ReadyWait::MEDIUM), false);
    // Null when there was no zone system as the map became ready; the banner is then skipped.
    // Otherwise the overlay takes ownership of it, so it isn't a child of the map.
    eng::CanvasLayer* overlay = map_overlay_canvas();
    if (!overlay) co_return;
    if (std::unique_ptr<eng::Node> banner = ZoneGlob::create_map_name_inst())
        overlay->add_child(std::move(banner));
}

void Map::collect(eng::Node& node) {
    if (node.is_in_group(UncollectedGroup)) return;
    // Each node joins the first list it fits; its children are walked too.
    if (auto* space = dynamic_cast<MapSpace*>(&node)) {
        map_spaces.emplace_back(space);
    } else if (auto* spawn = dynamic_cast<SpawnPoint*>(&node)) {
        spawn_points.emplace_back(spawn);
    } else if (auto* area = dynamic_cast<OnOffArea*>(&node)) {
        on_off_areas.emplace_back(area);
    } else if (auto* bonfire = dynamic_cast<BonfireMapNode*>(&node)) {
        // Both duplicate checks must run before the bonfire is listed, since afterwards each
        // search would find the bonfire itself. Empty values are exempt because several bonfires
        // may leave them unset.
        ENG_DEV_CHECK(bonfire->bonfire_id.empty() || !find_bonfire_by_id(bonfire->bonfire_id),
                      eng::strf("Duplicate bonfire_id '%s' on map", bonfire->bonfire_id.c_str()).c_str());
        ENG_DEV_CHECK(
            bonfire->from_map_interceptor.empty() || !find_bonfire_by_from_map(bonfire->from_map_interceptor),
            eng::strf("Duplicate from_map_interceptor '%s' on map", bonfire->from_map_interceptor.c_str())
                .c_str());
        bonfires.emplace_back(bonfire);
    } else if (auto* prop = dynamic_cast<TaskProp*>(&node)) {
        task_props.emplace_back(prop);
    }
    for (eng::Node* child : node.get_children()) collect(*child);
}

void Map::add_unit_to_map(std::unique_ptr<UnitRoot> unit) {
    if (!unit) return;
    // The map takes ownership; add_child hands back the same node as a base pointer, which makes
    // the cast to UnitRoot valid.
    auto* added = static_cast<UnitRoot*>(add_child(std::move(unit)));
    map_units.emplace_back(added);
}

void Map::add_unit_to_map(UnitRoot* unit) {
    if (!unit) return;
    if (eng::Node* parent = unit->get_parent(); parent != this) {
        // Ownership passes from the old parent to the map. A unit with no parent has no owner to
        // take it from, so it is neither adopted nor listed.
        std::unique_ptr<eng::Node> owned = parent ? parent->remove_child(unit) : nullptr;
        if (!owned) return;
        add_child(std::move(owned));
    }
    // A unit already listed keeps its single entry and its place in the order.
    if (std::none_of(map_units.begin(), map_units.end(),
                     [unit](const auto& ref) { return ref.get() == unit; }))
        map_units.emplace_back(unit);
}

void Map::remove_unit_from_map(UnitRoot* unit) {
    // Only the list changes. A null unit matches the references whose unit has been freed, so
    // passing null removes just those.
    std::erase_if(map_units, [unit](const eng::WeakRef<UnitRoot>& ref) { return ref.get() == unit; });
}

TaskProp* Map::find_available_task_prop(const UnitRoot* unit,
                                        const std::vector<eng::StringName>& tags) const {
    if (!unit) return nullptr;
    const eng::Vector2 from = unit->get_global_position();
    TaskProp* best = nullptr;
    double best_sq = 0.0;
    for (const auto& ref : task_props) {
        auto* prop = dynamic_cast<TaskProp*>(ref.get());
        // A prop queued for deletion can still be reached through its weak reference, so it has to
        // be ruled out explicitly.
        if (!prop || prop->is_queued_for_deletion() || !prop->matches_tags(tags) ||
            !prop->is_available_for(unit))
            continue;
        const double d = (prop->get_interact_position() - from).length_squared();
        // Priority beats distance: priority 2 at distance 500 wins over priority 1 at distance 10.
        // At equal priority the squared distances decide, 30 against 40 being 900 against 1600,
        // which gives the same order without a square root. An exact tie keeps the prop listed
        // first.
        if (!best || prop->priority > best->priority || (prop->priority == best->priority && d < best_sq)) {
            best = prop;
            best_sq = d;
        }
    }
    return best;
}

void Map::release_task_props_of(UnitRoot* unit) const { TaskProp::release_everywhere(task_props, unit); }

bool Map::has_safe_bonfire_anchor() const { return last_visited_bonfire.get() != nullptr; }

void Map::reposition_party_at_safe_anchor() {
    eng::Vector2 anchor;
    if (const BonfireMapNode* bonfire = last_visited_bonfire.get()) {
        anchor = bonfire->get_global_position();
    } else {
        const ZoneSystem* zone = zone_system();
        // The lookup falls back to the default and then the first spawn point, so null here means
        // the map has no live spawn point at all.
        const SpawnPoint* spawn = get_spawn_point_by_last_map(zone ? zone->last_map : std::string());
        if (!spawn) {
            ZoneGlob::Log.error(
                eng::strf("reposition_party_at_safe_anchor: map %s has neither a bonfire "
                          "visited nor a spawn point; the party stays where it fell",
                          get_map_name().c_str()));
            return;
        }
        anchor = spawn->get_global_position();
    }
    place_loadout_around(anchor, 0.0, std::nullopt);
}

void Map::place_loadout_around(eng::Vector2 centre, double rotation, std::optional<UnitFacing> facing) {
    const std::vector<UnitRoot*> units = PartyGlob::get().get_active_loadout_hero_roots();
    // Points are matched to heroes by index below, so the helper must return one for each hero
    // asked for.
    const std::vector<eng::Vector2> points = MathGlob::get_positions_around_circle(
        LoadoutCircleRadius, static_cast<int>(units.size()), rotation, centre);
    for (size_t i = 0; i < units.size(); ++i) {
        UnitRoot* unit = units[i];
        // A hero without a body isn't moved but still joins the map's units.
        if (UnitBody* body = unit->get_unit_body()) body->set_global_position(points[i]);
        // The skeleton is fetched only when a facing was given; otherwise the pointer is null and
        // the current facing stays.
        if (UnitSkeleton* skeleton = facing ? unit->get_skeleton() : nullptr)
            skeleton->current_facing = *facing;
        add_unit_to_map(unit);
    }
}

eng::Node* Map::get_encounter(int encounter_id) const {
    auto it = encounters.find(encounter_id);
    // Null covers both an unknown identifier and an encounter whose node has been freed.
    return it == encounters.end() ? nullptr : it->second.get();
}

BonfireMapNode* Map::find_bonfire_by_id(const std::string& id) const {
    for (const auto& ref : bonfires) {
        if (ref && ref->bonfire_id == id) return ref.get();
    }
    return nullptr;
}

BonfireMapNode* Map::find_bonfire_by_from_map(const std::string& last_map) const {
    for (const auto& ref : bonfires) {
        // A bonfire with no interceptor is passed over, so it can't match an arrival that has no
        // last map either.
        if (ref && !ref->from_map_interceptor.empty() && ref->from_map_interceptor == last_map)
            return ref.get();
    }
    return nullptr;
}

// A single pass serves all three choices. Given A for "cave" and then B and C, both marked
// default, an arrival from "cave" returns A at once, while one from "mill" gets B, the first
// default. With no default marked it would get A, the first live point.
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

namespace {

// Walks the whole subtree instead of reading on_off_areas, so it works before the map is ready and
// also sees exits in subtrees that collect skips.
void collect_exit_targets(const eng::Node& node, std::vector<std::string>& targets) {
    if (const auto* exit = dynamic_cast<const MapExitOnOffArea*>(&node); exit && !exit->to_map.empty())
        targets.push_back(exit->to_map);
    for (const eng::Node* child : node.get_children()) collect_exit_targets(*child, targets);
}

}  // namespace

// Compares both ways. If exit_maps lists "a" and "b" while the exits lead to "b" and "c", the
// result warns that "c" isn't listed and that nothing targets "a". Two exits to the same unlisted
// map give two warnings, as targets are not merged.
std::vector<std::string> Map::get_configuration_warnings() const {
    std::vector<std::string> targets;
    collect_exit_targets(*this, targets);
    std::vector<std::string> warnings;
    for (const std::string& target : targets) {
        if (std::find(exit_maps.begin(), exit_maps.end(), target) == exit_maps.end())
            warnings.push_back(
                eng::strf("MapExitOnOffArea targets '%s' but exit_maps doesn't list it.", target.c_str()));
    }
    for (const std::string& listed : exit_maps) {
        if (std::find(targets.begin(), targets.end(), listed) == targets.end())
            warnings.push_back(
                eng::strf("exit_maps lists '%s' but no MapExitOnOffArea targets it.", listed.c_str()));
    }
    return warnings;
}

ZoneSystem* Map::zone_system() const { return ZoneGlob::get().system(); }

}  // namespace quib
