// The map maker turns layouts into map scenes, and refuses layouts a map could not be played on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/geom/polygon.h"
#include "tools/map_maker/geometry.h"
#include "tools/map_maker/layout.h"
#include "tools/map_maker/map_scene.h"

namespace map_maker {
namespace {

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
const char* TOWER = R"({"map": "tower",
  "rooms": [{"name": "Floor", "ground": "prison_flagstone", "polygon": [[0, 0], [300, 0], [300, 300], [0, 300]]}],
  "exits": [{"name": "ToYard", "to_map": "courtyard", "rect": [0, 100, 40, 100],
             "arrival": {"position": [100, 150]}}],
  "encounters": [{"beat": "TOWER", "index": 1, "position": [150, 150]}]})";

ZoneLayout zone_layout(const char* text = ZONE) {
    std::string error;
    std::optional<ZoneLayout> z = read_zone_layout(text, error);
    EXPECT_TRUE(z) << error;
    return z.value_or(ZoneLayout{});
}

struct Made {
    bool ok;
    std::vector<MadeMap> maps;
    std::vector<std::string> faults;
};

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
    out.ok = out.faults.empty() && make_zone_maps(zone, layouts, out.maps, out.faults);
    return out;
}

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
    std::vector<Polygon> blocks = wall_block(yard->walls[0], brick);
    std::vector<Piece> pieces = walkable({&yard->rooms[0]}, blocks);
    // The wall's half thickness and its face below the line leave the yard from y = 64 + 16 down.
    const double open = 300 - brick.face_depth - brick.thickness / 2;
    EXPECT_NEAR(pieces_area(pieces), 400 * open, 400 * 1.0);
    NavMesh mesh = nav_mesh(pieces);
    EXPECT_EQ(mesh.unfilled, 0);
    double covered = 0;
    for (const auto& poly : mesh.polygons) {
        Polygon pts;
        for (int32_t i : poly) pts.push_back(mesh.vertices[static_cast<size_t>(i)]);
        EXPECT_TRUE(eng::geom::is_polygon_convex(pts));
        covered += eng::geom::polygon_area(pts);
    }
    EXPECT_NEAR(covered, pieces_area(pieces), 1.0);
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
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].holes.size(), 1u) << "the tower's parts join into one hole";
    EXPECT_FALSE(on_pieces({300, 160}, pieces)) << "inside the tower";
    EXPECT_FALSE(on_pieces({300, 280}, pieces)) << "under its front face";
    EXPECT_EQ(nav_mesh(pieces).unfilled, 0);
}

TEST(MapMaker, AZonesMapsComeOutAsSceneFilesWithEveryPlaceTheZoneNeeds) {
    Made made = make({COURTYARD, TOWER}, zone_layout());
    ASSERT_TRUE(made.ok) << joined(made.faults);
    ASSERT_EQ(made.maps.size(), 2u);
    const MadeMap& yard = made.maps[0];
    eng::JsonParseResult parsed = eng::parse_json(yard.text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    eng::Dictionary root = parsed.value.as_dictionary().get("root").as_dictionary();
    EXPECT_EQ(root.get("instance").as_string(), "main/zone/map/map");
    // The exit list names the tower; the tower's arrival point waits for it.
    EXPECT_NE(yard.text.find(R"("exit_maps": ["tower"])"), std::string::npos);
    EXPECT_NE(yard.text.find(R"("name": "FromTower")"), std::string::npos);
    EXPECT_NE(yard.text.find(R"("name": "YARD_0")"), std::string::npos);
    // The same layouts give the same files, byte for byte.
    Made again = make({COURTYARD, TOWER}, zone_layout());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.maps[0].text, yard.text);
    EXPECT_EQ(again.maps[1].text, made.maps[1].text);
}

TEST(MapMaker, LayoutsAMapCouldNotBePlayedOnAreRefusedWithTheReason) {
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::vector<std::string> layouts;
        const char* fault;
    };
    const std::string yard = COURTYARD, tower = TOWER;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Made made = make(c.layouts, zone_layout());
        EXPECT_FALSE(made.ok);
        EXPECT_NE(joined(made.faults).find(c.fault), std::string::npos) << joined(made.faults);
    }
}

}  // namespace
}  // namespace map_maker
