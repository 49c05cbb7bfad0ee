#include "main/zone/zone_glob.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_system.h"

namespace quib {

ZoneGlob& ZoneGlob::get() {
    static ZoneGlob glob;
    return glob;
}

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

std::string ZoneGlob::get_map_path(Zone zone, std::string_view map_name) {
    return get_zone_map_path(zone) + "/" + std::string(map_name) + "/map";
}

ZoneSystem* ZoneGlob::system() const { return Glob::get().system<ZoneSystem>(); }

eng::Node* ZoneGlob::map() const {
    ZoneSystem* s = system();
    return s ? s->map : nullptr;
}

Map* ZoneGlob::get_map() const { return dynamic_cast<Map*>(map()); }

void ZoneGlob::wipe_npcs() const {
    Map* map = get_map();
    if (!map) return;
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

// Map names come from save files and party selection, and name a folder of the zone.
bool is_map_folder_name(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '-';
    });
}

// The map scene's build, or nothing (with the loader's or our own line logged).
std::unique_ptr<Map> load_map_scene(const std::string& path) {
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    if (!built) return nullptr;
    if (!dynamic_cast<Map*>(built.get())) {
        ZoneGlob::Log.error(eng::strf("the map scene %s has no Map at its root", path.c_str()));
        return nullptr;
    }
    return std::unique_ptr<Map>(static_cast<Map*>(built.release()));
}

}  // namespace

std::unique_ptr<Map> ZoneGlob::create_map(Zone zone, const std::string& map_name) {
    std::unique_ptr<Map> map;
    if (!is_map_folder_name(map_name)) {
        ZoneGlob::Log.error(eng::strf("'%s' is no map name; the map is empty", map_name.c_str()));
    } else if (const std::string path = get_map_path(zone, map_name); eng::ResourceLoader::exists(path)) {
        map = load_map_scene(path);
    } else {
        ZoneGlob::Log.warning(
            eng::strf("the map scene %s is not built yet; %s is empty", path.c_str(), map_name.c_str()));
    }
    // A map that did not load starts empty, so the session still has a map to stand on.
    if (!map) map = std::make_unique<Map>();
    map->set_name(map_name);
    if (map->display_name.empty()) map->display_name = Map::make_display_name(map_name);
    return map;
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

void ZoneGlob::set_menu_info(const eng::Dictionary& info) {
    if (ZoneSystem* s = system()) s->menu_info = info.duplicate(true);
}

eng::Task<void> ZoneGlob::request_map_change(std::string to_map, std::optional<Zone> to_zone) {
    ZoneGlob::Log.warning(eng::strf("request_map_change(%s, %s): map changes are not built yet",
                                    to_map.c_str(), to_zone ? zone_key(*to_zone) : "current zone"));
    co_return;
}

eng::Task<void> ZoneGlob::request_map_reload(bool use_bonfire_spawn) {
    ZoneGlob::Log.warning(eng::strf("request_map_reload(%s): map reloads are not built yet",
                                    use_bonfire_spawn ? "bonfire" : "spawn point"));
    co_return;
}

eng::Task<void> ZoneGlob::request_map_close() {
    ZoneGlob::Log.warning("request_map_close: map closing is not built yet");
    co_return;
}

eng::Task<void> ZoneGlob::await_ready_time(eng::Node& parent, ReadyWait wait) {
    co_await Glob::new_timer_timeout(parent, ready_wait_time(wait));
}

void ZoneGlob::emit_zone_changed() {
    ZoneSystem* s = system();
    zone_changed.emit(s ? s->current_zone : Zone::DEBUG_ZONE);
}

}  // namespace quib
