/*
 * Times one scene-tree step in which a camera follows a moving node while a limit polygon and a
 * looping director act on it. The setup hangs everything under one main node, which is also
 * registered as the global root scene. Each iteration moves the hero, restarts the director if its
 * sequence has ended, then steps the tree, so that the step sees the new position.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/render/polygon_2d.h"
#include "main/glob.h"
#include "main/zone/camera_director.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_system.h"
#include "main/zone/quib_camera_2d.h"

namespace {

using namespace quib;

// One frame of a map whose camera follows a walking hero, framed inside a 16-sided limit polygon
// that keeps the whole view in, while a director shakes, punches and focuses on a statue in a loop
// (target: under 20 µs a frame in Release).
void BM_CameraFrameWithLimitAndDirector(benchmark::State& state) {
    eng::SceneTree tree;
    eng::Node* main = tree.get_root()->create_child<eng::Node>();
    main->create_child<CameraSystem>();
    Glob::get().set_root_scene(main);

    auto* limit = main->create_child<eng::Polygon2D>();
    std::vector<eng::Vector2> ring;
    // Corner i lies i/16 of a turn round an ellipse with half-axes 2400 and 1600: i = 0 gives
    // (2400, 0) and i = 4 about (0, 1600).
    for (int i = 0; i < 16; ++i) {
        const double a = 2.0 * M_PI * i / 16;
        ring.emplace_back(std::cos(a) * 2400.0, std::sin(a) * 1600.0);
    }
    limit->set_polygon(ring);
    auto* hero = main->create_child<eng::Node2D>();
    auto* statue = main->create_child<eng::Node2D>();
    statue->set_name("Statue");
    statue->set_position({300, -200});

    auto* camera = main->create_child<QuibCamera2D>();
    camera->follow_mode = QuibCamera2D::FollowMode::FRAMED;
    camera->follow_target = eng::WeakRef<eng::Node2D>(hero);
    camera->dead_zone = {200, 120};
    camera->follow_damping = true;
    camera->limit_polygon = eng::WeakRef<eng::Polygon2D>(limit);
    camera->limit_polygon_inset_to_frame = true;
    camera->set_priority(CameraGlob::PRIORITY_MAP);

    auto* director = main->create_child<CameraDirector>();
    director->sequence = std::make_shared<CameraDirectorSequence>();
    CameraWaypoint shake;
    shake.kind = CameraWaypoint::Kind::SHAKE;
    shake.amount = 6.0;
    CameraWaypoint punch;
    punch.kind = CameraWaypoint::Kind::ZOOM_PUNCH;
    CameraWaypoint focus;
    focus.kind = CameraWaypoint::Kind::FOCUS_NODE;
    // Reads as up from the director to main, then down to the statue, so the two must stay
    // siblings and the name must match.
    focus.target_node = "../Statue";
    focus.hold_after = 0.5;
    CameraWaypoint wait;
    wait.duration = 1.0;
    director->sequence->waypoints = {shake, punch, focus, wait};

    const double dt = 1.0 / 60.0;
    double t = 0.0;
    for (auto _ : state) {
        t += dt;
        // The hero does leave the ring: when t * 0.3 reaches pi he is near (-2000, -1039), outside
        // the ellipse, so the limit has work to do.
        hero->set_position({std::cos(t * 0.3) * 2000.0, std::sin(t * 0.5) * 1200.0});
        if (!director->is_playing()) director->play();
        tree.step(dt);
        benchmark::DoNotOptimize(camera->get_global_position());
    }
    // The tree takes main with it on return, so the global must let go of it first.
    Glob::get().set_root_scene(nullptr);
}
BENCHMARK(BM_CameraFrameWithLimitAndDirector)->Unit(benchmark::kMicrosecond);

}  // namespace
