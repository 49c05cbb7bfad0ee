#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_range.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"
#include "main/game_zone.h"
#include "main/glob.h"
#include "main/zone/map/map.h"

namespace eng {
class CanvasLayer;
class Node;
class NodeRegistry;
}  // namespace eng

namespace quib {

class Map;
class UnitRoot;
class ZoneSystem;
class ZoneData;

// Navigation layer bits of units and gates.
namespace NavLayer {
constexpr uint32_t PARTY = 1;
constexpr uint32_t FOE = 2;
constexpr uint32_t NPC = 4;
constexpr uint32_t ALL_UNITS = PARTY | FOE | NPC;
constexpr uint32_t NON_PARTY = FOE | NPC;
}  // namespace NavLayer

class ZoneGlob {
public:
    static constexpr LogTag Log{"[Zone]"};
    static constexpr LogTag QuibrebroLog{"[QUIBREBRO]"};
    static ZoneGlob& get();

    using Zone = quib::Zone;
    // The menus that can stand in for a map.
    enum class MenuType { DESTINATION = 0, CHIEF_SELECT, SPLIT_PARTY };
    friend constexpr eng::EnumRange<MenuType> enum_range(MenuType) {
        return {MenuType::DESTINATION, MenuType::SPLIT_PARTY};
    }
    enum class ReadyWait { SHORT = 0, MEDIUM, LONG };

    static constexpr const char* ZonesFolder = "main/zone/zones/";
    static constexpr const char* MapNameScene = "main/zone/map/map_name/map_name";
    static constexpr const char* UnitMapHsmScene = "main/zone/unit_behavior/unit_map_hsm";

    static const char* zone_key(Zone zone);
    // The zone's name as the chief-select title shows it ("IMPERIUM PRISON").
    static const char* zone_name(Zone zone);
    static double ready_wait_time(ReadyWait wait);
    static std::string get_zone_map_path(Zone zone);
    static std::string get_map_path(Zone zone, std::string_view map_name);
    // Map names come from save files and party selection too and name a folder of the zone:
    // letters, digits, "_" and "-" only, at most 64 of them. Zones: only the game's own.
    static constexpr size_t MaxMapNameLength = 64;
    static bool is_valid_map_name(std::string_view map_name);
    static bool is_known_zone(Zone zone) { return quib::is_known_zone(zone); }
    // A new map of that zone, named after the map, with its display name set; not yet in the tree.
    static std::unique_ptr<Map> create_map(Zone zone, const std::string& map_name);

    // A new name banner for the current map; nothing (with a line) when its scene does not load.
    static std::unique_ptr<eng::Node> create_map_name_inst();
    // A new field state machine for the unit, its `unit_root` set; the caller makes it the unit's
    // child. Nothing (with a line) when its scene does not load.
    static std::unique_ptr<eng::Node> create_map_behavior(UnitRoot& unit);

    DebugCommands DEBUG_COMMANDS;

    // Gives scene files every map node type: the map root, its areas, exits, spawners, spawn points,
    // scripts and forks, navigation.
    static void register_map_node_types(eng::NodeRegistry& registry);

    ZoneSystem* system() const;
    // The loaded map scene, or nullptr between maps.
    eng::Node* map() const;
    // The same as the game's map type; nullptr when the node there is no `Map`.
    Map* get_map() const;
    eng::CanvasLayer* ui_canvas() const;
    bool is_map_shutting_down() const;
    ZoneData* get_zone_data(Zone zone) const;
    ZoneData* get_current_zone_data() const;
    // The zone the party is in; the debug zone without a zone system.
    Zone get_current_zone() const;
    // The party's led hero and its word that the heroes joined the map, for the field's overlays,
    // which sit below the party.
    UnitRoot* get_led_hero() const;
    GlobSignal<>& heroes_added_to_map() const;
    void set_menu_info(const eng::Dictionary& info);
    // Takes every non-player character off the current map and destroys it.
    void wipe_npcs() const;

    eng::Task<void> request_map_change(std::string to_map, std::optional<Zone> to_zone = std::nullopt);
    eng::Task<void> request_map_reload(bool use_bonfire_spawn = false);
    eng::Task<void> request_map_close();
    // Waits the ReadyWait time on a one-shot timer under `parent`.
    eng::Task<void> await_ready_time(eng::Node& parent, ReadyWait wait);

    GlobSignal<Zone> zone_changed;
    GlobSignal<> map_shutting_down;
    GlobSignal<> map_exited;
    GlobSignal<> load_map_requested;
    GlobSignal<> map_terrain_ready;
    GlobSignal<> map_nav_settled;
    GlobSignal<> map_units_placed;
    GlobSignal<> map_script_intro;
    GlobSignal<> map_live;
    GlobSignal<Zone, int, int> zone_step_advanced;

    void emit_map_shutting_down() { map_shutting_down.emit(); }
    void emit_map_exited() { map_exited.emit(); }
    void emit_map_terrain_ready() { map_terrain_ready.emit(); }
    void emit_map_nav_settled() { map_nav_settled.emit(); }
    void emit_map_units_placed() { map_units_placed.emit(); }
    void emit_map_script_intro() { map_script_intro.emit(); }
    void emit_map_live() { map_live.emit(); }
    void emit_load_map_requested() { load_map_requested.emit(); }
    // Passes the zone system's current zone.
    void emit_zone_changed();

private:
    ZoneGlob() = default;
};

}  // namespace quib
