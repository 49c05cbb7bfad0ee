/*
 * Shows a gate and a bonfire at work on a map in a real window. Both scenes are placed by hand and
 * then set off by emitting their areas' signals, with no unit walking in. After each signal the
 * world is stepped for a while and a shot is taken, and the gate's progress and the current camera
 * are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/render/renderer.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "main/game_types.h"
#include "main/zone/bonfire_map_node.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/map_gate.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"
#include "tests/support/shot_window.h"

namespace quib::test {
namespace {

// The packaged gate and bonfire on a map in a real window: the gate swinging open for someone
// stepping up, then the party resting at the fire under the rest camera and the bars. Set
// QUIB_SHOT_DIR to keep the shots.
TEST(GateAndBonfireInAWindow, TheGateSwingsOpenAndTheRestCinematicShows) {
    test_support::ShotWindow window;
    if (!window.open(eng::Color(0.2, 0.22, 0.16, 1)))
        GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    ServiceWorld world;
    register_game_types();
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->current_map = "prison_gatehouse";
    world.zone->set_zone_as_visited(Zone::IMPERIUM_PRISON);
    auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "prison_gatehouse");
    Map* map = owned.get();
    world.zone->map = world.zone->map_canvas->add_child(std::move(owned));
    // Loads a scene, hangs it on the map and returns the node, which the map then owns. The
    // callers cast it to the type the scene is known to hold.
    auto place = [&](const char* scene, eng::Vector2 at) {
        eng::Node* node = map->add_child(eng::ResourceLoader::load_scene(scene)->instantiate());
        static_cast<eng::Node2D*>(node)->set_position(at);
        return node;
    };
    auto* gate = static_cast<MapGate*>(place("main/zone/map_nodes/gate/map_gate", {-160, 40}));
    auto* bonfire = static_cast<BonfireMapNode*>(place("main/zone/map_nodes/bonfire/bonfire", {180, 40}));
    QuibCamera2D* map_camera = dynamic_cast<QuibCamera2D*>(map->get_node_or_null("MapCamera"));
    ASSERT_NE(map_camera, nullptr);
    map_camera->set_zoom({2.0, 2.0});
    // The renderer draws the world's own tree, so it is attached before the first step.
    window.app.get_renderer().attach(world.tree);
    ZoneGlob::get().emit_map_terrain_ready();

    // One more step comes before each save, so the picture shows the current state.
    auto shot = [&](const char* name) {
        world.step(1.0 / 60.0);
        window.save(name);
    };
    gate->area()->presence_entered.emit();
    // Thirty frames and the one in shot() make about half a second, which must leave the gate
    // between shut and fully open for the checks below.
    world.step(1.0 / 60.0, 30);
    shot("quib_gate_opening.png");
    EXPECT_GT(gate->progress(), 0.0);
    EXPECT_LT(gate->progress(), gate->animation_length());

    bonfire->on_off_area()->presence_entered.emit();
    // Well over a second, to let the rest scene take hold before the shot.
    world.step(1.0 / 60.0, 80);
    shot("quib_bonfire_rest.png");
    EXPECT_EQ(CameraGlob::get().current_camera(), bonfire->rest_camera());
    // The zone releases the map before the world that owns it goes away.
    world.zone->map = nullptr;
}

}  // namespace
}  // namespace quib::test
