// The map maker turns layouts into map scenes, and refuses layouts a map could not be played on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/geom/polygon.h"
#include "tools/map_maker/geometry.h"
#include "tools/map_maker/layout.h"
#include "tools/map_maker/map_scene.h"

namespace map_maker {
namespace {

// Each encounter listed here must be placed exactly once across a test's layouts, so a pair of
// layouts has to hold both YARD 0 and TOWER 1 or the maker refuses it. The party_select entry is
// what lets a spawn point wait for a party from somewhere that is not a map of the zone; a name
// missing here, such as attic, is refused.
const char* ZONE = R"({"zone": "keep", "beats": {"YARD": 1, "TOWER": 2},
  "encounters": [{"beat": "YARD", "index": 0}, {"beat": "TOWER", "index": 1}],
  "arrivals_from_elsewhere": ["party_select"]})";

// A courtyard with a wall across its top and a way to the tower, which fights one encounter and
// has a way back.
const char* COURTYARD = R"({"map": "courtyard",
  "rooms": [{"name": "Yard", "ground": "yard_dirt", "polygon": [[0, 0], [400, 0], [400, 300], [0, 300]]}],
  "walls": [{"name": "North", "style": "prison_brick", "points": [[0, 0], [400, 0]]}],
  "spawn_points": [{"name": "Start", "position": [200, 200], "last_map_name": "party_select", "default": true}],
  "exits": [{"name": "ToTower", "to_map": "tower", "rect": [360, 100, 40, 160],
             "arrival": {"position": [300, 180], "facing": "LEFT"}}],
  "encounters": [{"beat": "YARD", "index": 0, "position": [150, 200]}]})";
// The tower has no spawn point of its own and is still accepted, because the courtyard holds the
// default one and ToYard's arrival places the party that comes from the courtyard. An exit's
// arrival is therefore a point on the map that holds the exit, used on the way back.
const char* TOWER = R"({"map": "tower",
  "rooms": [{"name": "Floor", "ground": "prison_flagstone", "polygon": [[0, 0], [300, 0], [300, 300], [0, 300]]}],
  "exits": [{"name": "ToYard", "to_map": "courtyard", "rect": [0, 100, 40, 100],
             "arrival": {"position": [100, 150]}}],
  "encounters": [{"beat": "TOWER", "index": 1, "position": [150, 150]}]})";

// The check is EXPECT because a function that returns a value cannot use gtest's ASSERT. A bad
// text is reported here, and the caller goes on with an empty layout instead of reading an empty
// optional.
ZoneLayout zone_layout(const char* text = ZONE) {
    std::string error;
    std::optional<ZoneLayout> z = read_zone_layout(text, error);
    EXPECT_TRUE(z) << error;
    return z.value_or(ZoneLayout{});
}

// The faults come either from reading the layouts or from making the maps, never from both, since
// making starts only when every layout was read.
struct Made {
    bool ok;
    std::vector<MadeMap> maps;
    std::vector<std::string> faults;
};

// Reads each text against the zone, then makes all the maps in one call, because exits, arrivals
// and encounters are checked between maps. A text that fails to read is skipped and the rest are
// still read, so one run gathers every reading fault.
Made make(const std::vector<std::string>& texts, const ZoneLayout& zone) {
    Made out;
    std::vector<MapLayout> layouts;
    for (const std::string& t : texts) {
        std::string error;
        std::optional<MapLayout> m = read_map_layout(t, "layout", zone, error);
        if (!m) {
            out.faults.push_back(error);
            continue;
        }
        layouts.push_back(*m);
    }
    // The test for faults must come first. With the courtyard unread, for example, the tower's
    // exit would lead to a map with no layout, and that fault would only echo the real one.
    out.ok = out.faults.empty() && make_zone_maps(zone, layouts, out.maps, out.faults);
    return out;
}

// Puts one fault on each line, so that a single search finds an expected fragment in whichever
// fault holds it and a failure can print the whole list.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(MapMaker, AWallAcrossAYardTakesItsBandAndFaceFromTheWalkableGroundAndNavigationCoversTheRest) {
    ZoneLayout zone = zone_layout();
    std::string error;
    std::optional<MapLayout> yard = read_map_layout(COURTYARD, "courtyard", zone, error);
    ASSERT_TRUE(yard) << error;
    const WallStyle& brick = *find_wall_style("prison_brick");
    // One wall gives several blocking polygons, which walkable cuts out of the rooms it is handed;
    // what remains is the ground a party can stand on.
    std::vector<Polygon> blocks = wall_block(yard->walls[0], brick);
    std::vector<Piece> pieces = walkable({&yard->rooms[0]}, blocks);
    // The wall's half thickness and its face below the line leave the yard from y = 64 + 16 down.
    const double open = 300 - brick.face_depth - brick.thickness / 2;
    // With 80 of the 300 units blocked, 220 stay open and the area is about 400 * 220 = 88000. The
    // tolerance equals a strip one unit high along the whole width.
    EXPECT_NEAR(pieces_area(pieces), 400 * open, 400 * 1.0);
    NavMesh mesh = nav_mesh(pieces);
    // Nothing of the ground may be left without a navigation polygon.
    EXPECT_EQ(mesh.unfilled, 0);
    double covered = 0;
    for (const auto& poly : mesh.polygons) {
        Polygon pts;
        // The mesh polygons are lists of indices into the shared vertices, so each one is turned
        // back into points before it can be tested and measured.
        for (int32_t i : poly) pts.push_back(mesh.vertices[static_cast<size_t>(i)]);
        EXPECT_TRUE(eng::geom::is_polygon_convex(pts));
        covered += eng::geom::polygon_area(pts);
    }
    // The sum would fall short if the polygons left a gap and run over if they overlapped, so an
    // equal area backs up the unfilled count.
    EXPECT_NEAR(covered, pieces_area(pieces), 1.0);
    // This point is 40 below the wall's line, inside the 80 that the wall blocks; the next one, at
    // 200, is well clear of it.
    EXPECT_FALSE(on_pieces({200, 40}, pieces)) << "under the wall's face";
    EXPECT_TRUE(on_pieces({200, 200}, pieces));
}

TEST(MapMaker, ASolidTowerInAYardLeavesAHoleThatTheNavigationWalksAround) {
    ZoneLayout zone = zone_layout();
    std::string error;
    std::optional<MapLayout> yard = read_map_layout(R"({"map": "yard",
      "rooms": [{"name": "Yard", "ground": "yard_dirt", "polygon": [[0, 0], [600, 0], [600, 400], [0, 400]]}],
      "walls": [{"name": "Tower", "style": "prison_brick", "closed": true, "solid": true,
                 "points": [[200, 100], [400, 100], [400, 220], [200, 220]]}]})",
                                                    "yard", zone, error);
    ASSERT_TRUE(yard) << error;
    std::vector<Piece> pieces =
        walkable({&yard->rooms[0]}, wall_block(yard->walls[0], *find_wall_style("prison_brick")));
    // A single piece means the tower does not cut the yard in two. Its front line is at y = 220
    // and its face ends near 300, which leaves about 100 units of yard below it. The assertion
    // also guards the index on the next line.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].holes.size(), 1u) << "the tower's parts join into one hole";
    EXPECT_FALSE(on_pieces({300, 160}, pieces)) << "inside the tower";
    // The point is 60 below the front line at y = 220, within the 80 that this wall style blocks,
    // so it is off the ground although it lies outside the tower's own outline.
    EXPECT_FALSE(on_pieces({300, 280}, pieces)) << "under its front face";
    EXPECT_EQ(nav_mesh(pieces).unfilled, 0);
}

TEST(MapMaker, AZonesMapsComeOutAsSceneFilesWithEveryPlaceTheZoneNeeds) {
    Made made = make({COURTYARD, TOWER}, zone_layout());
    ASSERT_TRUE(made.ok) << joined(made.faults);
    // Maps come out in the order of their layouts, so index 0 is the courtyard and index 1 the
    // tower. The count is asserted because both are indexed below.
    ASSERT_EQ(made.maps.size(), 2u);
    const MadeMap& yard = made.maps[0];
    eng::JsonParseResult parsed = eng::parse_json(yard.text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    eng::Dictionary root = parsed.value.as_dictionary().get("root").as_dictionary();
    EXPECT_EQ(root.get("instance").as_string(), "main/zone/map/map");
    // The exit list names the tower; the tower's arrival point waits for it.
    EXPECT_NE(yard.text.find(R"("exit_maps": ["tower"])"), std::string::npos);
    // The name is built from the neighbouring map: the arrival of the exit to tower becomes the
    // spawn point FromTower. The searches in the text also depend on the writer's exact spacing
    // after the colon.
    EXPECT_NE(yard.text.find(R"("name": "FromTower")"), std::string::npos);
    // An encounter's node is named from its beat and its index in the zone, here YARD and 0.
    EXPECT_NE(yard.text.find(R"("name": "YARD_0")"), std::string::npos);
    // The same layouts give the same files, byte for byte.
    Made again = make({COURTYARD, TOWER}, zone_layout());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.maps[0].text, yard.text);
    EXPECT_EQ(again.maps[1].text, made.maps[1].text);
}

TEST(MapMaker, LayoutsAMapCouldNotBePlayedOnAreRefusedWithTheReason) {
    // Changes the first match only, so a pattern has to be long enough to hit the intended place.
    // A pattern that is not found fails the test; otherwise an edited fixture could leave a case
    // running on an unchanged, valid layout.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // Calling replace with npos as the position would throw, so a missed pattern returns the
        // text as it was.
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // The fault is a fragment to look for, not the full message, and other faults may stand beside
    // it.
    struct Case {
        const char* what;
        std::vector<std::string> layouts;
        const char* fault;
    };
    const std::string yard = COURTYARD, tower = TOWER;
    // Each case spoils one thing in a pair of layouts that otherwise passes. The spawn point at y
    // = 30 is in the 80 units the north wall blocks. Where the tower's exit is turned to the tower
    // itself, the courtyard still leads to the tower, but no arrival there belongs to the
    // courtyard any more. The approach radius of 100 is refused because the encounter's trigger
    // already reaches 140.
    const Case cases[] = {
        {"a misspelt key", {replaced(yard, "\"walls\"", "\"wals\""), tower}, "unknown key \"wals\""},
        {"a map named like a key of the zone's record",
         {replaced(yard, "\"courtyard\",", "\"steps\","), tower},
         "a key the zone's record keeps for itself"},
        {"a wall style the maker lacks",
         {replaced(yard, "prison_brick", "marble"), tower},
         "is no wall style"},
        {"a spawn point in the wall",
         {replaced(yard, "[200, 200], \"last_map_name\"", "[200, 30], \"last_map_name\""), tower},
         "spawn point Start at (200.000000, 30.000000) stands where the party cannot walk"},
        {"no default spawn point",
         {replaced(yard, ", \"default\": true", ""), tower},
         "exactly one default spawn point"},
        {"an arrival from nowhere",
         {replaced(yard, "party_select", "attic"), tower},
         "waits for arrivals from attic"},
        {"an exit with no way back",
         {yard, replaced(tower, "\"to_map\": \"courtyard\"", "\"to_map\": \"tower\"")},
         "nothing places a party arriving from courtyard"},
        {"an exit to a map with no layout",
         {replaced(yard, "\"to_map\": \"tower\"", "\"to_map\": \"cellar\""), tower},
         "leads to cellar, which has no layout"},
        {"an encounter of the zone placed nowhere",
         {yard, replaced(tower, "\"index\": 1", "\"index\": 0")},
         "encounter TOWER 1 has no place on any map"},
        {"an encounter placed on two maps",
         {yard, replaced(tower, "\"beat\": \"TOWER\", \"index\": 1, \"position\": [150, 150]}",
                         "\"beat\": \"TOWER\", \"index\": 1, \"position\": [150, 150]}, "
                         "{\"beat\": \"YARD\", \"index\": 0, \"position\": [150, 100]}")},
         "is placed on courtyard too"},
        {"an encounter of a beat the zone lacks",
         {replaced(yard, "\"YARD\"", "\"CELLAR\""), tower},
         "\"CELLAR\" is no beat of the zone"},
        {"an approach camera that leans in only once the fight starts",
         {replaced(yard, "\"position\": [150, 200]}", "\"position\": [150, 200], \"approach_radius\": 100}"),
          tower},
         "YARD_0's approach radius 100.000000 does not reach past its trigger (140.000000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Made made = make(c.layouts, zone_layout());
        EXPECT_FALSE(made.ok);
        // All the faults are searched, since one change can break more than one rule and their
        // order does not matter here.
        EXPECT_NE(joined(made.faults).find(c.fault), std::string::npos) << joined(made.faults);
    }
}

// The courtyard again, with a wall that turns down its east side, a doorway in its north wall, a
// cliff below the yard and a path from a junction.
const char* SHAPED_YARD = R"({"map": "courtyard",
  "rooms": [{"name": "Yard", "ground": "yard_dirt", "polygon": [[0, 0], [400, 0], [400, 300], [0, 300]]}],
  "walls": [{"name": "North", "style": "prison_brick", "points": [[0, 0], [400, 20], [400, 200]]}],
  "archways": [{"name": "Door", "wall": "North", "x": 100}],
  "cliffs": [{"name": "Drop", "points": [[0, 300], [400, 300]]}],
  "junctions": [{"name": "Cross", "style": "imperium", "shape": "t", "position": [200, 150]}],
  "paths": [{"name": "Way", "points": [[200, 214], [200, 290]], "start_junction": "Cross"}],
  "spawn_points": [{"name": "Start", "position": [200, 200], "last_map_name": "party_select", "default": true}],
  "exits": [{"name": "ToTower", "to_map": "tower", "rect": [300, 100, 40, 160],
             "arrival": {"position": [300, 180], "facing": "LEFT"}}],
  "encounters": [{"beat": "YARD", "index": 0, "position": [150, 200]}]})";

// Returns the first child with that name. When there is none it records a failure and returns an
// empty dictionary, so the test carries on and reports its later checks too.
eng::Dictionary child(const eng::Dictionary& node, const std::string& name) {
    eng::Array children = node.get("children").as_array();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].as_dictionary().get("name").as_string() == name) return children[i].as_dictionary();
    ADD_FAILURE() << "no child " << name;
    return {};
}

// Keeps the order of the children, so comparing the result with a list checks order as well as
// finding missing and extra nodes.
std::vector<std::string> child_names(const eng::Dictionary& node) {
    std::vector<std::string> names;
    eng::Array children = node.get("children").as_array();
    for (size_t i = 0; i < children.size(); ++i)
        names.push_back(children[i].as_dictionary().get("name").as_string());
    return names;
}

// Expects a position written as an array of two numbers, x then y.
eng::Vector2 point_of(const eng::Variant& v) {
    eng::Array a = v.as_array();
    return {a[0].as_float(), a[1].as_float()};
}

TEST(MapMaker, WallsArchwaysCliffsAndPathsComeOutAsTheNodesThatDrawThem) {
    Made made = make({SHAPED_YARD, TOWER}, zone_layout());
    ASSERT_TRUE(made.ok) << joined(made.faults);
    eng::JsonParseResult parsed = eng::parse_json(made.maps[0].text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const eng::Dictionary root = parsed.value.as_dictionary().get("root").as_dictionary();
    // Cliffs and doorways are children of Walls along with the walls themselves, which is why Door
    // and Drop are looked up here and not under the root.
    const eng::Dictionary walls = child(root, "Walls");
    // The east side runs straight down the screen: it shows as a vertical wall beside the wall.
    EXPECT_EQ(child_names(walls), (std::vector<std::string>{"NorthSide1", "North", "Door", "Drop"}));

    const eng::Dictionary wall = child(walls, "North");
    EXPECT_EQ(wall.get("type").as_string(), "WallSegment");
    EXPECT_EQ(child_names(wall), (std::vector<std::string>{"Curve", "WallBacking", "WallFace", "WallCap"}));
    EXPECT_EQ(child_names(child(wall, "WallFace")), (std::vector<std::string>{"DecalLayer"}));
    eng::Array holes = wall.get("properties").as_dictionary().get("holes").as_array();
    ASSERT_EQ(holes.size(), 1u);
    // The hole refers to the doorway by a path relative to the wall, and the path works because
    // the two are siblings. Moving either under another parent would break it.
    EXPECT_EQ(holes[0].as_dictionary().get("node").as_string(), "../Door");

    // The wall's second stretch, from (400, 20) to (400, 200), is split off into a node of its
    // own. Its position is 24 to the left of the line and 24 above the corner: 400 - 24 = 376 and
    // 20 - 24 = -4.
    const eng::Dictionary side = child(walls, "NorthSide1").get("properties").as_dictionary();
    EXPECT_EQ(point_of(side.get("position")), eng::Vector2(376, -4))
        << "centred on the line, from the cap's top";
    // From -4 a height of 204 ends at y = 200, the last point of the wall.
    EXPECT_EQ(side.get("height").as_float(), 204.0);

    // The doorway sits on the wall's line at its x, sloped with it.
    const eng::Dictionary door = child(walls, "Door");
    // The layout gives the doorway only a wall and an x; its y and slope come from the wall. The
    // first stretch falls 20 over 400, a slope of 0.05, so at x = 100 the line is at y = 5.
    const eng::Dictionary door_props = door.get("properties").as_dictionary();
    EXPECT_EQ(point_of(door_props.get("position")), eng::Vector2(100, 5));
    EXPECT_DOUBLE_EQ(door_props.get("wall_slope").as_float(), 0.05);
    // The anchor is placed relative to the doorway and follows the same slope: 96 to the right is
    // 96 * 0.05 = 4.8 down.
    EXPECT_EQ(point_of(child(door, "RightAnchor").get("properties").as_dictionary().get("position")),
              eng::Vector2(96, 4.8));

    // A cliff holds its DecalLayer directly, while a wall keeps it one level deeper, under
    // WallFace.
    EXPECT_EQ(child_names(child(walls, "Drop")), (std::vector<std::string>{"Curve", "Face", "DecalLayer"}));

    const eng::Dictionary paths = child(root, "Paths");
    const eng::Dictionary cross = child(paths, "Cross");
    EXPECT_EQ(child_names(cross), (std::vector<std::string>{"Sprite", "North", "South", "East", "West"}));
    // The layout's shape "t" is written to the scene as the number 1.
    EXPECT_EQ(cross.get("properties").as_dictionary().get("shape").as_int(), 1);
    const eng::Dictionary way = child(paths, "Way").get("properties").as_dictionary();
    EXPECT_EQ(way.get("start_junction").as_dictionary().get("node").as_string(), "../Cross");
    // The layout names the junction but no anchor. The path starts at (200, 214), straight below
    // the junction at (200, 150), and y grows downwards, so it joins at South.
    EXPECT_EQ(way.get("start_anchor").as_string(), "South");
    // The path names no junction at its end, and the property is then left out altogether.
    EXPECT_FALSE(way.has("end_junction"));
}

// A gate that bars a storeroom of its own: the room's navigation follows the gate's lock, and the
// node that unlocks it gets its text fields as written.
TEST(MapMaker, AGateBarsItsOwnRoomAndASetPieceTakesItsTexts) {
    // The two rooms share the edge at y = 0 between x = 100 and x = 300, and the gate stands at
    // its middle. The layout has no walls, so only the rooms shape the ground.
    const std::string yard = R"({"map": "courtyard",
      "rooms": [{"name": "Yard", "ground": "yard_dirt", "polygon": [[0, 0], [400, 0], [400, 300], [0, 300]]},
                {"name": "Stores", "ground": "prison_flagstone", "layers": "NON_PARTY",
                 "polygon": [[100, -200], [300, -200], [300, 0], [100, 0]]}],
      "spawn_points": [{"name": "Start", "position": [200, 200], "last_map_name": "party_select", "default": true}],
      "exits": [{"name": "ToTower", "to_map": "tower", "rect": [360, 100, 40, 160],
                 "arrival": {"position": [300, 180], "facing": "LEFT"}}],
      "encounters": [{"beat": "YARD", "index": 0, "position": [150, 200]}],
      "gates": [{"name": "StoresGate", "id": "stores", "position": [200, 0], "locked": true,
                 "nav_region": "MapNavigationNonParty"}],
      "set_pieces": [{"name": "Keeper", "type": "AreaGateMapNode", "refs": {"gate": "StoresGate"},
                      "texts": {"area_key": "stores_area"}}]})";
    Made made = make({yard, TOWER}, zone_layout());
    ASSERT_TRUE(made.ok) << joined(made.faults);
    eng::JsonParseResult parsed = eng::parse_json(made.maps[0].text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const eng::Dictionary root = parsed.value.as_dictionary().get("root").as_dictionary();
    // NON_PARTY ground goes into a region of its own. Its layers, 6, are 2 + 4, so the lowest bit,
    // which marks ground the heroes may enter, is clear.
    EXPECT_EQ(child(root, "MapNavigationNonParty")
                  .get("properties")
                  .as_dictionary()
                  .get("navigation_layers")
                  .as_int(),
              6);
    const eng::Dictionary gate = child(root, "StoresGate").get("properties").as_dictionary();
    // The layout gives a bare node name and the scene holds a path from the gate to its sibling. A
    // gate must therefore name a region that the map's rooms really produce.
    EXPECT_EQ(gate.get("nav_region").as_dictionary().get("node").as_string(), "../MapNavigationNonParty");
    EXPECT_TRUE(gate.get("starts_locked").as_bool());
    const eng::Dictionary keeper = child(root, "Keeper").get("properties").as_dictionary();
    // Entries under texts are copied as plain strings, while entries under refs become node
    // references, as the gate on the next line shows.
    EXPECT_EQ(keeper.get("area_key").as_string(), "stores_area");
    EXPECT_EQ(keeper.get("gate").as_dictionary().get("node").as_string(), "../StoresGate");
}

TEST(MapMaker, EveryWallCliffAndPathRefersToItsBakedDecalsBesideTheMap) {
    Made made = make({SHAPED_YARD, TOWER}, zone_layout());
    ASSERT_TRUE(made.ok) << joined(made.faults);
    eng::JsonParseResult parsed = eng::parse_json(made.maps[0].text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const eng::Dictionary file = parsed.value.as_dictionary();
    const eng::Dictionary root = file.get("root").as_dictionary();
    const eng::Dictionary resources = file.get("resources").as_dictionary();
    // The folder is built from the zone's name, keep, and the map's name, courtyard.
    const std::string folder = "main/zone/zones/keep/courtyard/";
    // The generator is the node whose decal_scene property names the baked scene, and the layer is
    // the node that holds the DecalLayer. They differ only for the wall, whose layer is its
    // WallFace. A scene is named after the parent and the node, as in Walls_North.
    const struct {
        eng::Dictionary generator;
        eng::Dictionary layer;
        const char* scene;
    } cases[] = {
        {child(child(root, "Walls"), "North"), child(child(child(root, "Walls"), "North"), "WallFace"),
         "wall_decals/Walls_North"},
        {child(child(root, "Walls"), "Drop"), child(child(root, "Walls"), "Drop"), "cliff_decals/Walls_Drop"},
        {child(child(root, "Paths"), "Way"), child(child(root, "Paths"), "Way"), "decals/Paths_Way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The baked scene is named twice, as the instance under the layer and as the generator's
        // resource, and both must give the same path.
        const eng::Dictionary decals = child(child(c.layer, "DecalLayer"), "Decals");
        EXPECT_EQ(decals.get("instance").as_string(), folder + c.scene);
        // The property holds only a resource id; the type and path are found under that id in the
        // file's resources table.
        const std::string id = c.generator.get("properties")
                                   .as_dictionary()
                                   .get("decal_scene")
                                   .as_dictionary()
                                   .get("res")
                                   .as_string();
        const eng::Dictionary entry = resources.get(id).as_dictionary();
        EXPECT_EQ(entry.get("type").as_string(), "PackedScene");
        EXPECT_EQ(entry.get("path").as_string(), folder + c.scene);
    }
}

// The courtyard with a sorted space over it, trees in it that fade, and marks on the floor.
std::string planted_yard() {
    std::string yard = SHAPED_YARD;
    // The last brace closes the whole layout, so the new keys go in just before it. The inserted
    // text starts with a comma because it follows the encounters entry.
    yard.insert(yard.rfind('}'), R"(,
  "spaces": [{"name": "YardSpace", "polygon": [[0, 0], [400, 0], [400, 300], [0, 300]]}],
  "distributions": [
    {"name": "Grove", "kind": "trees", "space": "YardSpace", "fade": true, "edge_clearance": 10,
     "polygon": [[20, 100], [150, 100], [150, 250], [20, 250]]},
    {"name": "Marks", "kind": "floor_decals", "skin": "main/zone/map_nodes/dist_polygon/skins/prison_floor",
     "density": 0.5, "polygon": [[20, 100], [380, 100], [380, 280], [20, 280]]}])");
    return yard;
}

TEST(MapMaker, AMapSpaceHearsItsGroundAndHoldsThePolygonsWhosePropsSortAmongTheUnits) {
    Made made = make({planted_yard(), TOWER}, zone_layout());
    ASSERT_TRUE(made.ok) << joined(made.faults);
    eng::JsonParseResult parsed = eng::parse_json(made.maps[0].text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const eng::Dictionary file = parsed.value.as_dictionary();
    const eng::Dictionary root = file.get("root").as_dictionary();
    const eng::Dictionary space = child(root, "YardSpace");
    EXPECT_EQ(space.get("type").as_string(), "MapSpace");
    const eng::Dictionary area = child(space, "Area");
    const eng::Dictionary area_props = area.get("properties").as_dictionary();
    // With no layer of its own the area is not found by others; it only detects what its mask
    // lists. The mask of 17 is 1 + 16, two layers.
    EXPECT_EQ(area_props.get("collision_layer").as_int(), 0);
    EXPECT_EQ(area_props.get("collision_mask").as_int(), 17) << "units and the guide arrow";
    EXPECT_EQ(child(area, "Outline").get("properties").as_dictionary().get("polygon").as_array().size(), 4u);

    const eng::Dictionary grove = child(space, "Grove");
    const eng::Dictionary grove_props = grove.get("properties").as_dictionary();
    // The kind is written as a number: 1 for trees here, and 3 for floor_decals further down.
    EXPECT_EQ(grove_props.get("distribution_type").as_int(), 1);
    EXPECT_TRUE(grove_props.get("should_add_modulator").as_bool());
    // The polygon is marked as already calculated, and its props come from the scene instanced
    // under it as Props.
    EXPECT_TRUE(grove_props.get("did_calculate").as_bool());
    EXPECT_DOUBLE_EQ(grove_props.get("edge_clearance").as_float(), 10.0);
    EXPECT_EQ(child(grove, "Props").get("instance").as_string(),
              "main/zone/zones/keep/courtyard/props/YardSpace_Grove");

    // Marks names no space, so it goes under the root's Distributions node. The parent is also
    // part of the props scene's name: Distributions_Marks, against YardSpace_Grove for the trees.
    const eng::Dictionary marks = child(child(root, "Distributions"), "Marks");
    const eng::Dictionary marks_props = marks.get("properties").as_dictionary();
    EXPECT_EQ(marks_props.get("distribution_type").as_int(), 3);
    const std::string skin = marks_props.get("floor_decal_skin").as_dictionary().get("res").as_string();
    EXPECT_EQ(file.get("resources").as_dictionary().get(skin).as_dictionary().get("path").as_string(),
              "main/zone/map_nodes/dist_polygon/skins/prison_floor");
    EXPECT_EQ(child(marks, "Props").get("instance").as_string(),
              "main/zone/zones/keep/courtyard/props/Distributions_Marks");
}

TEST(MapMaker, ShapesThatNameWhatTheMapLacksAreRefused) {
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    const std::string yard = SHAPED_YARD;
    // The patterns hold key and value together, since a bare "North" would first match the wall's
    // own name. The case without a skin removes the trailing comma too, or the text would fail as
    // JSON before the rule is reached. The anchors case shows that a known key is still refused on
    // the wrong kind of polygon.
    const struct {
        std::string layout;
        const char* fault;
    } cases[] = {
        {replaced(yard, "\"wall\": \"North\"", "\"wall\": \"South\""), "\"South\" is no wall of this map"},
        {replaced(yard, "\"start_junction\": \"Cross\"", "\"start_junction\": \"Fork\""),
         "\"Fork\" is no junction of this map"},
        {replaced(yard, "\"shape\": \"t\"", "\"shape\": \"star\""), "\"star\" is not one of the known kinds"},
        {replaced(yard, "\"style\": \"imperium\"", "\"style\": \"marble\""),
         "\"marble\" is not one of the known kinds"},
        {replaced(planted_yard(), "\"kind\": \"trees\"", "\"kind\": \"flowers\""),
         "\"flowers\" is no kind of distribution"},
        {replaced(planted_yard(), "\"space\": \"YardSpace\"", "\"space\": \"Hall\""),
         "\"Hall\" is no map space of this map"},
        {replaced(planted_yard(), "\"fade\": true", "\"anchors\": [[50, 150]]"),
         "only an anchor polygon has anchors"},
        {replaced(planted_yard(), "\"skin\": \"main/zone/map_nodes/dist_polygon/skins/prison_floor\",", ""),
         "floor marks need a skin"},
    };
    for (const auto& c : cases) {
        Made made = make({c.layout, TOWER}, zone_layout());
        EXPECT_FALSE(made.ok) << c.fault;
        EXPECT_NE(joined(made.faults).find(c.fault), std::string::npos) << joined(made.faults);
    }
}

// The prison's own layouts, as the maps are written from them.
std::vector<MapLayout> prison_layouts() {
    // The layouts are read from the source tree named by this variable. If it is not set, or the
    // zone's file cannot be read, the result is empty and the caller's count of four fails.
    const char* root = std::getenv("QUIB_SOURCE_DIR");
    std::vector<MapLayout> out;
    if (!root) return out;
    const std::filesystem::path folder =
        std::filesystem::path(root) / "tools/map_maker/layouts/imperium_prison";
    std::optional<std::string> zone_text = eng::read_file_text(folder / "zone.json");
    if (!zone_text) return out;
    const ZoneLayout zone = zone_layout(zone_text->c_str());
    for (const char* map : {"imperium_cell", "prison_overlook", "jailyard", "prison_gatehouse"}) {
        std::string error;
        std::optional<std::string> text = eng::read_file_text(folder / (std::string(map) + ".json"));
        // A file that cannot be read gives no layout and leaves the error empty, so the failure
        // below shows only the map's name. A map that fails is left out and the others are still
        // read.
        std::optional<MapLayout> layout = text ? read_map_layout(*text, map, zone, error) : std::nullopt;
        EXPECT_TRUE(layout) << map << ": " << error;
        if (layout) out.push_back(std::move(*layout));
    }
    return out;
}

// Finds the nearest point of the segment and compares its distance with the tolerance. Clamping t
// keeps that point between the ends: for a segment from (0, 0) to (10, 0) and p at (12, 1), t
// falls from 1.2 to 1 and the distance is about 2.24, outside a tolerance of 2. The small floor
// under the division lets a segment of no length act as its single point.
bool on_segment(eng::Vector2 p, eng::Vector2 a, eng::Vector2 b, double tolerance) {
    const eng::Vector2 ab = b - a;
    const double t = std::clamp((p - a).dot(ab) / std::max(ab.dot(ab), 1e-9), 0.0, 1.0);
    return (a + ab * t - p).length() <= tolerance;
}

bool on_outline(eng::Vector2 p, const Points& outline, bool closed, double tolerance) {
    // A closed outline gets one more segment, from the last point back to the first: four points
    // give three segments when open and four when closed. An empty outline runs no step either
    // way, so the remainder never divides by zero.
    for (size_t i = 0; i + 1 < outline.size() + (closed ? 1 : 0); ++i)
        if (on_segment(p, outline[i], outline[(i + 1) % outline.size()], tolerance)) return true;
    return false;
}

// A room no hero may enter is seen from outside only: any side of it that opens onto no other room
// would show its floor ending in darkness.
TEST(PrisonMaps, ARoomTheHeroesCannotEnterStandsWalledOnEverySideButWhereItOpensOntoAnother) {
    const std::vector<MapLayout> maps = prison_layouts();
    ASSERT_EQ(maps.size(), 4u);
    int rooms_seen = 0;
    for (const MapLayout& map : maps) {
        for (const Room& room : map.rooms) {
            // The lowest bit marks a room the heroes may enter, and such rooms are not held to
            // this rule.
            if (room.layers & 1u) continue;
            ++rooms_seen;
            const Points& edge = room.polygon;
            for (size_t i = 0; i < edge.size(); ++i) {
                const eng::Vector2 a = edge[i], b = edge[(i + 1) % edge.size()];
                // Samples lie about 10 units apart, and at least two steps ensure one sample
                // inside even a very short side. A side of 95 gives 9 steps and 8 samples.
                const int steps = std::max(2, static_cast<int>((b - a).length() / 10.0));
                // Both corners are left out, because a corner also touches the neighbouring side
                // and could pass for closed on the strength of that side's wall.
                for (int k = 1; k < steps; ++k) {
                    const eng::Vector2 p = a + (b - a) * (static_cast<double>(k) / steps);
                    // Walls with handles do not count, since on_outline measures only straight
                    // lines between points. The room itself is passed over by address, as each
                    // sample lies on its own outline and would always pass.
                    bool closed_off = false;
                    for (const Wall& wall : map.walls)
                        closed_off = closed_off ||
                                     (wall.handles.empty() && on_outline(p, wall.points, wall.closed, 2.0));
                    for (const Room& other : map.rooms)
                        closed_off =
                            closed_off || (&other != &room && on_outline(p, other.polygon, true, 2.0));
                    EXPECT_TRUE(closed_off)
                        << map.map << "'s " << room.name << " lies open at (" << p.x << ", " << p.y << ")";
                    // One open point is enough to report a side; the check then moves on to the
                    // next side.
                    if (!closed_off) break;
                }
            }
        }
    }
    // Without this count the test would pass with nothing checked if no room were closed to the
    // heroes. It has to change when the layouts gain or lose such a room.
    EXPECT_EQ(rooms_seen, 2) << "the jailyard's guard stores and the gatehouse's barracks";
}

}  // namespace
}  // namespace map_maker
