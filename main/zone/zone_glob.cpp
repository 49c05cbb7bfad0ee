/*
 * Fronts the zone system for the rest of the game and builds the scenes a map needs. Questions
 * about the system's state look it up anew on each call and fall back to nullptr, false or the
 * debug zone without one; orders such as a map change then do nothing. Map scenes are found by a
 * path made from the zone's key and a checked map name, with an empty map as the fallback. The
 * signals live in the single instance, so emitters and listeners meet there whether or not a
 * system exists.
 */
#include "main/zone/zone_glob.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/resource_loader.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_system.h"

namespace quib {

ZoneGlob& ZoneGlob::get() {
    // Built on the first call, so it is ready for whichever code asks first, even during static
    // initialisation.
    static ZoneGlob glob;
    return glob;
}

// get_zone_map_path turns this text into the zone's folder, so changing a key changes where that
// zone's maps are looked for. A number outside the enum falls past the switch and gives empty
// text.
const char* ZoneGlob::zone_key(Zone zone) {
    switch (zone) {
        case Zone::DEBUG_ZONE: return "DEBUG_ZONE";
        case Zone::IMPERIUM_PRISON: return "IMPERIUM_PRISON";
    }
    return "";
}

const char* ZoneGlob::zone_name(Zone zone) {
    switch (zone) {
        case Zone::DEBUG_ZONE: return "DEBUG ZONE";
        case Zone::IMPERIUM_PRISON: return "IMPERIUM PRISON";
    }
    return "";
}

double ZoneGlob::ready_wait_time(ReadyWait wait) {
    switch (wait) {
        case ReadyWait::SHORT: return 0.3;
        case ReadyWait::MEDIUM: return 0.8;
        case ReadyWait::LONG: return 1.3;
    }
    return 0.3;
}

std::string ZoneGlob::get_zone_map_path(Zone zone) {
    return std::string(ZonesFolder) + Glob::dir_enum(zone_key(zone));
}

bool ZoneGlob::is_valid_map_name(std::string_view map_name) {
    if (map_name.empty() || map_name.size() > MaxMapNameLength) return false;
    // A map of that name would overwrite the zone notebook's own keys.
    if (map_name == ZoneData::StepsKey || map_name == ZoneData::ProgressKey) return false;
    // Compares plain character ranges, so the locale plays no part. Neither "/" nor "." passes,
    // which keeps the name a single folder inside the zone's: "cell_2" is accepted, "../x" fails
    // on its first character.
    return std::all_of(map_name.begin(), map_name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '-';
    });
}

// The name must have passed is_valid_map_name, as create_map and ZoneSystem::map_exists see to
// before calling.
std::string ZoneGlob::get_map_path(Zone zone, std::string_view map_name) {
    return get_zone_map_path(zone) + "/" + std::string(map_name) + "/map";
}

ZoneSystem* ZoneGlob::system() const { return Glob::get().system<ZoneSystem>(); }

eng::Node* ZoneGlob::map() const {
    ZoneSystem* s = system();
    return s ? s->map : nullptr;
}

Map* ZoneGlob::get_map() const { return dynamic_cast<Map*>(map()); }

UnitRoot* ZoneGlob::get_led_hero() const { return PartyGlob::get().get_active_hero_root(); }

GlobSignal<>& ZoneGlob::heroes_added_to_map() const { return PartyGlob::get().heroes_added_to_map; }

void ZoneGlob::wipe_npcs() const {
    Map* map = get_map();
    if (!map) return;
    // Gathered first and removed in a second pass, so the walk over map_units is over before
    // remove_unit_from_map changes what stands on the map.
    std::vector<UnitRoot*> npcs;
    for (const auto& ref : map->map_units) {
        UnitRoot* unit = ref.get();
        if (unit && unit->unit_data && unit->unit_data->unit_type == UnitType::NPC) npcs.push_back(unit);
    }
    for (UnitRoot* npc : npcs) {
        map->remove_unit_from_map(npc);
        npc->destroy_unit();
    }
}

namespace {

// The map scene's build, or nothing (with the loader's or our own line logged).
std::unique_ptr<Map> load_map_scene(const std::string& path) {
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    if (!built) return nullptr;
    // Checked while `built` still owns the scene, so one with the wrong root is freed on return.
    // Past this test the cast below cannot go wrong, and release hands over sole ownership.
    if (!dynamic_cast<Map*>(built.get())) {
        ZoneGlob::Log.error(eng::strf("the map scene %s has no Map at its root", path.c_str()));
        return nullptr;
    }
    return std::unique_ptr<Map>(static_cast<Map*>(built.release()));
}

}  // namespace

std::unique_ptr<Map> ZoneGlob::create_map(Zone zone, const std::string& map_name) {
    std::unique_ptr<Map> map;
    // The zone and the name are checked before a path is made from them. Each failing branch
    // leaves `map` empty for the fallback below, so the caller never gets nullptr.
    if (!is_known_zone(zone)) {
        ZoneGlob::Log.error(eng::strf("zone %d is no zone of the game; map '%.64s' is empty",
                                      static_cast<int>(zone), map_name.c_str()));
    } else if (!is_valid_map_name(map_name)) {
        ZoneGlob::Log.error(eng::strf("'%.64s' is no map name; the map is empty", map_name.c_str()));
    } else if (const std::string path = get_map_path(zone, map_name); eng::ResourceLoader::exists(path)) {
        map = load_map_scene(path);
    } else {
        ZoneGlob::Log.warning(
            eng::strf("the map scene %s is not built yet; %s is empty", path.c_str(), map_name.c_str()));
    }
    // A map that did not load starts empty, so the session still has a map to stand on.
    if (!map) map = std::make_unique<Map>();
    // The empty fallback map is named too, even when the name was refused above.
    map->set_map_name(map_name);
    return map;
}

namespace {

// A packaged scene's build, or nothing with a line naming what it was for.
std::unique_ptr<eng::Node> instantiate_scene(const char* path, const char* what) {
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    if (!built) ZoneGlob::Log.error(eng::strf("the %s scene %s does not load; none is made", what, path));
    return built;
}

}  // namespace

std::unique_ptr<eng::Node> ZoneGlob::create_map_name_inst() {
    return instantiate_scene(MapNameScene, "map name banner");
}

std::unique_ptr<eng::Node> ZoneGlob::create_map_behavior(UnitRoot& unit) {
    std::unique_ptr<eng::Node> machine = instantiate_scene(UnitMapHsmScene, "unit map state machine");
    if (!machine) return nullptr;
    // Set before the machine enters the tree: its ready seeds the field tasks from the unit.
    const eng::NodeTypeInfo* type = eng::node_registry().find_for(*machine);
    // The field is found by its name through the node registry, so this code needs no knowledge of
    // the machine's class. The unit is passed as an object id, not as a pointer.
    const eng::FieldRef field = type ? type->find_field("unit_root") : eng::FieldRef();
    // An unregistered type, a missing field and a refused value all end here, and the
    // half-prepared machine is freed on return.
    if (!field || !field.set(machine.get(), eng::Variant::from_object_id(unit.get_instance_id()))) {
        ZoneGlob::Log.error(eng::strf("the unit map state machine of %s takes no unit_root; none is made",
                                      unit.get_name().c_str()));
        return nullptr;
    }
    return machine;
}

eng::CanvasLayer* ZoneGlob::ui_canvas() const {
    ZoneSystem* s = system();
    return s ? s->map_ui_canvas : nullptr;
}

bool ZoneGlob::is_map_shutting_down() const {
    ZoneSystem* s = system();
    return s && s->is_map_shutting_down;
}

ZoneData* ZoneGlob::get_zone_data(Zone zone) const {
    ZoneSystem* s = system();
    return s ? s->get_zone_data(zone) : nullptr;
}

ZoneData* ZoneGlob::get_current_zone_data() const {
    ZoneSystem* s = system();
    return s ? s->get_zone_data(s->current_zone) : nullptr;
}

Zone ZoneGlob::get_current_zone() const {
    ZoneSystem* s = system();
    return s ? s->current_zone : Zone::DEBUG_ZONE;
}

void ZoneGlob::set_menu_info(const eng::Dictionary& info) {
    if (ZoneSystem* s = Glob::get().owner<ZoneSystem>(Log, "set_menu_info")) s->save_menu_choices(info);
}

// The name is taken by value so the coroutine keeps its own copy while it is suspended.
eng::Task<void> ZoneGlob::request_map_change(std::string to_map, std::optional<Zone> to_zone) {
    ZoneSystem* s = Glob::get().owner<ZoneSystem>(Log, "request_map_change");
    if (!s) co_return;
    co_await s->request_map_change(to_zone.value_or(s->current_zone), std::move(to_map));
}

eng::Task<void> ZoneGlob::request_map_reload(bool use_bonfire_spawn) {
    if (ZoneSystem* s = Glob::get().owner<ZoneSystem>(Log, "request_map_reload"))
        co_await s->request_map_reload(use_bonfire_spawn);
}

eng::Task<void> ZoneGlob::request_map_close() {
    // The system's answer whether the map did close is dropped here; a caller that needs it has to
    // ask ZoneSystem.
    if (ZoneSystem* s = Glob::get().owner<ZoneSystem>(Log, "request_map_close"))
        co_await s->request_map_close();
}

eng::Task<void> ZoneGlob::await_ready_time(eng::Node& parent, ReadyWait wait) {
    co_await Glob::new_timer_timeout(parent, ready_wait_time(wait));
}

void ZoneGlob::emit_zone_changed() {
    ZoneSystem* s = system();
    // The zone is read at the moment of the emit, which is why change_names sets current_zone
    // before calling this.
    zone_changed.emit(s ? s->current_zone : Zone::DEBUG_ZONE);
}

}  // namespace quib
