#include "tools/map_maker/map_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/geom/clip.h"
#include "tools/map_maker/geometry.h"
#include "tools/map_maker/scene_json.h"

namespace map_maker {

namespace {

using eng::Vector2;

const char* const MAP_BASE = "main/zone/map/map";
const char* const GROUND_FOLDER = "assets/zones/ground/";
// Encounter areas reach at least this far round the middle of the two sides.
const double ENCOUNTER_AREA_RADIUS = 140.0;
// The default wall look's cap thickness, the archway art's width and the junction sprites' size.
constexpr double WALL_CAP_HEIGHT = 24.0;
constexpr double ARCHWAY_WIDTH = 96.0;
constexpr double JUNCTION_SIZE = 128.0;

// The point of a line at x, or its nearer end when it does not reach x.
Vector2 sample_line_at_x(const Points& line, double x) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 a = line[i], b = line[i + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        if (std::abs(b.x - a.x) < 0.001) return a;
        return a + (b - a) * ((x - a.x) / (b.x - a.x));
    }
    if (line.empty()) return {};
    return std::abs(line.back().x - x) < std::abs(line.front().x - x) ? line.back() : line.front();
}

// Dictionary fields of a placed node, each a table of texts.
void set_tables(SceneNode& node, const std::map<std::string, std::map<std::string, std::string>>& tables) {
    for (const auto& [field, rows] : tables) {
        Json table = Json::object();
        for (const auto& [key, text] : rows) table.set(key, text);
        node.prop(field, std::move(table));
    }
}

// The distribution kind whose scattering made anchor points.
constexpr int DistributionAnchors = 4;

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

// "prison_overlook" -> "PrisonOverlook".
std::string camel(const std::string& words) {
    std::string out;
    bool up = true;
    for (char c : words) {
        if (c == '_') {
            up = true;
            continue;
        }
        out += up && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        up = false;
    }
    return out;
}

// The map's walkable ground per group of unit layers, in the order the rooms first name them.
struct Walkable {
    uint32_t layers;
    std::vector<Piece> pieces;
};

class Maker {
public:
    Maker(const ZoneLayout& zone, const std::set<std::string>& maps, const MapLayout& map,
          std::vector<std::string>& faults)
        : zone_(zone), maps_(maps), map_(map), faults_(faults) {}

    bool build(MadeMap& made);

private:
    void fault(const std::string& what) { faults_.push_back(map_.file + ": " + what); }
    void derive_walkable();
    bool walkable_for_party(Vector2 p) const {
        for (const Walkable& w : walkable_)
            if ((w.layers & 1u) && on_pieces(p, w.pieces)) return true;
        return false;
    }
    void expect_walkable(Vector2 p, const std::string& what) {
        if (!walkable_for_party(p))
            fault(what + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                  ") stands where the party cannot walk");
    }
    void take_name(const std::string& name) {
        if (!names_.insert(name).second) fault("two nodes under the map are named \"" + name + "\"");
    }
    std::string texture(const std::string& id, const std::string& path) {
        Json entry = Json::object();
        entry.set("type", "Texture").set("path", path);
        resources_.set(id, std::move(entry));
        return id;
    }

    // Puts the instance of a generator's baked scene under `layer` and names it in `field` of the
    // generator, as the map baker leaves them: the file lies in `kind` beside the map scene, named
    // after the generator's node path.
    void baked(SceneNode& generator, const std::string& node_path, const std::string& kind,
               const std::string& field, SceneNode& layer, const std::string& instance_name);
    SceneNode ground();
    SceneNode walls();
    void spaces(SceneNode& root);
    SceneNode distribution(const Distribution& d, const std::string& parent_path);
    SceneNode paths();
    std::string curve(const std::string& id, Points points, Points in, Points out);
    std::string curve(const std::string& id, const CurveLayout& c);
    void navigation(SceneNode& root);
    void places(SceneNode& root);
    SceneNode encounters();
    SceneNode encounter_loader();
    SceneNode markers();

    const ZoneLayout& zone_;
    const std::set<std::string>& maps_;
    const MapLayout& map_;
    std::vector<std::string>& faults_;
    std::vector<Polygon> blocks_;
    std::vector<Walkable> walkable_;
    std::set<std::string> names_;
    Json resources_ = Json::object();
    int nav_polygons_ = 0;
};

void Maker::derive_walkable() {
    for (const Wall& w : map_.walls)
        for (Polygon& p : wall_block(w, *find_wall_style(w.style))) blocks_.push_back(std::move(p));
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
        floors.push_back(eng::geom::clip_union(floor));
    }
    // Ground of two layer groups never overlaps: a unit could not tell which rule holds there.
    for (size_t i = 0; i < floors.size(); ++i)
        for (size_t j = i + 1; j < floors.size(); ++j) {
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

SceneNode Maker::ground() {
    SceneNode node = make_node("Ground", "Node2D");
    node.prop("z_index", -100);
    std::vector<std::string> looks;
    for (const Room& r : map_.rooms)
        if (std::find(looks.begin(), looks.end(), r.ground) == looks.end()) looks.push_back(r.ground);
    for (const std::string& look : looks) {
        std::vector<Polygon> floor;
        for (const Room& r : map_.rooms)
            if (r.ground == look) floor.push_back(r.polygon);
        std::string tex = texture("ground_" + look, GROUND_FOLDER + look + ".png");
        int n = 0;
        for (const Piece& piece : to_pieces(eng::geom::clip_union(floor))) {
            Points pts = piece.outer;
            std::vector<std::vector<int32_t>> outlines;
            auto outline = [&](const Polygon& ring) {
                std::vector<int32_t> idx;
                for (size_t i = 0; i < ring.size(); ++i)
                    idx.push_back(static_cast<int32_t>(pts.size() - ring.size() + i));
                outlines.push_back(std::move(idx));
            };
            outline(piece.outer);
            for (const Polygon& h : piece.holes) {
                pts.insert(pts.end(), h.begin(), h.end());
                outline(h);
            }
            SceneNode poly = make_node(camel(look) + std::to_string(++n), "Polygon2D");
            poly.prop("polygon", Json::points(pts));
            if (outlines.size() > 1) {
                Json list = Json::list();
                for (const auto& o : outlines) {
                    Json idx = Json::list();
                    for (int32_t i : o) idx.add(static_cast<int>(i));
                    list.add(std::move(idx));
                }
                poly.prop("outlines", std::move(list));
            }
            poly.prop("texture", res(tex)).prop("texture_repeat", true);
            node.child(std::move(poly));
        }
    }
    return node;
}

std::string Maker::curve(const std::string& id, Points points, Points in, Points out) {
    Json props = Json::object();
    props.set("points", Json::points(points))
        .set("in_handles", Json::points(in))
        .set("out_handles", Json::points(out));
    resources_.set(id, Json::object().set("type", "Curve2D").set("properties", std::move(props)));
    return id;
}

std::string Maker::curve(const std::string& id, const CurveLayout& c) {
    Points in, out;
    for (size_t i = 0; i < c.points.size(); ++i) {
        in.push_back(i < c.handles.size() ? c.handles[i].first : Vector2());
        out.push_back(i < c.handles.size() ? c.handles[i].second : Vector2());
    }
    return curve(id, c.points, in, out);
}

void Maker::baked(SceneNode& generator, const std::string& node_path, const std::string& kind,
                  const std::string& field, SceneNode& layer, const std::string& instance_name) {
    std::string file = node_path;
    std::replace(file.begin(), file.end(), '/', '_');
    const std::string path = "main/zone/zones/" + zone_.zone + "/" + map_.map + "/" + kind + "/" + file;
    const std::string id = file + "_" + kind;
    resources_.set(id, Json::object().set("type", "PackedScene").set("path", path));
    generator.prop(field, res(id));
    SceneNode instance;
    instance.name = instance_name;
    instance.instance = path;
    layer.child(std::move(instance));
}

SceneNode Maker::walls() {
    SceneNode node = make_node("Walls", "Node2D");
    // Where a wall runs straight up and down the screen it shows only its top: a vertical wall.
    for (const Wall& w : map_.walls) {
        Points points = w.points;
        if (w.closed) points.push_back(w.points.front());
        int n = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const bool bent =
                i < w.handles.size() && (w.handles[i].second != Vector2() ||
                                         w.handles[(i + 1) % w.handles.size()].first != Vector2());
            if (bent || std::abs(points[i + 1].x - points[i].x) >= 1.0) continue;
            const double top = std::min(points[i].y, points[i + 1].y);
            const double length = std::abs(points[i + 1].y - points[i].y);
            SceneNode& v = node.child(make_node(w.name + "Side" + std::to_string(++n), "VerticalWall"));
            v.prop("z_index", 1)
                .prop("position", Vector2(points[i].x - WALL_CAP_HEIGHT, top - WALL_CAP_HEIGHT));
            v.prop("height", length + WALL_CAP_HEIGHT);
            v.child(make_node("Backing", "Polygon2D"));
            v.child(make_node("LeftCap", "Polygon2D"));
            v.child(make_node("RightCap", "Polygon2D"));
        }
    }
    for (const Wall& w : map_.walls) {
        SceneNode wall = make_node(w.name, "WallSegment");
        wall.groups = {"wall_" + w.style};
        Points in, out;
        for (size_t i = 0; i < w.points.size(); ++i) {
            in.push_back(i < w.handles.size() ? w.handles[i].first : Vector2());
            out.push_back(i < w.handles.size() ? w.handles[i].second : Vector2());
        }
        Points points = w.points;
        if (w.closed) {
            points.push_back(w.points.front());
            in.push_back(in.front());
            out.push_back(Vector2());
        }
        wall.child(make_node("Curve", "Path2D")).prop("curve", res(curve(w.name + "Curve", points, in, out)));
        // The cap draws over the units that walk behind the wall; backing and face under them. The
        // backings draw first so that every face, and every cap, joins one batch.
        wall.child(make_node("WallBacking", "Polygon2D")).prop("z_index", -1);
        SceneNode& face_layer =
            wall.child(make_node("WallFace", "Polygon2D")).child(make_node("DecalLayer", "Node2D"));
        baked(wall, "Walls/" + w.name, "wall_decals", "decal_scene", face_layer, "Decals");
        wall.child(make_node("WallCap", "Polygon2D")).prop("z_index", 1);
        if (w.solid) {
            // A building's roof, level with the wall tops.
            SceneNode& roof = wall.child(make_node("Roof", "Polygon2D"));
            Points line = wall_points(w);
            for (Vector2& p : line) p.y -= WALL_CAP_HEIGHT;
            roof.prop("z_index", 1)
                .prop("polygon", Json::points(line))
                .prop("color", Json::list().add(0.24).add(0.25).add(0.28).add(1.0));
        }
        Json holes = Json::list();
        for (const ArchwayLayout& a : map_.archways)
            if (a.wall == w.name) holes.add(node_ref("../" + a.name));
        if (!holes.empty()) wall.prop("holes", std::move(holes));
        node.child(std::move(wall));
    }
    for (const ArchwayLayout& a : map_.archways) {
        const Wall& w = *std::find_if(map_.walls.begin(), map_.walls.end(),
                                      [&](const Wall& k) { return k.name == a.wall; });
        // Aligned as the doorway's own action would: on the wall's line, sloped with it.
        const Points line = wall_points(w);
        const Vector2 left = sample_line_at_x(line, a.x), right = sample_line_at_x(line, a.x + ARCHWAY_WIDTH);
        const double slope =
            std::abs(right.x - left.x) < 0.001 ? 0.0 : (right.y - left.y) / (right.x - left.x);
        take_name(a.name);
        SceneNode arch = make_node(a.name, "Archway");
        arch.prop("position", Vector2(a.x, left.y))
            .prop("wall_slope", slope)
            .prop("wall_segment", node_ref("../" + w.name));
        arch.child(make_node("Behind", "Node2D"));
        arch.child(make_node("ArchwayBacking", "Polygon2D")).prop("z_index", -1);
        arch.child(make_node("ArchwayFace", "Polygon2D"));
        arch.child(make_node("ArchwayCap", "Polygon2D")).prop("z_index", 1);
        arch.child(make_node("LeftAnchor", "Node2D"));
        arch.child(make_node("RightAnchor", "Node2D"))
            .prop("position", Vector2(ARCHWAY_WIDTH, slope * ARCHWAY_WIDTH));
        arch.child(make_node("InFrontRotated", "Node2D"));
        node.child(std::move(arch));
    }
    for (const CliffLayout& c : map_.cliffs) {
        SceneNode cliff = make_node(c.name, "CliffSegment");
        cliff.child(make_node("Curve", "Path2D")).prop("curve", res(curve(c.name + "Curve", c.curve)));
        cliff.child(make_node("Face", "Polygon2D"));
        baked(cliff, "Walls/" + c.name, "cliff_decals", "decal_scene",
              cliff.child(make_node("DecalLayer", "Node2D")), "Decals");
        node.child(std::move(cliff));
    }
    return node;
}

SceneNode Maker::paths() {
    // Above the ground, under everything that stands on it.
    SceneNode node = make_node("Paths", "Node2D");
    node.prop("z_index", -90);
    auto style_index = [](const std::string& style) { return style == "imperium" ? 1 : 0; };
    for (const JunctionLayout& j : map_.junctions) {
        static const std::vector<std::string> SHAPES = {"crossroads", "t", "l", "dead_end"};
        SceneNode junction = make_node(j.name, "PathJunction");
        junction.prop("position", j.position).prop("rotation", j.quarter_turns * M_PI / 2);
        junction.prop("style", style_index(j.style));
        junction.prop("shape",
                      static_cast<int>(std::find(SHAPES.begin(), SHAPES.end(), j.shape) - SHAPES.begin()));
        junction.child(make_node("Sprite", "Sprite2D"));
        const double r = JUNCTION_SIZE / 2;
        for (auto [name, at] : {std::pair{"North", Vector2(0, -r)}, std::pair{"South", Vector2(0, r)},
                                std::pair{"East", Vector2(r, 0)}, std::pair{"West", Vector2(-r, 0)}})
            junction.child(make_node(name, "Node2D")).prop("position", at);
        node.child(std::move(junction));
    }
    for (const PathLayout& p : map_.paths) {
        SceneNode path = make_node(p.name, "PathSegment");
        path.prop("style", style_index(p.style));
        if (!p.start_junction.empty())
            path.prop("start_junction", node_ref("../" + p.start_junction))
                .prop("start_anchor", p.start_anchor);
        if (!p.end_junction.empty())
            path.prop("end_junction", node_ref("../" + p.end_junction)).prop("end_anchor", p.end_anchor);
        path.child(make_node("Curve", "Path2D")).prop("curve", res(curve(p.name + "Curve", p.curve)));
        path.child(make_node("Line2D", "Line2D"));
        baked(path, "Paths/" + p.name, "decals", "decal_scene", path.child(make_node("DecalLayer", "Node2D")),
              "Decals");
        node.child(std::move(path));
    }
    return node;
}

void Maker::navigation(SceneNode& root) {
    for (const Walkable& w : walkable_) {
        NavMesh mesh = nav_mesh(w.pieces);
        if (mesh.unfilled)
            fault(std::to_string(mesh.unfilled) + " piece(s) of walkable ground for units " +
                  std::to_string(w.layers) + " cannot be filled with navigation: their outlines touch");
        std::string name = "MapNavigation" + layer_suffix(w.layers);
        take_name(name);
        SceneNode nav = make_node(name, "MapNavigation");
        if (w.layers != 7) nav.prop("navigation_layers", static_cast<int>(w.layers));
        nav.prop("vertices", Json::points(mesh.vertices));
        Json polys = Json::list();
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

void Maker::places(SceneNode& root) {
    int defaults = 0;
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
        const auto& elsewhere = zone_.arrivals_from_elsewhere;
        if (!s.last_map_name.empty() && !maps_.count(s.last_map_name) &&
            std::find(elsewhere.begin(), elsewhere.end(), s.last_map_name) == elsewhere.end())
            fault("spawn point " + s.name + " waits for arrivals from " + s.last_map_name +
                  ", which is neither a map of the zone nor a place parties come from");
        spawn_point(s.name, s.position, s.facing, s.last_map_name, s.is_default);
    }
    for (const Exit& e : map_.exits) {
        std::string name = e.arrival.name.empty() ? "From" + camel(e.to_map) : e.arrival.name;
        spawn_point(name, e.arrival.position, e.arrival.facing, e.to_map, false);
    }
    if (map_.spawn_points.empty() && map_.exits.empty()) fault("the map has no spawn point");
    if (defaults != 1 && !map_.spawn_points.empty())
        fault("the map needs exactly one default spawn point, not " + std::to_string(defaults));

    for (const Exit& e : map_.exits) {
        take_name(e.name);
        SceneNode x = make_node(e.name, "MapExitOnOffArea");
        x.prop("position", e.rect.get_center()).prop("to_map", e.to_map);
        if (!e.to_zone.empty()) {
            x.prop("should_change_zone", true);
            x.prop("new_zone", e.to_zone == "debug_zone" ? 0 : 1);
        }
        if (!e.auto_trigger) x.prop("auto_trigger", false);
        Json shape = Json::object();
        shape.set("type", "RectangleShape2D").set("properties", Json::object().set("size", e.rect.size));
        resources_.set(e.name + "Shape", std::move(shape));
        x.child(make_node("Shape", "CollisionShape2D")).prop("shape", res(e.name + "Shape"));
        root.child(std::move(x));
    }
    for (const DialogueAreaLayout& d : map_.dialogue_areas) {
        take_name(d.name);
        SceneNode area = make_node(d.name, "DialogueOnOffArea");
        area.prop("position", d.rect.get_center()).prop("dialogue_id", d.dialogue_id).prop("title", d.title);
        if (!d.speaker.empty()) area.prop("speech_paths", Json::object().set(d.speaker, "."));
        Json shape = Json::object();
        shape.set("type", "RectangleShape2D").set("properties", Json::object().set("size", d.rect.size));
        resources_.set(d.name + "Shape", std::move(shape));
        area.child(make_node("Shape", "CollisionShape2D")).prop("shape", res(d.name + "Shape"));
        root.child(std::move(area));
    }
    std::set<std::string> ids;
    for (const Bonfire& b : map_.bonfires) {
        take_name(b.name);
        if (!ids.insert(b.id).second) fault("two bonfires have the id \"" + b.id + "\"");
        expect_walkable(b.position + b.spawn, "bonfire " + b.name + "'s spawn point");
        // The packaged bonfire brings its fire, light, rest area and rest camera.
        SceneNode fire;
        fire.name = b.name;
        fire.instance = "main/zone/map_nodes/bonfire/bonfire";
        fire.prop("position", b.position).prop("bonfire_id", b.id).prop("facing", b.facing);
        if (!b.from_map_interceptor.empty()) fire.prop("from_map_interceptor", b.from_map_interceptor);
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

SceneNode Maker::encounters() {
    SceneNode node = make_node("Encounters", "Node2D");
    std::set<int> seen;
    for (const EncounterSlot& e : map_.encounters) {
        if (!seen.insert(extended_encounter_id(zone_.beats.at(e.beat), e.index)).second)
            fault("encounter " + e.beat + " " + std::to_string(e.index) + " has two places");
        std::string name = e.beat + "_" + std::to_string(e.index);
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
        const double reach =
            std::max((e.foe_position - e.party_position).length() * 0.5, ENCOUNTER_AREA_RADIUS);
        if (e.approach_radius > 0.0) {
            // A lean that began inside the trigger would come only as the fight starts.
            if (e.approach_radius <= reach)
                fault("encounter " + name + "'s approach radius " + std::to_string(e.approach_radius) +
                      " does not reach past its trigger (" + std::to_string(reach) + ")");
            slot.prop("approach_radius", e.approach_radius);
        }
        Json shape = Json::object();
        shape.set("type", "CircleShape2D").set("properties", Json::object().set("radius", reach));
        resources_.set(name + "AreaShape", std::move(shape));
        area.child(make_node("Shape", "CollisionShape2D")).prop("shape", res(name + "AreaShape"));
        node.child(std::move(slot));
    }
    return node;
}

SceneNode Maker::encounter_loader() {
    // The prison's loader numbers each difficulty's encounters by their place in its list.
    SceneNode loader = make_node("ActMapLoader", "ImperiumPrisonLoader");
    const std::pair<const char*, const char*> lists[] = {
        {"DIFF_1", "d_1_encounters"}, {"DIFF_2", "d_2_encounters"}, {"DIFF_3", "d_3_encounters"}};
    for (const auto& [beat, field] : lists) {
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
    SceneNode look = make_node("Look", "SkeletalSprite");
    look.prop("figure", "data/figures/" + figure + ".figure.json");
    look.child(make_node("Idle", "MarrowSubPlay")).prop("animation_name", "idle");
    return look;
}

}  // namespace

SceneNode Maker::markers() {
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
            if (m.priority != 0) p.prop("priority", m.priority);
            if (m.capacity != 1) p.prop("capacity", m.capacity);
            if (m.post_cooldown > 0.0) p.prop("post_cooldown", m.post_cooldown);
            if (!m.dialogue_id.empty()) p.prop("dialogue_id", m.dialogue_id);
            if (!m.figure.empty()) p.child(prop_look(m.figure));
            if (m.interact) {
                expect_walkable(m.position + *m.interact, "task prop " + m.name + "'s worker");
                p.child(make_node("InteractPoint", "Node2D")).prop("position", *m.interact);
                p.prop("interact_point", node_ref("InteractPoint"));
            }
            props.child(std::move(p));
        }
        for (const FightStationMarker& f : map_.fight_stations) {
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
            s.name = m.name;
            s.instance = "main/zone/map_nodes/info_sign/info_sign";
            s.groups = {"sign"};
            s.prop("position", m.position).prop("title", m.title).prop("description", m.description);
            signs.child(std::move(s));
        }
    }
    return node;
}

void Maker::spaces(SceneNode& root) {
    for (const MapSpaceLayout& m : map_.spaces) {
        take_name(m.name);
        SceneNode space = make_node(m.name, "MapSpace");
        // The units (layer 1) and the guide arrow (layer 5) that walk into it report themselves.
        SceneNode& area = space.child(make_node("Area", "Area2D"));
        area.prop("collision_layer", 0).prop("collision_mask", 17).prop("input_pickable", false);
        area.child(make_node("Outline", "CollisionPolygon2D")).prop("polygon", Json::points(m.polygon));
        for (const Distribution& d : map_.distributions)
            if (d.space == m.name) space.child(distribution(d, m.name));
        root.child(std::move(space));
    }
}

SceneNode Maker::distribution(const Distribution& d, const std::string& parent_path) {
    static const std::vector<std::string> KINDS = {"grass", "trees", "grass_multimesh", "floor_decals",
                                                   "anchors"};
    const int kind = static_cast<int>(std::find(KINDS.begin(), KINDS.end(), d.kind) - KINDS.begin());
    SceneNode poly = make_node(d.name, "DistPolygon");
    poly.prop("polygon", Json::points(d.polygon));
    if (kind == DistributionAnchors) {
        // Already scattered: its anchors are the spawn places.
        Json refs = Json::list();
        int n = 0;
        for (Vector2 a : d.anchors) {
            if (!eng::geom::point_in_polygon(a, d.polygon))
                fault("distribution polygon " + d.name + " has an anchor outside it");
            expect_walkable(a, "distribution polygon " + d.name + "'s anchor");
            const std::string anchor = "Anchor" + std::to_string(++n);
            poly.child(make_node(anchor, "Node2D")).prop("position", a);
            refs.add(node_ref(anchor));
        }
        poly.prop("distribution_type", kind)
            .prop("target_count", static_cast<int>(d.anchors.size()))
            .prop("anchor_points", std::move(refs))
            .prop("did_calculate", true);
        return poly;
    }
    poly.prop("distribution_type", kind);
    if (d.density != 1.0) poly.prop("density", d.density);
    if (d.cluster_bias != 0.0) poly.prop("cluster_bias", d.cluster_bias);
    if (d.path_clearance != 8.0) poly.prop("path_clearance", d.path_clearance);
    if (d.edge_clearance != 0.0) poly.prop("edge_clearance", d.edge_clearance);
    if (!d.skin.empty()) {
        resources_.set(d.name + "Skin", Json::object().set("type", "FloorDecalSkin").set("path", d.skin));
        poly.prop("floor_decal_skin", res(d.name + "Skin"));
    }
    if (d.fade) poly.prop("should_add_modulator", true);
    poly.prop("did_calculate", true);
    baked(poly, parent_path + "/" + d.name, "props", "prop_scene", poly, "Props");
    return poly;
}

bool Maker::build(MadeMap& made) {
    const size_t faults_before = faults_.size();
    derive_walkable();
    SceneNode root;
    root.name = "Map";
    root.instance = MAP_BASE;
    std::vector<std::string> exit_maps;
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
    bool any_loose = false;
    for (const Distribution& d : map_.distributions) any_loose = any_loose || d.space.empty();
    if (any_loose) {
        SceneNode& dist = root.child(make_node("Distributions", "Node2D"));
        // Floor marks and loose grass lie on the ground: over the paths, under walls and units.
        dist.prop("z_index", -80);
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
        if (!g.nav_region.empty()) gate.prop("nav_region", node_ref("../" + g.nav_region));
        root.child(std::move(gate));
    }
    for (const AreaLayout& a : map_.areas) {
        take_name(a.name);
        SceneNode area = make_node(a.name, "OnOffArea");
        area.prop("position", a.rect.get_center());
        Json shape = Json::object();
        shape.set("type", "RectangleShape2D").set("properties", Json::object().set("size", a.rect.size));
        resources_.set(a.name + "Shape", std::move(shape));
        area.child(make_node("Shape", "CollisionShape2D")).prop("shape", res(a.name + "Shape"));
        root.child(std::move(area));
    }
    for (const SetPiece& p : map_.set_pieces) {
        take_name(p.name);
        SceneNode piece;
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
    if (faults_.size() != faults_before) return false;

    Json file = Json::object();
    file.set("scene", 1);
    if (!resources_.empty()) file.set("resources", resources_);
    file.set("root", root.to_json());
    made.zone = zone_.zone;
    made.map = map_.map;
    made.text = file.write();
    made.nav_polygons = nav_polygons_;
    for (const Walkable& w : walkable_) made.walkable_area += pieces_area(w.pieces);
    return true;
}

}  // namespace

bool make_zone_maps(const ZoneLayout& zone, const std::vector<MapLayout>& maps, std::vector<MadeMap>& out,
                    std::vector<std::string>& faults) {
    const size_t before = faults.size();
    std::map<std::string, const MapLayout*> by_name;
    for (const MapLayout& m : maps)
        if (!by_name.emplace(m.map, &m).second) faults.push_back(m.file + ": a second layout of " + m.map);
    // Every exit leads to a map of the zone (or of the zone it names) and the map it leads to
    // has somewhere for the party to come back.
    for (const MapLayout& m : maps)
        for (const Exit& e : m.exits) {
            if (!e.to_zone.empty() && e.to_zone != zone.zone) continue;
            auto it = by_name.find(e.to_map);
            if (it == by_name.end()) {
                faults.push_back(m.file + ": exit " + e.name + " leads to " + e.to_map +
                                 ", which has no layout");
                continue;
            }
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
            auto [it, fresh] = placed.emplace(key, m.map);
            if (!fresh && it->second != m.map)
                faults.push_back(m.file + ": encounter " + e.beat + " " + std::to_string(e.index) +
                                 " is placed on " + it->second + " too");
        }
    for (const auto& key : zone.encounters)
        if (!placed.count(key))
            faults.push_back(zone.zone + ": encounter " + key.first + " " + std::to_string(key.second) +
                             " has no place on any map");
    std::set<std::string> names;
    for (const MapLayout& m : maps) names.insert(m.map);
    for (const MapLayout& m : maps) {
        MadeMap made;
        if (Maker(zone, names, m, faults).build(made)) out.push_back(std::move(made));
    }
    return faults.size() == before;
}

}  // namespace map_maker
