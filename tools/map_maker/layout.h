#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

// A map's layout as its file gives it: rooms and corridors, wall curves, exits, the places where the
// party arrives, fights and rests, and the markers later map nodes grow from.

namespace map_maker {

using Points = std::vector<eng::Vector2>;

struct Room {
    std::string name;
    std::string ground;  // a texture of assets/zones/ground/
    Points polygon;
    uint32_t layers = 7;  // the units that may walk it
};

struct Wall {
    std::string name;
    std::string style;
    Points points;
    // Per point: the in handle and the out handle, relative to the point; none for straight spans.
    std::vector<std::pair<eng::Vector2, eng::Vector2>> handles;
    bool closed = false;
    // A closed wall round a building: its inside is blocked too.
    bool solid = false;
};

// A doorway drawn into a wall at a map x: the wall leaves a hole over the arch's width.
struct ArchwayLayout {
    std::string name;
    std::string wall;
    double x = 0;
};

// A drawn curve with its per-point handles: cliffs and paths.
struct CurveLayout {
    Points points;
    std::vector<std::pair<eng::Vector2, eng::Vector2>> handles;
};

struct CliffLayout {
    std::string name;
    CurveLayout curve;
};

// Where paths meet: "crossroads", "t", "l" or "dead_end", turned by quarter turns; exits North,
// South, East and West before the turn.
struct JunctionLayout {
    std::string name;
    std::string style;  // "default" or "imperium"
    std::string shape;
    eng::Vector2 position;
    int quarter_turns = 0;
};

struct PathLayout {
    std::string name;
    std::string style;
    CurveLayout curve;
    std::string start_junction, start_anchor, end_junction, end_anchor;
};

struct Arrival {
    std::string name;
    eng::Vector2 position;
    int facing = 3;
};

struct Exit {
    std::string name;
    std::string to_map;
    std::string to_zone;  // empty: this zone
    eng::Rect2 rect;
    bool auto_trigger = true;
    Arrival arrival;  // where the party stands when it comes back from `to_map`
};

// An area the led hero uses to start a conversation; `speaker`, when set, talks from the area itself.
struct DialogueAreaLayout {
    std::string name;
    std::string dialogue_id;
    std::string title;
    std::string speaker;
    eng::Rect2 rect;
};

struct SpawnPointLayout {
    std::string name;
    eng::Vector2 position;
    int facing = 3;
    std::string last_map_name;
    bool is_default = false;
};

struct EncounterSlot {
    std::string beat;
    int index = 0;
    eng::Vector2 position;
    eng::Vector2 party_position;  // relative to the slot
    eng::Vector2 foe_position;
    // How near the led hero comes before the camera leans toward the fight; 0 keeps the game's default.
    double approach_radius = 0.0;
};

struct FoeSpawnerLayout {
    std::string name;
    eng::Vector2 position;
    int facing = 1;
    int foe = 0;
    std::string foe_name;
    int level = 1;
    int rank = 0;
    std::string beat;  // with `index`, the encounter it joins; empty: none
    int index = 0;
};

struct NpcSpawnerLayout {
    std::string name;
    eng::Vector2 position;
    int facing = 3;
    std::string npc_name;
    std::string skeleton_scene;
    std::vector<std::string> tags;
    std::string dialogue_id;
    int max_chats = 1;
    std::string wander;  // a distribution polygon of the map
};

struct Bonfire {
    std::string name;
    std::string id;
    eng::Vector2 position;
    eng::Vector2 spawn;  // relative to the bonfire
    int facing = 1;
    std::string from_map_interceptor;
};

struct Marker {
    std::string name;
    eng::Vector2 position;
    std::vector<std::string> tags;  // task props: the work they offer
};

// A sign the led hero reads: its popup's title and text.
struct SignLayout {
    std::string name;
    eng::Vector2 position;
    std::string title;
    std::string description;
};

// A spot where non-player characters work: a marker with the task's own settings.
struct TaskPropMarker : Marker {
    std::string task_id;
    std::string dialogue_id;               // barks on arrival; empty for none
    std::string figure;                    // what stands there, "props/woodpile"; empty for nothing drawn
    std::optional<eng::Vector2> interact;  // where the worker stands, from the prop; the prop itself without
    int facing = 3;
    int priority = 0;
    int capacity = 1;
    double post_cooldown = 0.0;
};

// Two task props a pair of characters spar between, either side of the position.
struct FightStationMarker {
    std::string name;
    eng::Vector2 position;
    double spread = 140.0;  // between the two fighters' spots
    double max_rotation_deg = 0.0;
    double max_offset_radius = 0.0;
};

// A polygon that places things: anchor points where an NPC spawner's characters start, or grass,
// trees and floor marks scattered when the map is baked.
struct Distribution {
    std::string name;
    std::string kind = "anchors";  // "anchors", "grass", "trees", "grass_multimesh" or "floor_decals"
    Points polygon;
    Points anchors;
    double density = 1.0;
    double cluster_bias = 0.0;
    double path_clearance = 8.0;
    double edge_clearance = 0.0;
    std::string skin;   // floor marks: a FloorDecalSkin resource file
    bool fade = false;  // each prop fades while units stand behind it
    std::string space;  // the map space it lies in, so its props sort among the units; empty: none
};

// A y-sorted region of the map: units inside it and the props scattered into it draw by their height.
struct MapSpaceLayout {
    std::string name;
    Points polygon;
};

// Node fields that point at other nodes of the map: field name to the node's path from the map root.
using NodeRefs = std::map<std::string, std::string>;

struct Script {
    std::string name;
    std::string type;
    NodeRefs refs;
    // Dictionary fields by name, each a table of texts (a script's speech bindings).
    std::map<std::string, std::map<std::string, std::string>> tables;
};

// A gate in the walls; a locked one bars the party until a script opens it.
struct GateLayout {
    std::string name;
    std::string id;
    eng::Vector2 position;
    bool locked = false;
    // The navigation node whose units follow the lock, when the gate bars a room of its own.
    std::string nav_region;
};

// A plain trigger area for a script to listen to.
struct AreaLayout {
    std::string name;
    eng::Rect2 rect;
};

// A scene (or a node type) the map's story places: set pieces, their cameras, their cast.
struct SetPiece {
    std::string name;
    std::string scene;
    std::string type;
    std::optional<eng::Vector2> position;  // none for a node that has no place
    NodeRefs refs;
    std::map<std::string, bool> flags;
    std::map<std::string, std::string> texts;
    // Fields that take a table of texts (keys to node paths and the like).
    std::map<std::string, std::map<std::string, std::string>> tables;
};

struct MapLayout {
    std::string file;  // for messages
    std::string map;
    bool disable_map_name_popup = false;
    // The field minimap's geometry flags (walls 1, navigation 2); 0: no minimap.
    int minimap_source = 0;
    std::vector<Room> rooms;
    std::vector<Wall> walls;
    std::vector<ArchwayLayout> archways;
    std::vector<CliffLayout> cliffs;
    std::vector<JunctionLayout> junctions;
    std::vector<PathLayout> paths;
    std::vector<Exit> exits;
    std::vector<DialogueAreaLayout> dialogue_areas;
    std::vector<SpawnPointLayout> spawn_points;
    std::vector<EncounterSlot> encounters;
    std::vector<FoeSpawnerLayout> foe_spawners;
    std::vector<NpcSpawnerLayout> npc_spawners;
    std::vector<Bonfire> bonfires;
    std::vector<TaskPropMarker> task_props;
    std::vector<FightStationMarker> fight_stations;
    std::vector<SignLayout> signs;
    // Where the hero picked second at party select waits to join.
    std::vector<Marker> hero_unlocks;
    std::vector<MapSpaceLayout> spaces;
    std::vector<Distribution> distributions;
    std::vector<Script> scripts;
    std::vector<GateLayout> gates;
    std::vector<AreaLayout> areas;
    std::vector<SetPiece> set_pieces;
};

// A zone's folder: its name, its beats by number, the encounters its maps must place and the
// places that are not maps but from which a party arrives (menus, party select).
struct ZoneLayout {
    std::string zone;
    std::map<std::string, int> beats;
    std::vector<std::pair<std::string, int>> encounters;
    std::vector<std::string> arrivals_from_elsewhere;
};

// How a wall of one style is built: the band it blocks and the pictures it shows.
struct WallStyle {
    double thickness;
    double face_depth;
    const char* face;
    const char* cap;
};
const WallStyle* find_wall_style(const std::string& name);

// The reading fills `error` ("rooms[2].polygon: ...") and answers nothing on the first fault.
std::optional<MapLayout> read_map_layout(const std::string& text, const std::string& file,
                                         const ZoneLayout& zone, std::string& error);
std::optional<ZoneLayout> read_zone_layout(const std::string& text, std::string& error);

// The extended encounter identifier of a beat's encounter.
int extended_encounter_id(int beat, int index);

}  // namespace map_maker
