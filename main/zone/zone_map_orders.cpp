// The zone system's map orders: loading through the readiness steps, placing the party, and the
// change, reload and close orders with the menus that stand in for a map.
#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"
#include "engine/scene/resource_loader.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/battle/battle_glob.h"
#include "main/foe/foe_glob.h"
#include "main/npc/npc_glob.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

// Waits until the screen has gone dark under a new transition; at once when there is no screen.
eng::Task<void> darken_screen(eng::TaskOwner owner, const ZoneOrderHooks* hooks) {
    (void)owner;
    // The hook starts the transition and returns the signal to wait for. An unset hook and a
    // returned nullptr both count as no screen.
    eng::Signal<>* darkened = hooks->show_transition ? hooks->show_transition() : nullptr;
    if (!darkened) co_return;
    co_await *darkened;
}

eng::Task<void> activate_rewards(eng::TaskOwner owner, const ZoneOrderHooks* hooks) {
    (void)owner;
    if (hooks->activate_rewards) co_await hooks->activate_rewards();
}

const char* menu_name(ZoneGlob::MenuType type) {
    switch (type) {
        case ZoneGlob::MenuType::DESTINATION: return "destination";
        case ZoneGlob::MenuType::CHIEF_SELECT: return "chief-select";
        case ZoneGlob::MenuType::SPLIT_PARTY: return "split-party";
    }
    return "unknown";
}

}  // namespace

bool ZoneSystem::map_exists(Zone zone, const std::string& map_name) {
    // The order matters: a path is built and looked up only once the zone and the name have
    // passed.
    return ZoneGlob::is_known_zone(zone) && ZoneGlob::is_valid_map_name(map_name) &&
           eng::ResourceLoader::exists(ZoneGlob::get_map_path(zone, map_name));
}

bool ZoneSystem::is_map_change_blocked() const {
    return is_map_shutting_down || BattleGlob::get().is_active();
}

bool ZoneSystem::will_accept_map_change(Zone to_zone, const std::string& to_map) const {
    // Stricter than request_map_change in one case: a battle already due to end in victory gives
    // false here, while the request waits for that end and may then go through.
    return !is_map_change_blocked() && map_exists(to_zone, to_map);
}

eng::Task<void> ZoneSystem::load_map() {
    ZoneGlob& zones = ZoneGlob::get();
    // Every load takes a new number and compares it after its waits. If load 5 is still waiting
    // when load 6 starts, load 5 finds itself outdated and returns without sending further
    // signals.
    const uint64_t generation = ++load_generation_;
    // A pending menu takes the map's place, so no map is built and no readiness signal goes out.
    // The number is already raised, which also stops an earlier load that is still waiting.
    if (!menu_info.empty()) {
        open_pending_menu();
        co_return;
    }
    if (map) {
        // A map still standing here was never shut down; it makes way for the new one.
        map->queue_free();
        map = nullptr;
    }
    std::unique_ptr<Map> scene = ZoneGlob::create_map(current_zone, current_map);
    set_zone_as_visited(current_zone);
    // Recorded before the map joins the tree, so its nodes find the visit noted when they start.
    get_zone_data(current_zone)->mark_map_visited(current_map);
    map = map_canvas->add_child(std::move(scene));
    co_await eng::next_frame();
    if (!is_load_current(generation)) co_return;
    zones.emit_map_terrain_ready();
    if (eng::SceneTree* tree = get_tree()) {
        std::shared_ptr<eng::NavMap> navigation = eng::NavMap::of(*tree);
        // An id of 0 is taken as navigation not built yet. The wait ends with another id or with a
        // newer load, and the units are placed only after it.
        while (navigation->get_iteration_id() == 0) {
            co_await eng::next_physics_frame();
            if (!is_load_current(generation)) co_return;
        }
    }
    zones.emit_map_nav_settled();
    place_loadout_on_map();
    zones.emit_map_units_placed();
    // No wait lies between this and the previous check, but a listener of the signals just sent
    // may have started another load.
    if (!is_load_current(generation)) co_return;
    zones.emit_map_script_intro();
}

void ZoneSystem::place_loadout_on_map() {
    Map* map = dynamic_cast<Map*>(this->map);
    // All four conditions must hold, so a bonfire saved on another map or in another zone is
    // ignored and the party arrives by last_map as usual.
    const bool use_saved = pending_bonfire_spawn && !bonfire_save_id.empty() &&
                           bonfire_save_zone == static_cast<int>(current_zone) &&
                           bonfire_save_map == current_map;
    // Cleared before any return, so a request for the bonfire spawn counts for one placement and
    // cannot leak into a later map change.
    pending_bonfire_spawn = false;
    // With no Map nobody is placed and heroes_added_to_map stays silent, although load_map still
    // goes on to its next signal.
    if (!map) return;
    BonfireMapNode* bonfire = nullptr;
    if (use_saved) {
        // A saved bonfire that is not found leads straight to the spawn points; the bonfire lookup
        // by last_map belongs to the other branch and is not tried.
        bonfire = map->find_bonfire_by_id(bonfire_save_id);
        if (!bonfire)
            ZoneGlob::Log.warning(eng::strf("Saved bonfire '%s' not found on map '%s' - using spawn point",
                                            bonfire_save_id.c_str(), current_map.c_str()));
    } else if ((bonfire = map->find_bonfire_by_from_map(last_map))) {
        // Arriving at a bonfire tied to the last map also makes it the saved one, so a later
        // reload with the bonfire spawn returns here.
        map->last_visited_bonfire = bonfire;
        save_bonfire_point(current_zone, current_map, bonfire->bonfire_id);
    }
    eng::Vector2 position;
    UnitFacing facing = UnitFacing::DOWN;
    if (bonfire) {
        map->spawn_anchor = bonfire;
        position = bonfire->get_spawn_position();
        facing = bonfire->facing;
    } else if (SpawnPoint* spawn = map->get_spawn_point_by_last_map(last_map)) {
        map->spawn_anchor = spawn;
        position = spawn->get_global_position();
        facing = spawn->facing;
    } else {
        ZoneGlob::Log.error(
            eng::strf("map %s has no spawn point; the party stands at its origin", current_map.c_str()));
    }
    map->place_loadout_around(position, UnitGlob::get_rotation_from_facing(facing), facing);
    PartyGlob::get().emit_heroes_added_to_map();
}

void ZoneSystem::open_pending_menu() {
    // Kept so that on_destination_chosen can go back to this map when the default is picked.
    menu_info.set("return_map", current_map);
    const int64_t id = menu_info.get("menu_id").as_int(-1);
    const auto type = static_cast<ZoneGlob::MenuType>(id);
    // The range is tested on the 64-bit id, not on the enum: 4294967296 would shrink to 0 in the
    // cast and pass for DESTINATION.
    if (id < 0 || id > static_cast<int64_t>(ZoneGlob::MenuType::SPLIT_PARTY)) {
        ZoneGlob::Log.error(eng::strf("the pending menu '%s' is no menu that stands in for a map",
                                      menu_info.get("menu_id").to_string().c_str()));
        return;
    }
    if (type == ZoneGlob::MenuType::SPLIT_PARTY) {
        open_split_party();
        return;
    }
    // The menus are scenes of their own folders, which register how they open here.
    if (type == ZoneGlob::MenuType::CHIEF_SELECT && order_hooks.make_chief_select) {
        const int zone = static_cast<int>(menu_info.get("zone").as_int(static_cast<int64_t>(current_zone)));
        std::unique_ptr<eng::Node> menu =
            order_hooks.make_chief_select(zone, [this](int chief_type) { on_chief_chosen(chief_type); });
        if (menu) map_overlay_canvas->add_child(std::move(menu));
        return;
    }
    if (type == ZoneGlob::MenuType::DESTINATION && order_hooks.make_destination_menu) {
        std::unique_ptr<eng::Node> menu = order_hooks.make_destination_menu(
            menu_info.get("option").as_string(), menu_info.get("location").as_string(),
            [this](const std::string& to_map, bool is_default) {
                on_destination_chosen(to_map, is_default);
            });
        if (menu) map_overlay_canvas->add_child(std::move(menu));
        return;
    }
    // Reached when the hook for the wanted menu is not set. A hook that is set but makes no menu
    // has returned above without this line.
    ZoneGlob::Log.warning(eng::strf("the %s menu has no screen to open; it stands in for the map '%s'",
                                    menu_name(type), current_map.c_str()));
}

void ZoneSystem::on_destination_chosen(const std::string& to_map, bool is_default) {
    // The menu's name stands where a map's would, so place_loadout_on_map looks for the bonfire or
    // spawn point meant for arrivals from this menu.
    last_map = "destination_menu";
    current_map = is_default ? menu_info.get("return_map").as_string() : to_map;
    // Emptied after return_map has been read, and before the load request, or load_map would open
    // the menu again instead of the map.
    menu_info = eng::Dictionary();
    save_from_system();
    is_map_shutting_down = false;
    ZoneGlob::get().emit_load_map_requested();
}

eng::Task<void> ZoneSystem::on_chief_chosen(int chief_type) {
    last_map = "chief_menu";
    current_map = "imperium_cell";
    if (order_hooks.set_chief_type) order_hooks.set_chief_type(chief_type);
    menu_info = eng::Dictionary();
    // The choice is saved before the wait below, so it holds even when a newer load cuts the rest
    // short.
    save_from_system();
    if (order_hooks.save_chief) order_hooks.save_chief();
    // Read but not raised: this order only watches for a newer load and does not start one itself.
    const uint64_t generation = load_generation_;
    co_await darken_screen(eng::TaskOwner(this), &order_hooks);
    if (!is_load_current(generation)) co_return;
    is_map_shutting_down = false;
    ZoneGlob::get().emit_load_map_requested();
}

eng::Task<bool> ZoneSystem::shut_down(bool open_rewards) {
    const uint64_t generation = load_generation_;
    // Set before the first wait, so a second change, reload or close is refused while the rewards
    // are open.
    is_map_shutting_down = true;
    if (open_rewards) {
        co_await activate_rewards(eng::TaskOwner(this), &order_hooks);
        if (!is_load_current(generation)) co_return false;
    }
    // Set again because the flag is shared and may have been cleared during the rewards wait.
    is_map_shutting_down = true;
    ZoneGlob::get().emit_map_shutting_down();
    co_await darken_screen(eng::TaskOwner(this), &order_hooks);
    // False means a newer load took over during the darkening; the callers then leave names, save
    // and map alone.
    co_return is_load_current(generation);
}

void ZoneSystem::change_names(Zone to_zone, const std::string& to_map) {
    last_map = current_map;
    current_map = to_map;
    // A change within the zone ends here: going from "cell" to "yard" sets last_map to "cell" and
    // current_map to "yard", and no zone signal is sent.
    if (to_zone == current_zone) return;
    last_zone = current_zone;
    current_zone = to_zone;
    // Worked out before the zone is marked as visited; afterwards it would be false every time and
    // the chief menu would never be offered.
    const bool first_visit =
        std::find(visited_zones.begin(), visited_zones.end(), to_zone) == visited_zones.end();
    if (first_visit) set_zone_as_visited(to_zone);
    ZoneGlob::get().emit_zone_changed();
    if (ActSystem* act = ActGlob::get().system()) act->swap_zone_def(current_zone);
    if (first_visit) offer_chief_select(to_zone);
}

void ZoneSystem::offer_chief_select(Zone zone) {
    const auto& chief_zones = ZonesWithChiefSelect();
    if (std::find(chief_zones.begin(), chief_zones.end(), zone) == chief_zones.end()) return;
    // This only notes the menu. The save that follows in save_and_exit comes after it, and the
    // next load_map opens the menu in place of the map.
    menu_info = eng::Dictionary();
    menu_info.set("menu_id", static_cast<int64_t>(ZoneGlob::MenuType::CHIEF_SELECT));
    menu_info.set("zone", static_cast<int64_t>(zone));
}

void ZoneSystem::free_map() {
    // The map's units let go of their records now, so the next map's units can take them this frame.
    if (Map* current = dynamic_cast<Map*>(map)) {
        for (const auto& ref : current->map_units) {
            if (UnitRoot* unit = ref.get()) unit->destroy_unit();
        }
    }
    // The map may be nullptr when a menu stood in for it; the canvases are emptied either way.
    if (map) map->queue_free();
    map = nullptr;
    Glob::free_children(*map_ui_canvas);
    Glob::free_children(*map_overlay_canvas);
}

void ZoneSystem::save_and_exit() {
    // Runs after change_names, so the save already names the map the party is heading for.
    save_from_system();
    // Cleared before map_exited goes out, so a listener's new order is not refused as a change
    // under way.
    is_map_shutting_down = false;
    free_map();
    // The old map's characters are gone: nobody may find their spawner or conversation any more.
    NpcGlob::get().clear_map_entries();
    FoeGlob::get().clear_foes();
    ZoneGlob::get().emit_map_exited();
}

eng::Task<void> ZoneSystem::request_map_change(Zone to_zone, std::string to_map) {
    // A battle told to end while paused ends on its resume; the change asked for right after it
    // follows then instead of being dropped.
    BattleGlob& battle = BattleGlob::get();
    if (!is_map_shutting_down && battle.is_active() && battle.pending_end_victory())
        co_await battle.battle_ended;
    // Tested after the wait for the battle's end, because another order may have begun shutting
    // the map down meanwhile.
    if (is_map_change_blocked()) {
        ZoneGlob::Log.warning(
            eng::strf("the change to '%.64s' is refused: %s", to_map.c_str(),
                      is_map_shutting_down ? "a map change is under way" : "a battle is active"));
        co_return;
    }
    // Refused before anything shuts down: the slot keeps the map it stands on.
    if (!map_exists(to_zone, to_map)) {
        ZoneGlob::Log.error(eng::strf("the map '%.64s' of zone %d has no scene; the party stays on '%s'",
                                      to_map.c_str(), static_cast<int>(to_zone), current_map.c_str()));
        co_return;
    }
    const bool shut = co_await shut_down(true);
    if (!shut) co_return;
    // The names change only after the shutdown, so listeners of map_shutting_down still read the
    // map being left.
    change_names(to_zone, to_map);
    save_and_exit();
    ZoneGlob::get().emit_load_map_requested();
}

eng::Task<void> ZoneSystem::request_map_reload(bool use_bonfire_spawn) {
    if (is_map_change_blocked()) co_return;
    const bool shut = co_await shut_down(true);
    if (!shut) co_return;
    // Set only once the shutdown has succeeded, so an abandoned reload leaves no request behind.
    // Without it the party is placed by last_map, which a reload does not alter.
    if (use_bonfire_spawn) pending_bonfire_spawn = true;
    save_and_exit();
    ZoneGlob::get().emit_load_map_requested();
}

eng::Task<bool> ZoneSystem::request_map_close() {
    if (is_map_change_blocked()) co_return false;
    // Closing skips the rewards and asks for no new load. True tells the caller that the state is
    // saved and the map let go; false covers both a refusal and a shutdown overtaken by a newer
    // load.
    const bool shut = co_await shut_down(false);
    if (!shut) co_return false;
    save_and_exit();
    co_return true;
}

}  // namespace quib
