/*
 * Keeps the party's place in the world and the records of visited zones, and moves both between
 * memory and the save files. Loading reads the zone file into the inherited saved fields, checks
 * them, then reads one record for each visited zone; saving writes the zone file and then each
 * record held. A reset returns those fields to their defaults and raises the load generation,
 * which waiting orders compare to learn that their session is gone. The three canvas layers are
 * built in the constructor, and the overlay is filled once a map's units stand.
 */
#include "main/zone/zone_system.h"

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/color_rect.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/main.h"
#include "main/party/party_glob.h"
#include "main/party/party_select_selection.h"
#include "main/save/save_glob.h"
#include "main/unit/unit_glob.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/zone_files.h"
#include "main/zone/zone_glob.h"

namespace quib {

// The zone file's fields in the order the file writes them, each starting as a new game does.
ENG_DEFINE_CLASS(ZoneSystem, ZoneSystem::NodeName) {
    using S = ZoneSystem;
    // The table and reset_active_system_vars draw on the same defaults. A member added to
    // ZoneSavedFields is reset without further work, but needs its own line here to enter the
    // table.
    const ZoneSavedFields start;
    c.field("last_map", &S::last_map, start.last_map)
        .field("current_map", &S::current_map, start.current_map)
        .field("last_zone", &S::last_zone, start.last_zone)
        .field("current_zone", &S::current_zone, start.current_zone)
        .field("visited_zones", &S::visited_zones, start.visited_zones)
        .field("menu_info", &S::menu_info, start.menu_info)
        .field("bonfire_save_zone", &S::bonfire_save_zone, start.bonfire_save_zone)
        .field("bonfire_save_map", &S::bonfire_save_map, start.bonfire_save_map)
        .field("bonfire_save_id", &S::bonfire_save_id, start.bonfire_save_id);
}

// The layers are made here and not in _ready, so the three pointers are set as soon as the object
// exists.
ZoneSystem::ZoneSystem() {
    set_name(NodeName);
    map_canvas = create_child<eng::CanvasLayer>();
    map_canvas->set_name("MapCanvas");
    map_ui_canvas = create_child<eng::CanvasLayer>();
    map_ui_canvas->set_name("MapUiCanvas");
    map_overlay_canvas = create_child<eng::CanvasLayer>();
    map_overlay_canvas->set_name("MapOverlayCanvas");
    for (eng::CanvasLayer* layer : {map_canvas, map_ui_canvas, map_overlay_canvas}) {
        layer->set_unique_name_in_owner(true);
        layer->set_owner(this);
    }
}

ZoneSystem::~ZoneSystem() = default;

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference.
const std::vector<Zone>& ZoneSystem::ZonesWithChiefSelect() {
    static const std::vector<Zone> zones{Zone::IMPERIUM_PRISON};
    return zones;
}

void ZoneSystem::_ready() {
    map_canvas->set_layer(Main::MAP);
    map_ui_canvas->set_layer(Main::MAP_UI);
    map_overlay_canvas->set_layer(Main::MAP_OVERLAY);
    // The map interface layer holds things placed at map coordinates.
    map_canvas->set_follow_viewport(true);
    // Only the two map layers are given this setting here; the overlay is left as it was created.
    map_ui_canvas->set_follow_viewport(true);
    // The method is virtual, so a derived class's override runs through this same connection.
    ZoneGlob::get().map_units_placed.connect(this, &ZoneSystem::on_map_units_placed);
}

void ZoneSystem::on_map_units_placed() {
    // Left without a size, it covers nothing.
    auto tint = std::make_unique<eng::ColorRect>(eng::Color::hex(UnitsPlacedTint));
    tint->set_mouse_filter(eng::MouseFilter::IGNORE);
    map_overlay_canvas->add_child(std::move(tint));
    Map* current = ZoneGlob::get().get_map();
    // The tint is already in place here; only the minimap depends on there being a map, a minimap
    // resource and a source other than 0.
    if (!current || !current->minimap || current->minimap->source == 0) return;
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(FieldMinimapScene);
    if (std::unique_ptr<eng::Node> minimap = scene ? scene->instantiate() : nullptr)
        map_overlay_canvas->add_child(std::move(minimap));
}

// Uses find and not operator[], so asking about an unvisited zone adds no empty entry. The record
// stays owned by zone_data_array_: the pointer dies when a reset or a load clears that map.
ZoneData* ZoneSystem::get_zone_data(Zone zone) {
    auto it = zone_data_array_.find(zone);
    return it == zone_data_array_.end() ? nullptr : it->second.get();
}

void ZoneSystem::set_zone_as_visited(Zone zone) {
    if (std::find(visited_zones.begin(), visited_zones.end(), zone) == visited_zones.end()) {
        visited_zones.push_back(zone);
    }
    // Tested apart from the list above, so a listed zone without a record still gets one, and an
    // existing record keeps its contents.
    if (!get_zone_data(zone)) zone_data_array_[zone] = std::make_unique<ZoneData>(zone);
}

// Leaves zone -1 and two empty strings. With the id empty, load_from_save arms no bonfire spawn.
void ZoneSystem::clear_bonfire_save() {
    const ZoneSavedFields start;
    bonfire_save_zone = start.bonfire_save_zone;
    bonfire_save_map = start.bonfire_save_map;
    bonfire_save_id = start.bonfire_save_id;
}

bool ZoneSystem::save_bonfire_point(Zone zone, const std::string& map_name, const std::string& id) {
    // Kept as an int because -1, for no bonfire, has to fit in the same field. All three fields
    // are set before the save request so that the save can include them.
    bonfire_save_zone = static_cast<int>(zone);
    bonfire_save_map = map_name;
    bonfire_save_id = id;
    return Glob::get().system_save_request();
}

void ZoneSystem::save_menu_choices(const eng::Dictionary& info) { menu_info = info.duplicate(true); }

void ZoneSystem::reset_active_system_vars() {
    // An order waiting on the screen's darkening holds the earlier number. If it took 4 and this
    // makes it 5, its comparison fails and it ends without requesting a map load.
    ++load_generation_;
    free_map();
    is_map_shutting_down = false;
    pending_bonfire_spawn = false;
    zone_data_array_.clear();
    // A new game starts from no visits and no pending menu, whatever the previous slot held.
    static_cast<ZoneSavedFields&>(*this) = ZoneSavedFields();
}

// The serializer is made on first use and then stays with its record. When binding fails the
// result is nullptr, and both callers then skip the file.
ZoneDataSerializer* ZoneSystem::record_file(ZoneData& record) {
    if (!record.serializer) record.serializer = std::make_shared<ZoneDataSerializer>();
    // Bound again each time: the file belongs to whichever slot is active now.
    return record.serializer->set_var_sys(*this, record) ? record.serializer.get() : nullptr;
}

void ZoneSystem::save_zone_record(ZoneData& record) {
    if (ZoneDataSerializer* file = record_file(record))
        SaveGlob::get().save_from_object_via_serializer(*file);
}

void ZoneSystem::load_zone_record(ZoneData& record) {
    if (ZoneDataSerializer* file = record_file(record)) SaveGlob::get().load_to_object_from_serializer(*file);
}

void ZoneSystem::save_from_system() {
    SaveGlob::get().save_from_file_id(SaveGlob::ZONE);
    // Walks the records held, not visited_zones; a zone without a record in memory has no file
    // written.
    for (auto& [zone, record] : zone_data_array_) save_zone_record(*record);
}

void ZoneSystem::load_from_save() {
    SaveGlob& saves = SaveGlob::get();
    saves.load_to_object_from_file_id(SaveGlob::ZONE);
    // Has to run before the loop below, which reads a record for each entry left in visited_zones.
    check_loaded_places();
    zone_data_array_.clear();
    for (Zone zone : visited_zones) {
        if (get_zone_data(zone)) continue;
        auto record = std::make_unique<ZoneData>(zone);
        load_zone_record(*record);
        // A record read without its step buckets still gets an empty set.
        record->ensure_steps();
        zone_data_array_[zone] = std::move(record);
    }
    // The id alone decides: an empty one means the party is not placed at a bonfire.
    pending_bonfire_spawn = !bonfire_save_id.empty();
}

void ZoneSystem::check_loaded_places() {
    // Each visited zone costs a file read: unknown zones are dropped and repeats read once.
    std::vector<Zone> zones;
    size_t dropped = 0;
    // Keeps the order of first appearance. A list of prison, prison and one unknown zone becomes
    // just prison, with dropped at 1, since repeats are not counted.
    for (Zone zone : visited_zones) {
        if (!ZoneGlob::is_known_zone(zone)) {
            ++dropped;
        } else if (std::find(zones.begin(), zones.end(), zone) == zones.end()) {
            zones.push_back(zone);
        }
    }
    if (dropped > 0)
        ZoneGlob::Log.warning(
            eng::strf("zone file: %zu visited zone(s) are no zone of the game; dropped", dropped));
    visited_zones = std::move(zones);
    // Going through pointers lets the loop correct the members themselves.
    for (Zone* zone : {&current_zone, &last_zone}) {
        if (ZoneGlob::is_known_zone(*zone)) continue;
        ZoneGlob::Log.warning(eng::strf("zone file: zone %d is no zone of the game; the debug zone is used",
                                        static_cast<int>(*zone)));
        *zone = Zone::DEBUG_ZONE;
    }
    for (std::string* name : {&current_map, &last_map}) {
        // An empty name is a valid state, the one a new game starts with, so it passes without a
        // warning.
        if (name->empty() || ZoneGlob::is_valid_map_name(*name)) continue;
        ZoneGlob::Log.warning(
            eng::strf("zone file: map name of %zu characters names no map; it is cleared", name->size()));
        name->clear();
    }
}

void ZoneSystem::initialize_from_party_select(const PartySelectSelection& selection) {
    last_map = "party_select";
    current_map = selection.first_map;
    last_zone = selection.zone;
    current_zone = selection.zone;
    clear_bonfire_save();
    // Needs current_zone set above; it also creates the zone's record, which the save at the end
    // then writes.
    set_zone_as_visited(current_zone);
    // A new run's first arrival is its first visit of the zone: a zone with chiefs asks for one first.
    offer_chief_select(current_zone);
    ZoneGlob::get().emit_zone_changed();
    if (ActSystem* act = ActGlob::get().system()) {
        act->swap_zone_def(current_zone);
    } else {
        // Without an act system the start still goes on, and the save below still runs.
        ZoneGlob::Log.error("initialize_from_party_select: no ActSystem to build the zone's act");
    }
    // Comes last so that the zone file holds the new place, the cleared bonfire and any chief
    // select left pending in menu_info.
    save_from_system();
}

void ZoneSystem::remove_foe_from_map(UnitRoot* foe) {
    // The cast yields null both between maps and when the node is no Map, and the call then does
    // nothing.
    if (Map* current = dynamic_cast<Map*>(map)) current->remove_unit_from_map(foe);
}

}  // namespace quib
