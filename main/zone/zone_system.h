#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"

namespace eng {
class CanvasLayer;
}

namespace quib {

struct PartySelectSelection;

// The zone file's fields, with the values a new game starts from; the field table takes its defaults
// from here.
struct ZoneSavedFields {
    std::string last_map;
    std::string current_map;
    Zone last_zone = Zone::DEBUG_ZONE;
    Zone current_zone = Zone::DEBUG_ZONE;
    std::vector<Zone> visited_zones;
    eng::Dictionary menu_info;
    // The bonfire the party rests at; zone -1 for none.
    int bonfire_save_zone = -1;
    std::string bonfire_save_map;
    std::string bonfire_save_id;
};

// Holds where the party is (zone, map, bonfire), each visited zone's notebook and the three map layers.
class ZoneSystem : public eng::Node2D, public eng::Reflected, public ZoneSavedFields {
    ENG_CLASS(ZoneSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "ZoneSystem";
    ZoneSystem();
    ~ZoneSystem() override;

    // Zones whose first visit opens the chief-select menu.
    static const std::vector<Zone>& ZonesWithChiefSelect();

    bool is_map_shutting_down = false;
    bool pending_bonfire_spawn = false;

    eng::CanvasLayer* map_canvas = nullptr;
    eng::CanvasLayer* map_ui_canvas = nullptr;
    eng::CanvasLayer* map_overlay_canvas = nullptr;
    // The current map (a `Map`); nothing between maps.
    eng::Node* map = nullptr;

    ZoneData* get_zone_data(Zone zone);
    void set_zone_as_visited(Zone zone);
    void clear_bonfire_save();
    void save_bonfire_point(Zone zone, const std::string& map_name, const std::string& id);
    void save_menu_choices(const eng::Dictionary& info);

    // Builds the current map and announces its readiness steps; a pending menu ends the wait at once.
    virtual eng::Task<void> load_map();
    // Puts the loadout's spawned units on a circle round the arrival's anchor, facing its way.
    void place_loadout_on_map();

    virtual void reset_active_system_vars();
    virtual void save_from_system();
    virtual void load_from_save();
    virtual void initialize_from_party_select(const PartySelectSelection& selection);

protected:
    void _ready() override;
    virtual void on_map_units_placed();

private:
    // Zones and map names read from the zone file, checked before any file read or path uses them.
    void check_loaded_places();
    // The record's own serializer, bound to it; nullptr when it cannot be bound.
    ZoneDataSerializer* record_file(ZoneData& record);
    std::map<Zone, std::unique_ptr<ZoneData>> zone_data_array_;
};

}  // namespace quib
