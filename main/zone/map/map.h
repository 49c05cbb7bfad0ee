#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "main/unit/unit_enums.h"
#include "main/zone/map/minimap_resource.h"

namespace eng {
class CanvasLayer;
}

namespace quib {

class BonfireMapNode;
class MapSpace;
class OnOffArea;
class SpawnPoint;
class TaskProp;
class UnitRoot;
class ZoneSystem;

// The root of a map scene: its units, areas, bonfires, spawn points and encounters.
class Map : public eng::Node2D {
public:
    // The party stands on a circle this wide round the place it arrives or returns to.
    static constexpr double LoadoutCircleRadius = 100.0;
    // Nodes in this group keep their subtree out of the map's lists: the act map loader's encounters
    // and foes are its own.
    static constexpr const char* UncollectedGroup = "act_map_loader";

    Map();
    // The fields a map's scene file sets on its root.
    static const eng::ClassInfo& static_class_info();

    // Without one, or with a source of 0, the map shows no minimap.
    std::shared_ptr<MinimapResource> minimap;
    // The map names this map's exits lead to, in order.
    std::vector<std::string> exit_maps;
    // The map's name capitalised word by word.
    std::string display_name;
    bool skip_spectator_terrain = false;
    bool disable_map_name_popup = false;

    // Collected when the map becomes ready, in scene order.
    std::vector<eng::WeakRef<OnOffArea>> on_off_areas;
    std::vector<eng::WeakRef<BonfireMapNode>> bonfires;
    std::vector<eng::WeakRef<SpawnPoint>> spawn_points;
    std::vector<eng::WeakRef<MapSpace>> map_spaces;
    std::vector<eng::WeakRef<eng::Node>> task_props;
    // Extended encounter identifier to the encounter's node.
    std::map<int, eng::WeakRef<eng::Node>> encounters;
    // The units on the map, in the order added.
    std::vector<eng::WeakRef<UnitRoot>> map_units;
    // The bonfire last visited on this map, the party's safe place after a lost battle.
    eng::WeakRef<BonfireMapNode> last_visited_bonfire;
    // The spawn point or bonfire the party was placed around when the map loaded.
    eng::WeakRef<eng::Node2D> spawn_anchor;
    bool did_spawn_at_bonfire() const;

    bool has_safe_bonfire_anchor() const;
    // Places the loadout around the last visited bonfire, else the spawn point the party came by;
    // the heroes keep their facings.
    void reposition_party_at_safe_anchor();
    // Sets the loadout heroes, in loadout order, on a circle of radius 100 round `centre`, the first
    // at the angle `rotation` (a lone hero on the centre itself), turns them to `facing` when one is
    // given, and lists them among the map's units.
    void place_loadout_around(eng::Vector2 centre, double rotation, std::optional<UnitFacing> facing);

    // The map's scene folder name.
    const std::string& get_map_name() const { return map_name_; }
    // Names the node after the map ("imperium_cell" -> "ImperiumCellMap") and shows it as its words.
    void set_map_name(const std::string& map_name);
    // "imperium_cell" -> "Imperium Cell".
    static std::string make_display_name(const std::string& map_name);

    void add_unit_to_map(std::unique_ptr<UnitRoot> unit);
    // Makes an existing hub a child of the map and lists it.
    void add_unit_to_map(UnitRoot* unit);
    // Takes the unit off the list; it stays a child until freed.
    void remove_unit_from_map(UnitRoot* unit);

    // Among the task props offering one of `tags` and free for the unit: the highest priority, the
    // nearest interact position on a tie; none without one.
    TaskProp* find_available_task_prop(const UnitRoot* unit, const std::vector<eng::StringName>& tags) const;
    // Gives back every task-prop claim the unit holds here.
    void release_task_props_of(UnitRoot* unit) const;

    eng::Node* get_encounter(int encounter_id) const;
    BonfireMapNode* find_bonfire_by_id(const std::string& id) const;
    // The bonfire that takes in arrivals from `last_map`, or nothing.
    BonfireMapNode* find_bonfire_by_from_map(const std::string& last_map) const;
    // The spawn point for arrivals from `last_map`, else the default one, else the first.
    SpawnPoint* get_spawn_point_by_last_map(const std::string& last_map) const;

    // The editor's checks of the exits against `exit_maps`, one line per problem.
    std::vector<std::string> get_configuration_warnings() const;

    ZoneSystem* zone_system() const;
    // The zone system's layers, taken when the map becomes ready; nothing before or in tool mode.
    eng::CanvasLayer* map_ui_canvas() const { return map_ui_canvas_; }
    eng::CanvasLayer* map_overlay_canvas() const { return map_overlay_canvas_; }

protected:
    void _ready() override;

private:
    void collect(eng::Node& node);
    // Shows the map's name banner once the map has settled on screen.
    eng::Task<void> show_name_banner();
    std::string map_name_;
    // The zone system's own layers, which outlive every map.
    eng::CanvasLayer* map_ui_canvas_ = nullptr;
    eng::CanvasLayer* map_overlay_canvas_ = nullptr;
};

}  // namespace quib
