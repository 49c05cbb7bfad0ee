/*
 * Turns a zone's layouts into scene texts in two stages. make_zone_maps first checks what only
 * shows when the maps are seen together, such as exits and encounters, then runs one Maker per
 * map. Maker::build assembles the node tree under a root that instances the base map, while the
 * methods it calls fill resources_ and add to the shared list of faults. The text is written last,
 * and only if the map added no fault.
 */
#include "tools/map_maker/map_scene.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/map_maker/map_scene_maker.h"

namespace map_maker {

namespace {

const char* const MAP_BASE = "main/zone/map/map";

// Dictionary fields of a placed node, each a table of texts.
void set_tables(SceneNode& node, const std::map<std::string, std::map<std::string, std::string>>& tables) {
    // Rows come out in the maps' sorted order, so the same layout gives the same text.
    for (const auto& [field, rows] : tables) {
        Json table = Json::object();
        for (const auto& [key, text] : rows) table.set(key, text);
        node.prop(field, std::move(table));
    }
}

}  // namespace

// "prison_overlook" -> "PrisonOverlook".
std::string camel(const std::string& words) {
    std::string out;
    bool up = true;
    for (char c : words) {
        if (c == '_') {
            up = true;
            continue;
        }
        // Only a to z are raised; a digit after an underscore uses up the capital, so "cell_2b"
        // gives "Cell2b".
        out += up && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        up = false;
    }
    return out;
}

bool Maker::build(MadeMap& made) {
    // The list may already hold faults of other maps, so only growth from this count tells against
    // this one.
    const size_t faults_before = faults_.size();
    derive_walkable();
    SceneNode root;
    root.name = "Map";
    root.instance = MAP_BASE;
    std::vector<std::string> exit_maps;
    // Several exits may lead to one map: exits to A, B and A give the list A, B, in order of first
    // mention.
    for (const Exit& e : map_.exits)
        if (std::find(exit_maps.begin(), exit_maps.end(), e.to_map) == exit_maps.end())
            exit_maps.push_back(e.to_map);
    if (!exit_maps.empty()) root.prop("exit_maps", Json::texts(exit_maps));
    if (map_.disable_map_name_popup) root.prop("disable_map_name_popup", true);
    if (map_.minimap_source != 0) {
        resources_.set("Minimap", Json::object()
                                      .set("type", "MinimapResource")
                                      .set("properties", Json::object().set("source", map_.minimap_source)));
        root.prop("minimap", res("Minimap"));
    }
    // Nodes refer to each other by name, as in "../Walls", so these fixed names are claimed before
    // any name from the layout. They are claimed even when the node itself is left out, as Paths
    // is on a map with no paths or junctions.
    for (const char* taken :
         {"Ground", "Paths", "Walls", "Encounters", "Props", "Distributions", "ActMapLoader"})
        take_name(taken);
    root.child(ground());
    if (!map_.paths.empty() || !map_.junctions.empty()) root.child(paths());
    root.child(walls());
    spaces(root);
    navigation(root);
    places(root);
    if (!map_.encounters.empty()) root.child(encounters());
    if (zone_.zone == "imperium_prison") root.child(encounter_loader());
    SceneNode props = markers();
    if (!props.children.empty()) root.child(std::move(props));
    // Distributions that name a space were already placed under it by spaces(); only the others go
    // under the shared node, which is left out when there are none.
    bool any_loose = false;
    for (const Distribution& d : map_.distributions) any_loose = any_loose || d.space.empty();
    if (any_loose) {
        SceneNode& dist = root.child(make_node("Distributions", "Node2D"));
        // Floor marks and loose grass lie on the ground: over the paths, under walls and units.
        dist.prop("z_index", -80);
        // The text passed must match the node's name above, because distribution() builds the path
        // of its baked scene from it.
        for (const Distribution& d : map_.distributions)
            if (d.space.empty()) dist.child(distribution(d, "Distributions"));
    }
    for (const GateLayout& g : map_.gates) {
        take_name(g.name);
        SceneNode gate;
        gate.name = g.name;
        gate.instance = "main/zone/map_nodes/gate/map_gate";
        gate.prop("position", g.position).prop("gate_id", g.id);
        if (g.locked) gate.prop("starts_locked", true);
        // Gates, set pieces and scripts are direct children of the root, so "../" leads from them
        // to the root and the rest is a path from there.
        if (!g.nav_region.empty()) gate.prop("nav_region", node_ref("../" + g.nav_region));
        root.child(std::move(gate));
    }
    for (const AreaLayout& a : map_.areas) {
        take_name(a.name);
        SceneNode area = make_node(a.name, "OnOffArea");
        // The shape is given only the size, so the node's position has to carry the place: a rect
        // of [100, 200, 40, 60] is put at (120, 230).
        area.prop("position", a.rect.get_center());
        rect_shape(area, a.name, a.rect.size);
        root.child(std::move(area));
    }
    for (const SetPiece& p : map_.set_pieces) {
        take_name(p.name);
        SceneNode piece;
        // Without a scene the piece is a bare node of the given type; with one it is an instance
        // and p.type is not used.
        if (p.scene.empty()) {
            piece = make_node(p.name, p.type);
        } else {
            piece.name = p.name;
            piece.instance = p.scene;
        }
        if (p.position) piece.prop("position", *p.position);
        for (const auto& [field, path] : p.refs) piece.prop(field, node_ref("../" + path));
        for (const auto& [field, on] : p.flags) piece.prop(field, on);
        for (const auto& [field, text] : p.texts) piece.prop(field, text);
        set_tables(piece, p.tables);
        root.child(std::move(piece));
    }
    for (const Script& s : map_.scripts) {
        take_name(s.name);
        SceneNode script = make_node(s.name, s.type);
        for (const auto& [field, path] : s.refs) script.prop(field, node_ref("../" + path));
        set_tables(script, s.tables);
        root.child(std::move(script));
    }
    // Tested only after the whole tree is built, so one run gathers all the faults of the map. On
    // failure made is left untouched.
    if (faults_.size() != faults_before) return false;

    Json file = Json::object();
    file.set("scene", 1);
    // Must come after the tree is built, since building the nodes is what fills resources_.
    if (!resources_.empty()) file.set("resources", resources_);
    file.set("root", root.to_json());
    made.zone = zone_.zone;
    made.map = map_.map;
    made.text = file.write();
    made.nav_polygons = nav_polygons_;
    // Adds to the field, so the caller has to pass a fresh MadeMap whose area is still 0.
    for (const Walkable& w : walkable_) made.walkable_area += pieces_area(w.pieces);
    return true;
}

// Returns true only if no fault was added. A map that builds without faults of its own still goes
// to out when a check across the zone failed, so the caller must look at the result or at faults
// before using out.
bool make_zone_maps(const ZoneLayout& zone, const std::vector<MapLayout>& maps, std::vector<MadeMap>& out,
                    std::vector<std::string>& faults) {
    const size_t before = faults.size();
    // Points into maps, which stays unchanged throughout. Of two layouts with one name the first
    // is kept, and exits are checked against that one.
    std::map<std::string, const MapLayout*> by_name;
    for (const MapLayout& m : maps)
        if (!by_name.emplace(m.map, &m).second) faults.push_back(m.file + ": a second layout of " + m.map);
    // Every exit leads to a map of the zone (or of the zone it names) and the map it leads to
    // has somewhere for the party to come back.
    for (const MapLayout& m : maps)
        for (const Exit& e : m.exits) {
            // Only this zone's layouts are at hand, so an exit into another zone is not checked.
            if (!e.to_zone.empty() && e.to_zone != zone.zone) continue;
            auto it = by_name.find(e.to_map);
            if (it == by_name.end()) {
                faults.push_back(m.file + ": exit " + e.name + " leads to " + e.to_map +
                                 ", which has no layout");
                continue;
            }
            // If A has an exit to B, then B needs an exit to A, a spawn point for arrivals from A
            // or a bonfire that names A. The fault is booked on B's file, where the addition
            // belongs.
            bool back = false;
            for (const Exit& r : it->second->exits) back = back || r.to_map == m.map;
            for (const SpawnPointLayout& s : it->second->spawn_points)
                back = back || s.last_map_name == m.map;
            for (const Bonfire& b : it->second->bonfires) back = back || b.from_map_interceptor == m.map;
            if (!back) faults.push_back(it->second->file + ": nothing places a party arriving from " + m.map);
        }
    // Every encounter the zone fights has one place on one map, and no map places another.
    std::map<std::pair<std::string, int>, std::string> placed;
    for (const MapLayout& m : maps)
        for (const EncounterSlot& e : m.encounters) {
            auto key = std::make_pair(e.beat, e.index);
            if (std::find(zone.encounters.begin(), zone.encounters.end(), key) == zone.encounters.end())
                faults.push_back(m.file + ": encounter " + e.beat + " " + std::to_string(e.index) +
                                 " is not one the zone fights");
            // The first map to place an encounter keeps it, and a different map placing it again
            // is told the first one's name. Two slots for it on the same map pass this check.
            auto [it, fresh] = placed.emplace(key, m.map);
            if (!fresh && it->second != m.map)
                faults.push_back(m.file + ": encounter " + e.beat + " " + std::to_string(e.index) +
                                 " is placed on " + it->second + " too");
        }
    // The other direction: an encounter of the zone that no map placed.
    for (const auto& key : zone.encounters)
        if (!placed.count(key))
            faults.push_back(zone.zone + ": encounter " + key.first + " " + std::to_string(key.second) +
                             " has no place on any map");
    // Collected in full before the first Maker runs, as each of them is given the names of all the
    // zone's maps.
    std::set<std::string> names;
    for (const MapLayout& m : maps) names.insert(m.map);
    for (const MapLayout& m : maps) {
        MadeMap made;
        if (Maker(zone, names, m, faults).build(made)) out.push_back(std::move(made));
    }
    return faults.size() == before;
}

}  // namespace map_maker
