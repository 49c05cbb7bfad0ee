// The committed maps load as the game loads them, and hold what the zone system looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/shape_2d.h"
#include "engine/render/line_2d.h"
#include "engine/render/polygon_2d.h"
#include "main/game_types.h"
#include "main/helper/math_glob.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"
#include "main/unit/unit_glob.h"
#include "main/zone/bonfire_map_node.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_exits.h"
#include "main/zone/map/map_navigation.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/map_nodes/map_path/path_segment.h"
#include "main/zone/zone_glob.h"

namespace quib {
namespace {

using Zone = ZoneGlob::Zone;

struct MapName {
    Zone zone;
    const char* name;
};

const MapName MAPS[] = {
    {Zone::IMPERIUM_PRISON, "imperium_cell"}, {Zone::IMPERIUM_PRISON, "prison_overlook"},
    {Zone::IMPERIUM_PRISON, "jailyard"},      {Zone::IMPERIUM_PRISON, "prison_gatehouse"},
    {Zone::DEBUG_ZONE, "tutorial"},           {Zone::DEBUG_ZONE, "quibrebro"},
};

template <class T>
std::vector<T*> all_of(eng::Node* node) {
    std::vector<T*> out;
    if (auto* t = dynamic_cast<T*>(node)) out.push_back(t);
    for (eng::Node* child : node->get_children())
        for (T* t : all_of<T>(child)) out.push_back(t);
    return out;
}

// The party's ground: a point on a navigation region heroes may walk.
bool party_walks(const std::vector<MapNavigation*>& navs, eng::Vector2 p) {
    for (MapNavigation* nav : navs)
        if ((nav->get_navigation_layers() & 1u) && nav->get_closest_point(p).distance_to(p) < 0.5)
            return true;
    return false;
}

// How far from a bonfire its rest begins: the reach of its area's circle.
double rest_radius(const BonfireMapNode& fire) {
    double rest = 0.0;
    if (OnOffArea* area = fire.on_off_area())
        for (eng::CollisionShape2D* shape : all_of<eng::CollisionShape2D>(area))
            if (auto* circle = dynamic_cast<eng::CircleShape2D*>(shape->get_shape().get()))
                rest = std::max(rest, circle->get_radius());
    return rest;
}

// Each map builds without a line of complaint, has a default or matching spawn point on its
// walkable ground, ground to draw, and exits that its exit list names and that a party can reach.
TEST(MapFiles, EveryMapLoadsWithGroundNavigationSpawnPointsAndListedExits) {
    register_game_types();
    for (const MapName& m : MAPS) {
        SCOPED_TRACE(m.name);
        eng::LogCapture log;
        std::unique_ptr<Map> map = ZoneGlob::create_map(m.zone, m.name);
        ASSERT_TRUE(map);
        for (const eng::LogLine& line : log.lines())
            EXPECT_LT(line.level, eng::LogLevel::WARNING) << line.text;
        std::vector<SpawnPoint*> spawns = all_of<SpawnPoint>(map.get());
        ASSERT_FALSE(spawns.empty());
        std::vector<MapNavigation*> navs = all_of<MapNavigation>(map.get());
        ASSERT_FALSE(navs.empty());
        auto walkable = [&](eng::Vector2 p) { return party_walks(navs, p); };
        for (SpawnPoint* s : spawns) EXPECT_TRUE(walkable(s->get_global_position())) << s->get_name();
        EXPECT_FALSE(all_of<eng::Polygon2D>(map.get()).empty());
        for (MapExitOnOffArea* exit : all_of<MapExitOnOffArea>(map.get())) {
            EXPECT_NE(std::find(map->exit_maps.begin(), map->exit_maps.end(), exit->to_map),
                      map->exit_maps.end())
                << exit->get_name();
            // Some ground the party walks lies under the exit's rectangle.
            bool reached = false;
            for (int dx = -20; dx <= 20 && !reached; dx += 4)
                for (int dy = -80; dy <= 80 && !reached; dy += 8)
                    reached = walkable(exit->get_global_position() + eng::Vector2(dx, dy));
            EXPECT_TRUE(reached) << exit->get_name();
        }
    }
}

// A party put round a bonfire (a saved game loaded there, the rest after a lost fight) stands on
// ground it can walk and clear of the fire; one hero or two, the prison's party, stand where the
// fire's rest begins at once.
TEST(MapFiles, APartyPlacedAtABonfireStandsClearOfTheFire) {
    register_game_types();
    int fires = 0;
    for (const MapName& m : MAPS) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<Map> map = ZoneGlob::create_map(m.zone, m.name);
        ASSERT_TRUE(map);
        std::vector<MapNavigation*> navs = all_of<MapNavigation>(map.get());
        auto walkable = [&](eng::Vector2 p) { return party_walks(navs, p); };
        for (BonfireMapNode* fire : all_of<BonfireMapNode>(map.get())) {
            ++fires;
            const double rest = rest_radius(*fire);
            for (int heroes = 1; heroes <= 3; ++heroes) {
                const std::vector<eng::Vector2> places = MathGlob::get_positions_around_circle(
                    Map::LoadoutCircleRadius, heroes, UnitGlob::get_rotation_from_facing(fire->facing),
                    fire->get_spawn_position());
                for (eng::Vector2 p : places) {
                    const double from_fire = p.distance_to(fire->get_global_position());
                    EXPECT_GE(from_fire, 50.0) << fire->get_name() << ", " << heroes
                                               << " heroes: one stands in the fire at " << p.x << ", " << p.y;
                    if (heroes <= 2) {
                        EXPECT_LE(from_fire, rest) << fire->get_name() << ", " << heroes
                                                   << " heroes: one stands outside the fire's rest";
                    }
                    EXPECT_TRUE(walkable(p))
                        << fire->get_name() << ", " << heroes << " heroes: " << p.x << ", " << p.y;
                }
            }
        }
    }
    EXPECT_GE(fires, 3) << "the cell's, the overlook's and the gatehouse's";
}

// The story's first errand, finding the guard room's fire, is done wherever the fire's rest begins:
// a hero under the fire's close camera has found it.
TEST(MapFiles, TheGuardRoomsFireIsFoundWhereverItsRestBegins) {
    register_game_types();
    std::unique_ptr<Map> map = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "imperium_cell");
    ASSERT_TRUE(map);
    std::shared_ptr<QuestDef> quest = QuestGlob::get().get_quest_def(eng::StringName("prison_break"));
    ASSERT_NE(quest, nullptr);
    ASSERT_FALSE(quest->objectives.empty());
    const std::shared_ptr<ObjectiveTarget>& place = quest->objectives.front()->target;
    ASSERT_NE(place, nullptr);
    BonfireMapNode* fire = nullptr;
    for (BonfireMapNode* b : all_of<BonfireMapNode>(map.get()))
        if (b->bonfire_id == place->bonfire_id) fire = b;
    ASSERT_NE(fire, nullptr) << place->bonfire_id;
    ASSERT_NE(fire->on_off_area(), nullptr);
    const double rest = rest_radius(*fire);
    ASSERT_GT(rest, 0.0);
    EXPECT_GE(place->radius, rest) << "a hero resting at the fire, short of the errand's reach";
}

// A path's strip covers its whole length: no stretch of it is left out of the drawing, however its
// bends clip against each other.
TEST(MapFiles, EveryPathDrawsItsWholeLength) {
    register_game_types();
    for (const MapName& m : MAPS) {
        std::unique_ptr<Map> map = ZoneGlob::create_map(m.zone, m.name);
        ASSERT_TRUE(map) << m.name;
        eng::SceneTree tree;
        Map* shown = static_cast<Map*>(tree.get_root()->add_child(std::move(map)));
        for (PathSegment* path : all_of<PathSegment>(shown)) {
            auto* line = path->get_node_as<eng::Line2D>("Line2D");
            ASSERT_NE(line, nullptr);
            const std::vector<eng::Vector2>& points = line->get_points();
            double length = 0.0;
            for (size_t i = 1; i < points.size(); ++i) length += points[i - 1].distance_to(points[i]);
            const eng::Line2D::Band& band = line->get_band();
            double area = 0.0;
            for (size_t t = 0; t + 2 < band.triangles.size(); t += 3) {
                const eng::Vector2 a = band.points[band.triangles[t]], b = band.points[band.triangles[t + 1]],
                                   c = band.points[band.triangles[t + 2]];
                area += std::abs((b - a).cross(c - a)) / 2.0;
            }
            EXPECT_GT(area, 0.95 * length * line->get_width()) << m.name << ": " << path->get_name();
        }
    }
}

}  // namespace
}  // namespace quib
