/*
 * Works out the ground units can walk on and turns a map layout's arrivals, exits, foes, people,
 * encounters and props into scene nodes. derive_walkable has to run before navigation, places,
 * encounters and markers, because they write the ground it stores or test positions against it;
 * with nothing stored, each tested position would be reported. navigation and places add their
 * nodes straight to the root, while encounters, encounter_loader and markers each return one node
 * for the caller to attach. A bad layout does not stop the work: the problem goes to the fault
 * list and building carries on.
 */
#include <algorithm>
#include <cmath>

#include "engine/geom/clip.h"
#include "tools/map_maker/map_scene_maker.h"

namespace map_maker {

namespace {

// Encounter areas reach at least this far round the middle of the two sides.
const double ENCOUNTER_AREA_RADIUS = 140.0;

// Each layer mask gets its own suffix, so the navigation nodes of two groups cannot share a name.
// The values are sums of bits: 6 is 2 + 4, foes and npcs together. A mask without a word falls
// back to its number, so 3 gives "MapNavigation3".
std::string layer_suffix(uint32_t layers) {
    switch (layers) {
        case 7: return "";
        case 1: return "Party";
        case 2: return "Foe";
        case 4: return "Npc";
        case 6: return "NonParty";
        default: return std::to_string(layers);
    }
}

}  // namespace

// Fills blocks_ and walkable_ by appending, without clearing them first, so a second call on the
// same Maker would store the ground twice.
void Maker::derive_walkable() {
    for (const Wall& w : map_.walls)
        for (Polygon& p : wall_block(w, *find_wall_style(w.style))) blocks_.push_back(std::move(p));
    // Masks are compared whole, not bit by bit: rooms for 7 and rooms for 1 form two groups,
    // although the party may walk in both.
    std::vector<uint32_t> order;
    for (const Room& r : map_.rooms)
        if (std::find(order.begin(), order.end(), r.layers) == order.end()) order.push_back(r.layers);
    std::vector<std::vector<Polygon>> floors;
    for (uint32_t layers : order) {
        std::vector<const Room*> rooms;
        std::vector<Polygon> floor;
        for (const Room& r : map_.rooms)
            if (r.layers == layers) {
                rooms.push_back(&r);
                floor.push_back(r.polygon);
            }
        walkable_.push_back({layers, walkable(rooms, blocks_)});
        // The union merges rooms of one group that overlap, so their common ground is not counted
        // twice below. It is built from the full room polygons, without the wall blocks, so two
        // groups that overlap only under a wall are still reported.
        floors.push_back(eng::geom::clip_union(floor));
    }
    // Ground of two layer groups never overlaps: a unit could not tell which rule holds there.
    for (size_t i = 0; i < floors.size(); ++i)
        for (size_t j = i + 1; j < floors.size(); ++j) {
            // The overlap is summed over each pair of polygons from the two groups. Up to one
            // square pixel is let through, so rooms that merely share an edge pass, while a strip
            // of 40 by 2 sums to 80 and is reported.
            double shared = 0;
            for (const Polygon& a : floors[i])
                for (const Polygon& b : floors[j])
                    for (const Polygon& c : eng::geom::clip_intersection(a, b))
                        shared += eng::geom::polygon_signed_area(c);
            if (shared > 1.0)
                fault("rooms for units " + std::to_string(order[i]) + " and " + std::to_string(order[j]) +
                      " overlap by " + std::to_string(static_cast<int>(shared)) + " square pixels");
        }
}

void Maker::navigation(SceneNode& root) {
    for (const Walkable& w : walkable_) {
        NavMesh mesh = nav_mesh(w.pieces);
        // Ground that cannot be filled is reported, but the node is still written from what the
        // mesh does hold.
        if (mesh.unfilled)
            fault(std::to_string(mesh.unfilled) + " piece(s) of walkable ground for units " +
                  std::to_string(w.layers) + " cannot be filled with navigation: their outlines touch");
        std::string name = "MapNavigation" + layer_suffix(w.layers);
        take_name(name);
        SceneNode nav = make_node(name, "MapNavigation");
        // Mask 7 is left unwritten, so a node without this property is the one for the group of
        // all three layers.
        if (w.layers != 7) nav.prop("navigation_layers", static_cast<int>(w.layers));
        nav.prop("vertices", Json::points(mesh.vertices));
        Json polys = Json::list();
        // Each polygon is a list of indices into the vertices written above, so both properties
        // must come from the same mesh, with the vertex order unchanged.
        for (const auto& p : mesh.polygons) {
            Json idx = Json::list();
            for (int32_t i : p) idx.add(static_cast<int>(i));
            polys.add(std::move(idx));
        }
        nav.prop("polygons", std::move(polys));
        nav_polygons_ += static_cast<int>(mesh.polygons.size());
        root.child(std::move(nav));
    }
}

// The nodes made here are direct children of the map, so their names go through take_name, which
// also catches a clash with a navigation node.
void Maker::places(SceneNode& root) {
    int defaults = 0;
    // Shared by the layout's own spawn points and those made for exits, so both get the same name
    // and ground checks.
    auto spawn_point = [&](const std::string& name, Vector2 at, int facing, const std::string& last_map,
                           bool is_default) {
        take_name(name);
        expect_walkable(at, "spawn point " + name);
        SceneNode s = make_node(name, "SpawnPoint");
        s.prop("position", at).prop("facing", facing);
        if (!last_map.empty()) s.prop("last_map_name", last_map);
        if (is_default) s.prop("set_as_default", true);
        root.child(std::move(s));
    };
    for (const SpawnPointLayout& s : map_.spawn_points) {
        defaults += s.is_default ? 1 : 0;
        // An arrival has to come from a map of this zone or from a listed outside place. A spawn
        // point without a last map skips the test.
        const auto& elsewhere = zone_.arrivals_from_elsewhere;
        if (!s.last_map_name.empty() && !maps_.count(s.last_map_name) &&
            std::find(elsewhere.begin(), elsewhere.end(), s.last_map_name) == elsewhere.end())
            fault("spawn point " + s.name + " waits for arrivals from " + s.last_map_name +
                  ", which is neither a map of the zone nor a place parties come from");
        spawn_point(s.name, s.position, s.facing, s.last_map_name, s.is_default);
    }
    // An exit also makes the spawn point for parties coming back through it, which is why its last
    // map is the exit's target. Without a name of its own, the arrival for "prison_overlook"
    // becomes "FromPrisonOverlook", so two exits to one map need at least one named arrival to
    // avoid a clash.
    for (const Exit& e : map_.exits) {
        std::string name = e.arrival.name.empty() ? "From" + camel(e.to_map) : e.arrival.name;
        spawn_point(name, e.arrival.position, e.arrival.facing, e.to_map, false);
    }
    if (map_.spawn_points.empty() && map_.exits.empty()) fault("the map has no spawn point");
    // Arrivals made from exits are never defaults and are not counted, so a map with exits alone
    // passes. Once the layout lists spawn points of its own, no default and two defaults are both
    // faults.
    if (defaults != 1 && !map_.spawn_points.empty())
        fault("the map needs exactly one default spawn point, not " + std::to_string(defaults));

    for (const Exit& e : map_.exits) {
        take_name(e.name);
        SceneNode x = make_node(e.name, "MapExitOnOffArea");
        // The shape child gets no position of its own, so the area sits at the rectangle's middle:
        // a rectangle at (100, 50) of size (40, 20) puts it at (120, 60).
        x.prop("position", e.rect.get_center()).prop("to_map", e.to_map);
        // An exit without a target zone stays within the current one and writes neither zone
        // property.
        if (!e.to_zone.empty()) {
            x.prop("should_change_zone", true);
            x.prop("new_zone", e.to_zone == "debug_zone" ? 0 : 1);
        }
        if (!e.auto_trigger) x.prop("auto_trigger", false);
        rect_shape(x, e.name, e.rect.size);
        root.child(std::move(x));
    }
    for (const DialogueAreaLayout& d : map_.dialogue_areas) {
        take_name(d.name);
        SceneNode area = make_node(d.name, "DialogueOnOffArea");
        area.prop("position", d.rect.get_center()).prop("dialogue_id", d.dialogue_id).prop("title", d.title);
        // The speaker is mapped to ".", the path of the area node itself.
        if (!d.speaker.empty()) area.prop("speech_paths", Json::object().set(d.speaker, "."));
        rect_shape(area, d.name, d.rect.size);
        root.child(std::move(area));
    }
    std::set<std::string> ids;
    for (const Bonfire& b : map_.bonfires) {
        take_name(b.name);
        // Ids are checked apart from node names, since two bonfires with different names could
        // still carry the same id.
        if (!ids.insert(b.id).second) fault("two bonfires have the id \"" + b.id + "\"");
        // The spawn is an offset from the bonfire, so the sum is tested but the bare offset is
        // written. A bonfire at (300, 200) with spawn (0, 40) is tested at (300, 240).
        expect_walkable(b.position + b.spawn, "bonfire " + b.name + "'s spawn point");
        // The packaged bonfire brings its fire, light, rest area and rest camera.
        SceneNode fire;
        // An instanced node is filled in by hand, because make_node sets a type and
        // SceneNode::to_json writes either the instance or the type.
        fire.name = b.name;
        fire.instance = "main/zone/map_nodes/bonfire/bonfire";
        fire.prop("position", b.position).prop("bonfire_id", b.id).prop("facing", b.facing);
        if (!b.from_map_interceptor.empty()) fire.prop("from_map_interceptor", b.from_map_interceptor);
        // The spawn point lies inside the packaged scene, so it is moved by an edit on its path
        // instead of by adding a child.
        fire.edits.emplace_back("BonfireSpawnPoint", Json::object().set("position", b.spawn));
        root.child(std::move(fire));
    }
    for (const Marker& m : map_.hero_unlocks) {
        take_name(m.name);
        expect_walkable(m.position, "hero unlock " + m.name);
        root.child(make_node(m.name, "UnlockHeroMapNode")).prop("position", m.position);
    }
    std::set<std::string> foe_names;
    for (const FoeSpawnerLayout& f : map_.foe_spawners) {
        take_name(f.name);
        if (!foe_names.insert(f.foe_name).second)
            fault("two foe spawners name the foe \"" + f.foe_name + "\"");
        SceneNode s = make_node(f.name, "FoeSpawner");
        s.prop("position", f.position)
            .prop("facing", f.facing)
            .prop("foe_id", f.foe)
            .prop("foe_name", f.foe_name);
        s.prop("level", f.level).prop("unit_rank", f.rank);
        // A foe with a beat joins an encounter, and the slot with the same beat and index must be
        // on this map. The id is worked out even after the fault, so the beat has to be among the
        // zone's beats in either case.
        if (!f.beat.empty()) {
            bool slot = false;
            for (const EncounterSlot& e : map_.encounters)
                slot = slot || (e.beat == f.beat && e.index == f.index);
            if (!slot) fault("foe spawner " + f.name + " joins an encounter the map does not place");
            s.prop("encounter_id", extended_encounter_id(zone_.beats.at(f.beat), f.index));
        }
        root.child(std::move(s));
    }
    for (const NpcSpawnerLayout& n : map_.npc_spawners) {
        take_name(n.name);
        SceneNode s = make_node(n.name, "NpcSpawner");
        s.prop("position", n.position).prop("npc_name", n.npc_name).prop("facing", n.facing);
        s.prop("skeleton_scene", n.skeleton_scene);
        if (!n.tags.empty()) s.prop("map_task_tags", Json::texts(n.tags));
        // Only a distribution of kind "anchors" will do; one with the right name but another kind
        // counts as missing. The path starts at the spawner, so ".." is the map root: a polygon
        // "yard" without a space gives "../Distributions/yard".
        if (!n.wander.empty()) {
            auto d = std::find_if(
                map_.distributions.begin(), map_.distributions.end(),
                [&](const Distribution& k) { return k.name == n.wander && k.kind == "anchors"; });
            if (d == map_.distributions.end())
                fault("npc spawner " + n.name + " wanders an anchor polygon the map lacks");
            else
                s.prop("wander_polygon",
                       node_ref("../" + (d->space.empty() ? std::string("Distributions") : d->space) + "/" +
                                n.wander));
        }
        if (!n.dialogue_id.empty()) s.prop("dialogue_id", n.dialogue_id);
        s.prop("max_chats", n.max_chats);
        root.child(std::move(s));
    }
}

// Slot names are not given to take_name, since the slots lie under "Encounters" and not directly
// under the map. The set of ids catches a beat and index placed twice.
SceneNode Maker::encounters() {
    SceneNode node = make_node("Encounters", "Node2D");
    std::set<int> seen;
    for (const EncounterSlot& e : map_.encounters) {
        if (!seen.insert(extended_encounter_id(zone_.beats.at(e.beat), e.index)).second)
            fault("encounter " + e.beat + " " + std::to_string(e.index) + " has two places");
        std::string name = e.beat + "_" + std::to_string(e.index);
        // Both sides' positions are offsets from the encounter, so they are added to it for the
        // ground check but written as they are, relative to the slot.
        expect_walkable(e.position, "encounter " + name);
        expect_walkable(e.position + e.party_position, "encounter " + name + "'s party position");
        expect_walkable(e.position + e.foe_position, "encounter " + name + "'s foe position");
        SceneNode slot = make_node(name, "EncounterMapNode");
        slot.prop("position", e.position).prop("enable_approach_pan", true);
        slot.child(make_node("PartyPosition", "BattlePosition"))
            .prop("position", e.party_position)
            .prop("team", 0);
        slot.child(make_node("FoePosition", "BattlePosition"))
            .prop("position", e.foe_position)
            .prop("team", 1);
        // The led hero who lingers between the two sides starts the battle.
        SceneNode& area = slot.child(make_node("EncounterArea", "EncounterOnOffArea"));
        area.prop("encounter_node", node_ref(".."));
        // Half the distance between the sides, but no less than the minimum: sides 400 apart give
        // 200, sides 200 apart give 140 instead of 100. The circle lies round the encounter's own
        // position, as neither the area nor its shape is moved.
        const double reach =
            std::max((e.foe_position - e.party_position).length() * 0.5, ENCOUNTER_AREA_RADIUS);
        // A radius of zero or less means no approach lean, and the property is left out. A radius
        // equal to the reach is also a fault: with a reach of 140, 140 is reported and 141 passes.
        if (e.approach_radius > 0.0) {
            // A lean that began inside the trigger would come only as the fight starts.
            if (e.approach_radius <= reach)
                fault("encounter " + name + "'s approach radius " + std::to_string(e.approach_radius) +
                      " does not reach past its trigger (" + std::to_string(reach) + ")");
            slot.prop("approach_radius", e.approach_radius);
        }
        Json shape = Json::object();
        shape.set("type", "CircleShape2D").set("properties", Json::object().set("radius", reach));
        // resources_ is one table for the whole map and set replaces an entry with the same key,
        // so this id must differ from those of the rectangle shapes.
        resources_.set(name + "AreaShape", std::move(shape));
        area.child(make_node("Shape", "CollisionShape2D")).prop("shape", res(name + "AreaShape"));
        node.child(std::move(slot));
    }
    return node;
}

// The paths repeat the names encounters() gives its nodes, so a change to either must be made in
// both. They start with "..", so the loader has to be a sibling of "Encounters".
SceneNode Maker::encounter_loader() {
    // The prison's loader numbers each difficulty's encounters by their place in its list.
    SceneNode loader = make_node("ActMapLoader", "ImperiumPrisonLoader");
    const std::pair<const char*, const char*> lists[] = {
        {"DIFF_1", "d_1_encounters"}, {"DIFF_2", "d_2_encounters"}, {"DIFF_3", "d_3_encounters"}};
    for (const auto& [beat, field] : lists) {
        // The list is as long as the highest index plus one, not the number of encounters. Indices
        // 0 and 2 of DIFF_1 give three entries: "../Encounters/DIFF_1_0", "" and
        // "../Encounters/DIFF_1_2". Closing the gap would renumber the later ones.
        int count = 0;
        for (const EncounterSlot& e : map_.encounters)
            if (e.beat == beat) count = std::max(count, e.index + 1);
        if (count == 0) continue;
        // Paths from the loader, "" where the beat has no encounter of that number on this map.
        std::vector<std::string> paths(static_cast<size_t>(count));
        for (const EncounterSlot& e : map_.encounters)
            if (e.beat == beat)
                paths[static_cast<size_t>(e.index)] =
                    "../Encounters/" + e.beat + "_" + std::to_string(e.index);
        loader.prop(field, Json::texts(paths));
    }
    return loader;
}

namespace {

// A task prop's figure, looping its "idle".
SceneNode prop_look(const std::string& figure) {
    // The figure is a path below data/figures without its ending: "props/sparring_ring" becomes
    // "data/figures/props/sparring_ring.figure.json".
    SceneNode look = make_node("Look", "SkeletalSprite");
    look.prop("figure", "data/figures/" + figure + ".figure.json");
    look.child(make_node("Idle", "MarrowSubPlay")).prop("animation_name", "idle");
    return look;
}

}  // namespace

SceneNode Maker::markers() {
    // The "Props" node is returned even when the map has none, while its two groups are made only
    // if they would hold something.
    SceneNode node = make_node("Props", "Node2D");
    if (!map_.task_props.empty() || !map_.fight_stations.empty()) {
        SceneNode& props = node.child(make_node("TaskProps", "Node2D"));
        for (const TaskPropMarker& m : map_.task_props) {
            expect_walkable(m.position, "task prop " + m.name);
            SceneNode p = make_node(m.name, "TaskProp");
            p.prop("position", m.position)
                .prop("task_id", m.task_id)
                .prop("task_tags", Json::texts(m.tags))
                .prop("facing", m.facing);
            // Priority 0, capacity 1 and no cooldown are left unwritten, so a prop with plain
            // values stays short in the scene.
            if (m.priority != 0) p.prop("priority", m.priority);
            if (m.capacity != 1) p.prop("capacity", m.capacity);
            if (m.post_cooldown > 0.0) p.prop("post_cooldown", m.post_cooldown);
            if (!m.dialogue_id.empty()) p.prop("dialogue_id", m.dialogue_id);
            if (!m.figure.empty()) p.child(prop_look(m.figure));
            // The interact point is an offset from the prop, where its worker stands. It needs
            // walkable ground as well as the prop itself, and the reference names the child made
            // here.
            if (m.interact) {
                expect_walkable(m.position + *m.interact, "task prop " + m.name + "'s worker");
                p.child(make_node("InteractPoint", "Node2D")).prop("position", *m.interact);
                p.prop("interact_point", node_ref("InteractPoint"));
            }
            props.child(std::move(p));
        }
        for (const FightStationMarker& f : map_.fight_stations) {
            // The spread is the full distance between the fighters: 120 puts them 60 to each side.
            // Those two spots are tested for walkable ground, not the middle of the station.
            const Vector2 half(f.spread / 2.0, 0.0);
            expect_walkable(f.position - half, "fight station " + f.name);
            expect_walkable(f.position + half, "fight station " + f.name);
            SceneNode station = make_node(f.name, "FightStation");
            station.prop("position", f.position)
                .prop("max_rotation_deg", f.max_rotation_deg)
                .prop("max_offset_radius", f.max_offset_radius);
            station.child(prop_look("props/sparring_ring"));
            // The fighters face each other across the station.
            station.child(make_node("LeftProp", "TaskProp"))
                .prop("position", Vector2(-half.x, 0.0))
                .prop("task_id", f.name + "Left")
                .prop("facing", 3);
            station.child(make_node("RightProp", "TaskProp"))
                .prop("position", half)
                .prop("task_id", f.name + "Right")
                .prop("facing", 2);
            props.child(std::move(station));
        }
    }
    if (!map_.signs.empty()) {
        SceneNode& signs = node.child(make_node("Signs", "Node2D"));
        for (const SignLayout& m : map_.signs) {
            // The packaged sign brings its figure and the area the led hero reads it from.
            SceneNode s;
            // Like the bonfire, a sign is an instance and so gets no type. Its position is not
            // checked for walkable ground.
            s.name = m.name;
            s.instance = "main/zone/map_nodes/info_sign/info_sign";
            s.groups = {"sign"};
            s.prop("position", m.position).prop("title", m.title).prop("description", m.description);
            signs.child(std::move(s));
        }
    }
    return node;
}

}  // namespace map_maker
