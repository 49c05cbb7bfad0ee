/*
 * Reads zone and map layouts from JSON text into plain structs, checking names, choices and
 * references on the way. The zone has to be read first, because a map's encounters and foe
 * spawners are checked against its beats. Reading goes on after a fault, and the two public
 * readers look at the collected faults at the end: they hand back either a complete layout or the
 * first fault as the error text. Within a map the order of the lists matters, since archways look
 * up walls, paths look up junctions and distributions look up spaces that were read before them.
 */
#include "tools/map_maker/layout.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/json.h"
#include "engine/core/variant.h"
#include "tools/map_maker/layout_object.h"

namespace map_maker {

namespace {

using eng::Variant;

// Names the game's enumerations take in a layout, with their numbers.
const std::map<std::string, int> FACINGS = {{"UP", 0}, {"DOWN", 1}, {"LEFT", 2}, {"RIGHT", 3}};
const std::map<std::string, int> RANKS = {{"PATHETIC", 0}, {"WEAK", 1},  {"LESSER", 2}, {"TRAINED", 3},
                                          {"RENOWNED", 4}, {"ELITE", 5}, {"BOSS", 6}};
const std::map<std::string, int> FOES = {{"SPIKECLOPS", 0},       {"BEAKER", 1},
                                         {"HALLOWEEN_RIPPER", 2}, {"IMPERIUM_GUARD", 3},
                                         {"VENUS_SKULL_TRAP", 4}, {"TARGET_DUMMY", 5}};
// The values are bits that add up: ALL_UNITS is 1 + 2 + 4 and NON_PARTY is 2 + 4. A new kind of
// unit needs a bit of its own and a place in both sums.
const std::map<std::string, uint32_t> LAYERS = {
    {"PARTY", 1}, {"FOE", 2}, {"NPC", 4}, {"ALL_UNITS", 7}, {"NON_PARTY", 6}};

// Each entry gives thickness, face depth, face picture and cap picture, in the order of
// WallStyle's fields. find_wall_style hands out pointers into this table, so it has to stay
// unchanged while the program runs.
const std::map<std::string, WallStyle> WALL_STYLES = {
    {"prison_brick", {32, 64, "assets/zones/walls/prison_brick.png", "assets/zones/walls/prison_cap.png"}},
    {"hedge", {24, 24, "assets/zones/walls/hedge.png", "assets/zones/walls/hedge.png"}},
};

// Map names end up as folder names and as zone-data keys: plain lower-case words only, and never
// the keys the zone's record keeps for itself.
void check_map_name(const std::string& name, const std::string& where, Faults& faults) {
    // An empty name fails, 64 characters pass and 65 do not.
    bool plain = !name.empty() && name.size() <= 64;
    for (char c : name) plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!plain) faults.add(where + ": \"" + name + "\" is not a map name (lower-case letters, digits, _)");
    // Both words pass the letter test above, so they need a check of their own.
    if (name == "steps" || name == "progress")
        faults.add(where + ": \"" + name + "\" is a key the zone's record keeps for itself");
}

// Node names may also hold capitals and have no length limit: "Hall_2" passes, while "Hall 2",
// "hall/2" and an empty name are faults.
void check_node_name(const std::string& name, const std::string& where, Faults& faults) {
    bool plain = !name.empty();
    for (char c : name)
        plain =
            plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    if (!plain) faults.add(where + ": \"" + name + "\" is not a node name (letters, digits, _)");
}

// An empty name is let through here, unlike the names of other nodes, and reaches the caller as it
// is.
Arrival read_arrival(Obj o, const std::string& default_name) {
    Arrival a;
    a.name = o.text("name", default_name);
    // Without a name the arrival is named after the map it comes from.
    if (!a.name.empty()) check_node_name(a.name, o.at("name"), o.faults());
    a.position = o.point("position");
    a.facing = o.named("facing", FACINGS, 3);
    return a;
}

// Fills the layout list by list and returns it even when faults were found; read_map_layout then
// throws it away. Code here can therefore meet values that already failed a check and must cope
// with them.
MapLayout read_map(Obj& root, const ZoneLayout& zone) {
    MapLayout m;
    m.map = root.text("map", {}, true);
    check_map_name(m.map, root.at("map"), root.faults());
    m.disable_map_name_popup = root.flag("disable_map_name_popup", false);
    m.minimap_source = static_cast<int>(root.number("minimap_source", 0));
    // Rooms and corridors have the same fields and share m.rooms, rooms first. After this only
    // their place in the list tells them apart.
    auto read_rooms = [&](const std::string& key) {
        for (Obj& o : root.list(key)) {
            Room r;
            r.name = o.text("name", {}, true);
            check_node_name(r.name, o.at("name"), o.faults());
            r.ground = o.text("ground", {}, true);
            check_node_name(r.ground, o.at("ground"), o.faults());
            r.polygon = o.points("polygon", 3);
            // A room that names no layers gets 7, which lets every kind of unit walk it.
            r.layers = o.named("layers", LAYERS, 7u);
            m.rooms.push_back(std::move(r));
        }
    };
    read_rooms("rooms");
    read_rooms("corridors");
    // Walls come before archways, which look up their wall by name in m.walls.
    for (Obj& o : root.list("walls")) {
        Wall w;
        w.name = o.text("name", {}, true);
        check_node_name(w.name, o.at("name"), o.faults());
        w.style = o.text("style", {}, true);
        if (!find_wall_style(w.style))
            o.faults().add(o.at("style") + ": \"" + w.style + "\" is no wall style");
        w.points = o.points("points", 2);
        w.closed = o.flag("closed", false);
        w.solid = o.flag("solid", false);
        // wall_block fills the line of a solid wall as a polygon, which has a meaning only when
        // the line closes.
        if (w.solid && !w.closed) o.faults().add(o.at("solid") + ": only a closed wall has an inside");
        // The handles are one flat list, in and out by turns: a wall of 3 points needs 6 entries,
        // and entries 2 and 3 belong to the second point. Leaving the list out makes the spans
        // straight.
        Points handles = o.points("handles", 0, false);
        if (!handles.empty() && handles.size() != w.points.size() * 2) {
            o.faults().add(o.at("handles") + ": needs an in and an out handle for every point");
            // Emptying the list keeps the loop below from pairing handles with the wrong points.
            handles.clear();
        }
        for (size_t i = 0; i + 1 < handles.size(); i += 2) w.handles.emplace_back(handles[i], handles[i + 1]);
        m.walls.push_back(std::move(w));
    }
    // Cliffs and paths share this reader, which keeps the same rule for handles as walls: none at
    // all or exactly two for each point.
    auto read_curve = [](Obj& o) {
        CurveLayout c;
        c.points = o.points("points", 2);
        Points handles = o.points("handles", 0, false);
        if (!handles.empty() && handles.size() != c.points.size() * 2) {
            o.faults().add(o.at("handles") + ": needs an in and an out handle for every point");
            handles.clear();
        }
        for (size_t i = 0; i + 1 < handles.size(); i += 2) c.handles.emplace_back(handles[i], handles[i + 1]);
        return c;
    };
    for (Obj& o : root.list("archways")) {
        ArchwayLayout a;
        a.name = o.text("name", {}, true);
        check_node_name(a.name, o.at("name"), o.faults());
        a.wall = o.text("wall", {}, true);
        // The wall must belong to this same map and is matched by its exact name.
        if (std::none_of(m.walls.begin(), m.walls.end(), [&](const Wall& w) { return w.name == a.wall; }))
            o.faults().add(o.at("wall") + ": \"" + a.wall + "\" is no wall of this map");
        a.x = o.number("x", 0);
        m.archways.push_back(std::move(a));
    }
    for (Obj& o : root.list("cliffs")) {
        CliffLayout c;
        c.name = o.text("name", {}, true);
        check_node_name(c.name, o.at("name"), o.faults());
        c.curve = read_curve(o);
        m.cliffs.push_back(std::move(c));
    }
    static const std::vector<std::string> PATH_STYLES = {"default", "imperium"};
    static const std::vector<std::string> SHAPES = {"crossroads", "t", "l", "dead_end"};
    // The value is checked after its default was filled in, so a layout that leaves the key out
    // passes as long as the default is among the allowed words.
    auto check_one_of = [](Obj& o, const std::string& key, const std::string& value,
                           const std::vector<std::string>& allowed) {
        if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
            o.faults().add(o.at(key) + ": \"" + value + "\" is not one of the known kinds");
    };
    // Junctions come before paths so that both ends of a path can be looked up in m.junctions.
    for (Obj& o : root.list("junctions")) {
        JunctionLayout j;
        j.name = o.text("name", {}, true);
        check_node_name(j.name, o.at("name"), o.faults());
        j.style = o.text("style", "default");
        check_one_of(o, "style", j.style, PATH_STYLES);
        j.shape = o.text("shape", "crossroads");
        check_one_of(o, "shape", j.shape, SHAPES);
        j.position = o.point("position");
        j.quarter_turns = static_cast<int>(o.number("quarter_turns", 0));
        m.junctions.push_back(std::move(j));
    }
    for (Obj& o : root.list("paths")) {
        PathLayout p;
        p.name = o.text("name", {}, true);
        check_node_name(p.name, o.at("name"), o.faults());
        p.style = o.text("style", "default");
        check_one_of(o, "style", p.style, PATH_STYLES);
        p.curve = read_curve(o);
        // An end without a junction is allowed and stays empty. Where anchors are left out, a path
        // leaves its first junction at the South and enters its last at the North.
        p.start_junction = o.text("start_junction");
        p.start_anchor = o.text("start_anchor", "South");
        p.end_junction = o.text("end_junction");
        p.end_anchor = o.text("end_anchor", "North");
        // Both ends go through one check by pointer. The fault names the whole path and quotes the
        // junction, because the loop does not know which key it came from.
        for (const std::string* j : {&p.start_junction, &p.end_junction})
            if (!j->empty() && std::none_of(m.junctions.begin(), m.junctions.end(),
                                            [&](const JunctionLayout& k) { return k.name == *j; }))
                o.faults().add(o.where() + ": \"" + *j + "\" is no junction of this map");
        m.paths.push_back(std::move(p));
    }
    for (Obj& o : root.list("exits")) {
        Exit e;
        e.name = o.text("name", {}, true);
        check_node_name(e.name, o.at("name"), o.faults());
        e.to_map = o.text("to_map", {}, true);
        // The target becomes a map name like this map's own, so it is held to the same rules. Only
        // one map is at hand here, which leaves the name as all that can be checked.
        check_map_name(e.to_map, o.at("to_map"), o.faults());
        e.to_zone = o.text("to_zone");
        e.rect = o.rect("rect");
        e.auto_trigger = o.flag("auto_trigger", true);
        // The nested object carries the exit's place with it, so a fault inside the arrival is
        // reported under the exit it belongs to.
        e.arrival = read_arrival(Obj(o.get("arrival"), o.at("arrival"), o.faults()), {});
        m.exits.push_back(std::move(e));
    }
    for (Obj& o : root.list("dialogue_areas")) {
        DialogueAreaLayout d;
        d.name = o.text("name", {}, true);
        check_node_name(d.name, o.at("name"), o.faults());
        d.dialogue_id = o.text("dialogue_id", {}, true);
        d.title = o.text("title", {}, true);
        // An empty speaker is allowed, while the conversation and its title are required.
        d.speaker = o.text("speaker");
        d.rect = o.rect("rect");
        m.dialogue_areas.push_back(std::move(d));
    }
    for (Obj& o : root.list("spawn_points")) {
        SpawnPointLayout s;
        s.name = o.text("name", {}, true);
        check_node_name(s.name, o.at("name"), o.faults());
        s.position = o.point("position");
        s.facing = o.named("facing", FACINGS, 3);
        s.last_map_name = o.text("last_map_name");
        // The key in the file is "default", a reserved word in C++, hence the different field
        // name.
        s.is_default = o.flag("default", false);
        m.spawn_points.push_back(std::move(s));
    }
    for (Obj& o : root.list("encounters")) {
        EncounterSlot e;
        e.beat = o.text("beat", {}, true);
        // The beats come from the zone's layout; a beat has to be added there before a map can use
        // it.
        if (!zone.beats.count(e.beat))
            o.faults().add(o.at("beat") + ": \"" + e.beat + "\" is no beat of the zone");
        e.index = static_cast<int>(o.number("index", 0));
        // extended_encounter_id keeps eight bits of the index, so 256 would turn into 0 and
        // collide with the beat's first encounter.
        if (e.index < 0 || e.index > 255) o.faults().add(o.at("index") + ": expects 0 to 255");
        e.position = o.point("position");
        // Without positions the two sides stand 240 apart, the party to the left of the slot and
        // the foes to the right.
        e.party_position = o.point("party_position", eng::Vector2(-120, 0));
        e.foe_position = o.point("foe_position", eng::Vector2(120, 0));
        e.approach_radius = o.number("approach_radius", 0.0);
        // Zero passes, as it stands for the game's own default; only a negative radius is a fault.
        if (e.approach_radius < 0.0) o.faults().add(o.at("approach_radius") + ": expects a positive radius");
        m.encounters.push_back(std::move(e));
    }
    for (Obj& o : root.list("foe_spawners")) {
        FoeSpawnerLayout f;
        f.name = o.text("name", {}, true);
        check_node_name(f.name, o.at("name"), o.faults());
        f.position = o.point("position");
        // Foes face DOWN unless told otherwise, while arrivals, spawn points and characters face
        // RIGHT.
        f.facing = o.named("facing", FACINGS, 1);
        // The fallback has to lie outside the table: 0 is a real foe, so a missing one could not
        // be told from SPIKECLOPS.
        f.foe = o.named("foe", FOES, -1);
        if (f.foe < 0) o.faults().add(o.at("foe") + ": is missing");
        f.foe_name = o.text("foe_name", {}, true);
        f.level = static_cast<int>(o.number("level", 1));
        f.rank = o.named("rank", RANKS, 0);
        f.beat = o.text("beat");
        // A spawner may stand outside any encounter, so an empty beat is fine and only a name the
        // zone lacks is a fault.
        if (!f.beat.empty() && !zone.beats.count(f.beat))
            o.faults().add(o.at("beat") + ": \"" + f.beat + "\" is no beat of the zone");
        f.index = static_cast<int>(o.number("index", 0));
        m.foe_spawners.push_back(std::move(f));
    }
    for (Obj& o : root.list("npc_spawners")) {
        NpcSpawnerLayout n;
        n.name = o.text("name", {}, true);
        check_node_name(n.name, o.at("name"), o.faults());
        n.position = o.point("position");
        n.facing = o.named("facing", FACINGS, 3);
        // This name has a fallback, while a foe's name is required.
        n.npc_name = o.text("npc_name", "Npc");
        n.skeleton_scene = o.text("skeleton_scene", {}, true);
        n.tags = o.texts("tags");
        n.dialogue_id = o.text("dialogue_id");
        n.max_chats = static_cast<int>(o.number("max_chats", 1));
        // Distributions are read further down, so m.distributions is still empty at this point.
        n.wander = o.text("wander");
        m.npc_spawners.push_back(std::move(n));
    }
    for (Obj& o : root.list("bonfires")) {
        Bonfire b;
        b.name = o.text("name", {}, true);
        check_node_name(b.name, o.at("name"), o.faults());
        b.id = o.text("id", {}, true);
        b.position = o.point("position");
        // Without a spawn the party stands 80 below the bonfire, as y grows downward. The value is
        // an offset and not a place on the map.
        b.spawn = o.point("spawn", eng::Vector2(0, 80));
        b.facing = o.named("facing", FACINGS, 1);
        b.from_map_interceptor = o.text("from_map_interceptor");
        m.bonfires.push_back(std::move(b));
    }
    // Appends to the list it is given. With tagged false the tags key is not read and the marker's
    // tags stay empty.
    auto read_markers = [&](const std::string& key, bool tagged, std::vector<Marker>& out) {
        for (Obj& o : root.list(key)) {
            Marker k;
            k.name = o.text("name", {}, true);
            check_node_name(k.name, o.at("name"), o.faults());
            k.position = o.point("position");
            if (tagged) k.tags = o.texts("tags");
            out.push_back(std::move(k));
        }
    };
    for (Obj& o : root.list("task_props")) {
        TaskPropMarker t;
        t.name = o.text("name", {}, true);
        check_node_name(t.name, o.at("name"), o.faults());
        t.position = o.point("position");
        t.tags = o.texts("tags");
        // The name doubles as the task's identifier when none is given, so it has to be read
        // first: a prop "woodpile" gets the task "woodpile". Renaming such a prop changes its task
        // too.
        t.task_id = o.text("task_id", t.name);
        t.dialogue_id = o.text("dialogue_id");
        t.figure = o.text("figure");
        // The field stays unset when the key is missing, which keeps "no spot given" apart from an
        // offset of (0, 0).
        if (o.has("interact")) t.interact = o.point("interact");
        t.facing = o.named("facing", FACINGS, 3);
        t.priority = static_cast<int>(o.number("priority", 0));
        t.capacity = static_cast<int>(o.number("capacity", 1));
        t.post_cooldown = o.number("post_cooldown", 0.0);
        m.task_props.push_back(std::move(t));
    }
    for (Obj& o : root.list("fight_stations")) {
        FightStationMarker f;
        f.name = o.text("name", {}, true);
        check_node_name(f.name, o.at("name"), o.faults());
        f.position = o.point("position");
        f.spread = o.number("spread", 140.0);
        f.max_rotation_deg = o.number("max_rotation_deg", 0.0);
        f.max_offset_radius = o.number("max_offset_radius", 0.0);
        m.fight_stations.push_back(std::move(f));
    }
    for (Obj& o : root.list("signs")) {
        SignLayout g;
        g.name = o.text("name", {}, true);
        check_node_name(g.name, o.at("name"), o.faults());
        g.position = o.point("position");
        g.title = o.text("title", {}, true);
        g.description = o.text("description", {}, true);
        m.signs.push_back(std::move(g));
    }
    read_markers("hero_unlocks", false, m.hero_unlocks);
    // Spaces come before distributions, which may name the space they lie in.
    for (Obj& o : root.list("spaces")) {
        MapSpaceLayout s;
        s.name = o.text("name", {}, true);
        check_node_name(s.name, o.at("name"), o.faults());
        s.polygon = o.points("polygon", 3);
        m.spaces.push_back(std::move(s));
    }
    // These words match the kinds listed at Distribution::kind; a new kind has to be added here
    // before a layout may use it.
    static const std::vector<std::string> KINDS = {"grass", "trees", "grass_multimesh", "floor_decals",
                                                   "anchors"};
    for (Obj& o : root.list("distributions")) {
        Distribution d;
        d.name = o.text("name", {}, true);
        check_node_name(d.name, o.at("name"), o.faults());
        d.kind = o.text("kind", "anchors");
        if (std::find(KINDS.begin(), KINDS.end(), d.kind) == KINDS.end())
            o.faults().add(o.at("kind") + ": \"" + d.kind + "\" is no kind of distribution");
        d.polygon = o.points("polygon", 3);
        d.anchors = o.points("anchors", 0, false);
        // The rule runs one way: an anchor polygon may leave its anchors out, but any other kind
        // that lists them is a fault.
        if (d.kind != "anchors" && !d.anchors.empty())
            o.faults().add(o.at("anchors") + ": only an anchor polygon has anchors");
        // Each field serves as its own fallback, so the defaults stand in the struct alone:
        // without the key, density stays 1.0 and path_clearance stays 8.0.
        d.density = o.number("density", d.density);
        d.cluster_bias = o.number("cluster_bias", d.cluster_bias);
        d.path_clearance = o.number("path_clearance", d.path_clearance);
        d.edge_clearance = o.number("edge_clearance", d.edge_clearance);
        d.skin = o.text("skin");
        if (d.kind == "floor_decals" && d.skin.empty())
            o.faults().add(o.at("skin") + ": floor marks need a skin");
        d.fade = o.flag("fade", false);
        d.space = o.text("space");
        // An empty space means the distribution lies in none; a name must match a space read
        // above.
        if (!d.space.empty() && std::none_of(m.spaces.begin(), m.spaces.end(),
                                             [&](const MapSpaceLayout& s) { return s.name == d.space; }))
            o.faults().add(o.at("space") + ": \"" + d.space + "\" is no map space of this map");
        m.distributions.push_back(std::move(d));
    }
    // Gives an empty map when the key is missing, and also after the fault for a value that is not
    // an object.
    auto read_refs = [](Obj& o) {
        NodeRefs refs;
        if (!o.has("refs")) return refs;
        Variant v = o.get("refs");
        if (v.get_type() != Variant::DICTIONARY) {
            o.faults().add(o.at("refs") + ": expects an object");
            return refs;
        }
        for (const eng::KeyValue& kv : v.as_dictionary()) refs[kv.key.as_string()] = kv.value.as_string();
        return refs;
    };
    // Reads two levels, field name and then key: {"lines": {"greet": "Hall/Guard"}} becomes
    // tables["lines"]["greet"] = "Hall/Guard". A table without rows leaves no trace, because an
    // entry is made by its first row.
    auto read_tables = [](Obj& o) {
        std::map<std::string, std::map<std::string, std::string>> tables;
        if (!o.has("tables")) return tables;
        Variant v = o.get("tables");
        for (const eng::KeyValue& kv : v.as_dictionary())
            for (const eng::KeyValue& row : kv.value.as_dictionary())
                tables[kv.key.as_string()][row.key.as_string()] = row.value.as_string();
        return tables;
    };
    for (Obj& o : root.list("scripts")) {
        Script s;
        s.name = o.text("name", {}, true);
        check_node_name(s.name, o.at("name"), o.faults());
        s.type = o.text("type", {}, true);
        // A type is held to the characters of a node name, so one with a path or a dot in it is a
        // fault.
        check_node_name(s.type, o.at("type"), o.faults());
        s.refs = read_refs(o);
        s.tables = read_tables(o);
        m.scripts.push_back(std::move(s));
    }
    for (Obj& o : root.list("gates")) {
        GateLayout g;
        g.name = o.text("name", {}, true);
        check_node_name(g.name, o.at("name"), o.faults());
        g.id = o.text("id", {}, true);
        g.position = o.point("position");
        g.locked = o.flag("locked", false);
        g.nav_region = o.text("nav_region");
        m.gates.push_back(std::move(g));
    }
    for (Obj& o : root.list("areas")) {
        AreaLayout a;
        a.name = o.text("name", {}, true);
        check_node_name(a.name, o.at("name"), o.faults());
        a.rect = o.rect("rect");
        m.areas.push_back(std::move(a));
    }
    for (Obj& o : root.list("set_pieces")) {
        SetPiece p;
        p.name = o.text("name", {}, true);
        check_node_name(p.name, o.at("name"), o.faults());
        p.scene = o.text("scene");
        p.type = o.text("type");
        // The two sides are equal when both are missing or both are given, so exactly one of scene
        // and type passes.
        if (p.scene.empty() == p.type.empty()) o.faults().add(o.where() + ": needs a scene or a type");
        // Unset means a node that has no place, which differs from one placed at (0, 0).
        if (o.has("position")) p.position = o.point("position");
        p.refs = read_refs(o);
        // Flags and texts are kept in separate maps, one of booleans and one of strings, and each
        // stays empty without its key.
        if (o.has("flags")) {
            Variant v = o.get("flags");
            for (const eng::KeyValue& kv : v.as_dictionary())
                p.flags[kv.key.as_string()] = kv.value.as_bool();
        }
        if (o.has("texts")) {
            Variant v = o.get("texts");
            for (const eng::KeyValue& kv : v.as_dictionary())
                p.texts[kv.key.as_string()] = kv.value.as_string();
        }
        p.tables = read_tables(o);
        m.set_pieces.push_back(std::move(p));
    }
    return m;
}

// Checks the JSON alone and leaves its shape to the caller. The error is written only on failure,
// so a caller must test the result and not the text.
std::optional<Variant> parse(const std::string& text, std::string& error) {
    eng::JsonParseResult parsed = eng::parse_json(text);
    if (!parsed.ok) {
        error = parsed.error;
        return std::nullopt;
    }
    return parsed.value;
}

}  // namespace

// The pointer leads into a constant table and must not be freed. Null means an unknown style,
// which read_map reports as a fault; the walls of a layout that was read without faults therefore
// find their style here.
const WallStyle* find_wall_style(const std::string& name) {
    auto it = WALL_STYLES.find(name);
    return it == WALL_STYLES.end() ? nullptr : &it->second;
}

// The index fills the low eight bits and the beat the bits above: beat 3 with index 5 gives 768 +
// 5 = 773. Indices from 0 to 255 keep the encounters of one beat apart.
int extended_encounter_id(int beat, int index) { return (beat << 8) | (index & 255); }

std::optional<MapLayout> read_map_layout(const std::string& text, const std::string& file,
                                         const ZoneLayout& zone, std::string& error) {
    std::optional<Variant> value = parse(text, error);
    if (!value) return std::nullopt;
    Faults faults;
    MapLayout out;
    {
        // The inner block ends the life of root before the faults are looked at, so whatever is
        // recorded up to then still counts.
        Obj root(*value, "layout", faults);
        out = read_map(root, zone);
    }
    // One fault is enough to refuse the whole map; no partly read layout reaches the caller.
    if (!faults.first.empty()) {
        error = faults.first;
        return std::nullopt;
    }
    out.file = file;
    return out;
}

// Has no other layout to lean on, so it is the first step of reading a zone and its maps.
std::optional<ZoneLayout> read_zone_layout(const std::string& text, std::string& error) {
    std::optional<Variant> value = parse(text, error);
    if (!value) return std::nullopt;
    Faults faults;
    ZoneLayout z;
    {
        Obj root(*value, "zone", faults);
        z.zone = root.text("zone", {}, true);
        Variant beats = root.get("beats");
        if (beats.get_type() != Variant::DICTIONARY) faults.add("zone.beats: expects an object");
        // The beats are filled before the encounters below look them up; with the order turned
        // round, each encounter would be reported as having no beat.
        for (const eng::KeyValue& kv : beats.as_dictionary()) {
            // The fault does not stop the loop, so the beat is still stored and the encounters
            // that name it raise no second fault.
            if (kv.value.get_type() != Variant::INT) faults.add("zone.beats: expects whole numbers");
            z.beats[kv.key.as_string()] = static_cast<int>(kv.value.as_int());
        }
        for (Obj& o : root.list("encounters")) {
            std::string beat = o.text("beat", {}, true);
            if (!z.beats.count(beat)) faults.add(o.at("beat") + ": \"" + beat + "\" is no beat of the zone");
            // Encounters are kept as beat name and index, in the order of the file, and a repeated
            // pair stays in the list twice.
            z.encounters.emplace_back(beat, static_cast<int>(o.number("index", 0)));
        }
        z.arrivals_from_elsewhere = root.texts("arrivals_from_elsewhere");
    }
    if (!faults.first.empty()) {
        error = faults.first;
        return std::nullopt;
    }
    return z;
}

}  // namespace map_maker
