#include <gtest/gtest.h>

#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/renderer.h"
#include "main/game_types.h"
#include "main/zone/map/map.h"
#include "main/zone/map_nodes/map_wall/wall_segment.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"
#include "tests/support/shot_window.h"

namespace quib::test {
namespace {

// Every layer of every wall, cliff and vertical wall on a map that has a shape is filled.
void expect_filled(eng::Node& node, const std::string& map) {
    if (auto* poly = dynamic_cast<eng::Polygon2D*>(&node); poly && poly->get_polygon().size() >= 3) {
        EXPECT_FALSE(poly->get_triangles().empty()) << map << ": " << poly->get_path();
    }
    for (eng::Node* child : node.get_children()) expect_filled(*child, map);
}

// The prison's maps and the tutorial meadow in a real window, the whole map in view: walls with
// their caps and faces, archways, cliffs and paths. Set QUIB_SHOT_DIR to keep the shots.
TEST(MapLooksInAWindow, ThePrisonAndTheMeadowDrawTheirWallsCliffsAndPaths) {
    test_support::ShotWindow window;
    if (!window.open(eng::Color(0.05, 0.05, 0.06, 1)))
        GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    ServiceWorld world;
    register_game_types();
    window.app.get_renderer().attach(world.tree);
    const struct {
        Zone zone;
        const char* map;
        eng::Vector2 centre;
        double zoom;
    } maps[] = {
        {Zone::IMPERIUM_PRISON, "jailyard", {800, 520}, 0.78},
        {Zone::IMPERIUM_PRISON, "prison_overlook", {600, 330}, 1.1},
        {Zone::IMPERIUM_PRISON, "imperium_cell", {200, 340}, 0.66},
        {Zone::IMPERIUM_PRISON, "prison_gatehouse", {650, 450}, 1.0},
        {Zone::DEBUG_ZONE, "tutorial", {450, 250}, 1.4},
    };
    for (const auto& m : maps) {
        world.zone->current_zone = m.zone;
        world.zone->current_map = m.map;
        auto owned = ZoneGlob::create_map(m.zone, m.map);
        ASSERT_NE(owned, nullptr) << m.map;
        Map* map = owned.get();
        world.zone->map = world.zone->map_canvas->add_child(std::move(owned));
        auto* camera = dynamic_cast<QuibCamera2D*>(map->get_node_or_null("MapCamera"));
        ASSERT_NE(camera, nullptr);
        camera->auto_follow_active_hero = false;
        camera->set_position(m.centre);
        camera->set_zoom({m.zoom, m.zoom});
        world.step(1.0 / 60.0, 3);
        expect_filled(*map, m.map);
        window.save((std::string("quib_map_") + m.map + ".png").c_str());
        world.zone->map = nullptr;
        map->queue_free();
        world.step(1.0 / 60.0);
    }
}

}  // namespace
}  // namespace quib::test
