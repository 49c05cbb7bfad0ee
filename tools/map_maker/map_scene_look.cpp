/*
 * Builds the parts of a map that are mostly seen: floors, walls with their archways and cliffs,
 * paths, and the spaces and distributions laid over them. Each method turns layout entries into a
 * subtree of nodes, which it returns for its caller to place or, for spaces, adds to the root
 * itself. Curves, textures and baked scenes are registered under an id, and nodes point to them
 * through res(id). Nodes find each other by relative paths, so names and nesting here must stay in
 * step with those paths.
 */
#include <algorithm>
#include <cmath>

#include "engine/geom/clip.h"
#include "tools/map_maker/map_scene_maker.h"

namespace map_maker {

namespace {

const char* const GROUND_FOLDER = "assets/zones/ground/";
// The default wall look's cap thickness, the archway art's width and the junction sprites' size.
constexpr double WALL_CAP_HEIGHT = 24.0;
// Serves both as the span over which a wall's slope is measured and as the distance to the right
// anchor, so the two agree.
constexpr double ARCHWAY_WIDTH = 96.0;
constexpr double JUNCTION_SIZE = 128.0;

// The point of a line at x, or its nearer end when it does not reach x.
Vector2 sample_line_at_x(const Points& line, double x) {
    // The first segment that spans x wins, which matters when a line doubles back. On a line from
    // (0, 0) to (100, 50), x = 25 gives (25, 12.5), while x = -10 is outside and gives the end (0,
    // 0).
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 a = line[i], b = line[i + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // An upright segment has no single point at x; its start is taken, which also avoids
        // dividing by nearly zero.
        if (std::abs(b.x - a.x) < 0.001) return a;
        return a + (b - a) * ((x - a.x) / (b.x - a.x));
    }
    if (line.empty()) return {};
    return std::abs(line.back().x - x) < std::abs(line.front().x - x) ? line.back() : line.front();
}

// The distribution kind whose scattering made anchor points.
constexpr int DistributionAnchors = 4;

}  // namespace

SceneNode Maker::ground() {
    SceneNode node = make_node("Ground", "Node2D");
    // The lowest of the layers set here: paths lie at -90 and loose distributions at -80.
    node.prop("z_index", -100);
    std::vector<std::string> looks;
    for (const Room& r : map_.rooms)
        if (std::find(looks.begin(), looks.end(), r.ground) == looks.end()) looks.push_back(r.ground);
    for (const std::string& look : looks) {
        // Rooms with the same look are merged before drawing, so overlapping or adjoining rooms
        // become one floor instead of stacked polygons.
        std::vector<Polygon> floor;
        for (const Room& r : map_.rooms)
            if (r.ground == look) floor.push_back(r.polygon);
        std::string tex = texture("ground_" + look, GROUND_FOLDER + look + ".png");
        int n = 0;
        for (const Piece& piece : to_pieces(eng::geom::clip_union(floor))) {
            Points pts = piece.outer;
            std::vector<std::vector<int32_t>> outlines;
            // Gives the indices of the ring that was just added to the end of pts, so it must be
            // called right after each ring is added. With an outer ring of 4 points and a hole of
            // 3, the first call gives 0 to 3 and the second, with 7 points in pts, gives 4 to 6.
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
            // A floor without holes is fully described by its points, so outlines are written only
            // when there is more than one ring.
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

// The three lists run in parallel, one entry per point. The id is returned so that a call can sit
// directly inside res().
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
        // The handle list may be shorter than the points; a point without handles gets zero ones,
        // which leaves its sides straight.
        in.push_back(i < c.handles.size() ? c.handles[i].first : Vector2());
        out.push_back(i < c.handles.size() ? c.handles[i].second : Vector2());
    }
    return curve(id, c.points, in, out);
}

// Hooks up a scene stored in a file of its own; only its path is written here. For the node path
// "Walls/North" and the kind "wall_decals" the file is "Walls_North" in the map's "wall_decals"
// folder, and the resource id is "Walls_North_wall_decals". The same scene is used twice: as a
// resource in the generator's field and as an instance under layer. Renaming the node changes the
// path, so the stored scene has to be renamed with it.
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
        // Repeating the first point lets the loop see the side that closes the wall.
        if (w.closed) points.push_back(w.points.front());
        int n = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // A side is straight only if the handle leaving its start and the one arriving at its
            // end are both zero. The remainder wraps the closing side round to the first point:
            // with 4 handles, side 3 looks at handle 0. The size test comes first and so also
            // prevents a remainder by zero when there are no handles.
            const bool bent =
                i < w.handles.size() && (w.handles[i].second != Vector2() ||
                                         w.handles[(i + 1) % w.handles.size()].first != Vector2());
            // Less than one unit of sideways drift still counts as vertical.
            if (bent || std::abs(points[i + 1].x - points[i].x) >= 1.0) continue;
            const double top = std::min(points[i].y, points[i + 1].y);
            const double length = std::abs(points[i + 1].y - points[i].y);
            SceneNode& v = node.child(make_node(w.name + "Side" + std::to_string(++n), "VerticalWall"));
            // Moved left and up by the cap, with the height extended by the same amount, so the
            // lower end stays where it was. A side from (200, 100) to (200, 300) is put at (176,
            // 76) with height 224, and 76 + 224 is 300.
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
        // The wall's style is carried only by this group name.
        wall.groups = {"wall_" + w.style};
        Points in, out;
        for (size_t i = 0; i < w.points.size(); ++i) {
            in.push_back(i < w.handles.size() ? w.handles[i].first : Vector2());
            out.push_back(i < w.handles.size() ? w.handles[i].second : Vector2());
        }
        Points points = w.points;
        // The curve is closed by repeating its first point. The copy takes that point's incoming
        // handle, so the last side keeps its bend; nothing follows it, so its outgoing handle is
        // zero. A closed wall needs at least one point for this.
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
            // y grows downwards, so taking the cap height away lifts the outline: a point at y 300
            // moves to 276.
            Points line = wall_points(w);
            for (Vector2& p : line) p.y -= WALL_CAP_HEIGHT;
            roof.prop("z_index", 1)
                .prop("polygon", Json::points(line))
                .prop("color", Json::list().add(0.24).add(0.25).add(0.28).add(1.0));
        }
        // Wall and archway refer to each other: the wall lists its archways as holes, and each
        // archway names its wall below. Both are children of Walls, hence "../" in either
        // direction.
        Json holes = Json::list();
        for (const ArchwayLayout& a : map_.archways)
            if (a.wall == w.name) holes.add(node_ref("../" + a.name));
        if (!holes.empty()) wall.prop("holes", std::move(holes));
        node.child(std::move(wall));
    }
    for (const ArchwayLayout& a : map_.archways) {
        // Relies on every archway naming a wall of this map, as the result of the search is used
        // without a test.
        const Wall& w = *std::find_if(map_.walls.begin(), map_.walls.end(),
                                      [&](const Wall& k) { return k.name == a.wall; });
        // Aligned as the doorway's own action would: on the wall's line, sloped with it.
        const Points line = wall_points(w);
        // With a wall from (100, 200) to (292, 248) and a.x at 100, the samples are (100, 200) and
        // (196, 224). The slope is then 24 / 96 = 0.25, and the right anchor below lands at (96,
        // 24) from the archway.
        const Vector2 left = sample_line_at_x(line, a.x), right = sample_line_at_x(line, a.x + ARCHWAY_WIDTH);
        // Both samples can fall on the same point, for instance when the wall ends before the
        // archway begins; the slope is then 0 instead of a division by zero.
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
    // Cliffs share the Walls node, so their baked files start with "Walls_" too, but the kind puts
    // them in a folder of their own.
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
    // Any style other than "imperium" becomes 0.
    auto style_index = [](const std::string& style) { return style == "imperium" ? 1 : 0; };
    for (const JunctionLayout& j : map_.junctions) {
        // The place in this list is the number written to the scene, so "t" is 1 and "dead_end" is
        // 3. Reordering the list would change the meaning of scenes already written.
        static const std::vector<std::string> SHAPES = {"crossroads", "t", "l", "dead_end"};
        SceneNode junction = make_node(j.name, "PathJunction");
        // Quarter turns become radians: 3 turns give 3 * pi / 2, about 4.71.
        junction.prop("position", j.position).prop("rotation", j.quarter_turns * M_PI / 2);
        junction.prop("style", style_index(j.style));
        junction.prop("shape",
                      static_cast<int>(std::find(SHAPES.begin(), SHAPES.end(), j.shape) - SHAPES.begin()));
        junction.child(make_node("Sprite", "Sprite2D"));
        const double r = JUNCTION_SIZE / 2;
        // One anchor in the middle of each side, 64 from the centre. They are children of the
        // junction and so turn with it: after a turn, "North" need not point up the screen.
        for (auto [name, at] : {std::pair{"North", Vector2(0, -r)}, std::pair{"South", Vector2(0, r)},
                                std::pair{"East", Vector2(r, 0)}, std::pair{"West", Vector2(-r, 0)}})
            junction.child(make_node(name, "Node2D")).prop("position", at);
        node.child(std::move(junction));
    }
    for (const PathLayout& p : map_.paths) {
        SceneNode path = make_node(p.name, "PathSegment");
        path.prop("style", style_index(p.style));
        // Either end of a path may be free; its junction and anchor are then left out together.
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

void Maker::spaces(SceneNode& root) {
    for (const MapSpaceLayout& m : map_.spaces) {
        take_name(m.name);
        SceneNode space = make_node(m.name, "MapSpace");
        // The units (layer 1) and the guide arrow (layer 5) that walk into it report themselves.
        SceneNode& area = space.child(make_node("Area", "Area2D"));
        // The mask 17 is 1 + 16, the bits of layers 1 and 5. A collision_layer of 0 puts the area
        // itself on no layer, so it detects without being detected.
        area.prop("collision_layer", 0).prop("collision_mask", 17).prop("input_pickable", false);
        area.child(make_node("Outline", "CollisionPolygon2D")).prop("polygon", Json::points(m.polygon));
        // Only the distributions that name this space go here, with the space's name as parent
        // path; build() places those without a space. The space is given no position, so the
        // polygons keep the map's coordinates.
        for (const Distribution& d : map_.distributions)
            if (d.space == m.name) space.child(distribution(d, m.name));
        root.child(std::move(space));
    }
}

SceneNode Maker::distribution(const Distribution& d, const std::string& parent_path) {
    // The place in this list is the distribution_type that is written, and "anchors" must stay at
    // DistributionAnchors, which is 4.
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
            // A fault does not end the loop, so all the anchors are checked in one run; build()
            // then gives no text for the map.
            if (!eng::geom::point_in_polygon(a, d.polygon))
                fault("distribution polygon " + d.name + " has an anchor outside it");
            expect_walkable(a, "distribution polygon " + d.name + "'s anchor");
            const std::string anchor = "Anchor" + std::to_string(++n);
            poly.child(make_node(anchor, "Node2D")).prop("position", a);
            // The anchors are children of this very node, so the reference is the bare name
            // without "../".
            refs.add(node_ref(anchor));
        }
        // The count is taken from the anchors given, so the two agree. None of the scattering
        // settings below are written for this kind, and no baked scene is attached.
        poly.prop("distribution_type", kind)
            .prop("target_count", static_cast<int>(d.anchors.size()))
            .prop("anchor_points", std::move(refs))
            .prop("did_calculate", true);
        return poly;
    }
    poly.prop("distribution_type", kind);
    // Each setting is written only when it differs from the value compared here. These values have
    // to match the defaults of DistPolygon, or a setting left out would take on another value in
    // the scene.
    if (d.density != 1.0) poly.prop("density", d.density);
    if (d.cluster_bias != 0.0) poly.prop("cluster_bias", d.cluster_bias);
    if (d.path_clearance != 8.0) poly.prop("path_clearance", d.path_clearance);
    if (d.edge_clearance != 0.0) poly.prop("edge_clearance", d.edge_clearance);
    if (!d.skin.empty()) {
        // The id comes from the distribution's name, so each one with a skin gets its own entry:
        // "Moss" gives "MossSkin".
        resources_.set(d.name + "Skin", Json::object().set("type", "FloorDecalSkin").set("path", d.skin));
        poly.prop("floor_decal_skin", res(d.name + "Skin"));
    }
    if (d.fade) poly.prop("should_add_modulator", true);
    poly.prop("did_calculate", true);
    // The polygon is generator and layer at once: it holds the scene in prop_scene and also
    // carries the instance "Props" as its child. "Moss" under "Distributions" is read from
    // "Distributions_Moss" in the map's "props" folder.
    baked(poly, parent_path + "/" + d.name, "props", "prop_scene", poly, "Props");
    return poly;
}

}  // namespace map_maker
