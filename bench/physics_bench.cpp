// One physics tick of a map: areas (triggers, map spaces, clickables), wall colliders and moving
// bodies that slide, all stepped through the scene tree as the game runs them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr double MAP_SIZE = 4000.0;

// Wanders about and turns round at the map's edge.
struct Wanderer : eng::CharacterBody2D {
    eng::Vector2 heading;
    void _physics_process(double) override {
        eng::Vector2 p = get_position();
        // Each axis turns on its own, so a body meeting the left or right edge keeps its vertical
        // heading.
        if (p.x < 50 || p.x > MAP_SIZE - 50) heading.x = -heading.x;
        if (p.y < 50 || p.y > MAP_SIZE - 50) heading.y = -heading.y;
        set_velocity(heading);
        move_and_slide();
    }
};

struct MapScene {
    eng::SceneTree tree;
    std::vector<eng::Area2D*> areas;

    // The fixed seed makes scenes repeatable, but areas, walls and bodies draw from one sequence
    // in that order: changing the number of areas or walls moves everything placed after them.
    // With those two fixed, a run with 250 bodies starts its first 100 just where the run with 100
    // does.
    MapScene(int area_count, int body_count, int wall_count) {
        eng::RandomNumberGenerator rng;
        rng.set_seed(7);
        auto* map = tree.get_root()->create_child<eng::Node2D>();
        for (int i = 0; i < area_count; ++i) {
            auto* a = map->create_child<eng::Area2D>();
            a->set_position({rng.randf_range(0, MAP_SIZE), rng.randf_range(0, MAP_SIZE)});
            // Odd indices become circles and even ones rectangles, so 500 areas give 250 of each.
            if (i % 2)
                a->create_child<eng::CollisionShape2D>(
                    std::make_shared<eng::CircleShape2D>(rng.randf_range(20, 120)));
            else
                a->create_child<eng::CollisionShape2D>(std::make_shared<eng::RectangleShape2D>(
                    eng::Vector2(rng.randf_range(40, 240), rng.randf_range(40, 240))));
            // Empty handlers give both signals a listener, so the tick includes the cost of
            // calling one.
            a->body_entered.connect([](eng::PhysicsBody2D*) {});
            a->body_exited.connect([](eng::PhysicsBody2D*) {});
            areas.push_back(a);
        }
        for (int i = 0; i < wall_count; ++i) {
            auto* w = map->create_child<eng::StaticBody2D>();
            eng::Vector2 at{rng.randf_range(0, MAP_SIZE), rng.randf_range(0, MAP_SIZE)};
            // The wall's node stays at the origin and the 120 by 30 outline carries the position
            // in its own points.
            w->create_child<eng::CollisionPolygon2D>(std::vector<eng::Vector2>{
                at, at + eng::Vector2(120, 0), at + eng::Vector2(120, 30), at + eng::Vector2(0, 30)});
        }
        for (int i = 0; i < body_count; ++i) {
            auto* b = map->create_child<Wanderer>();
            b->set_position({rng.randf_range(50, MAP_SIZE - 50), rng.randf_range(50, MAP_SIZE - 50)});
            // A random direction at 200 units a second, about 3.3 units a tick.
            b->heading = eng::Vector2::from_angle(rng.randf_range(0, eng::TAU)) * 200.0;
            b->create_child<eng::CollisionShape2D>(std::make_shared<eng::CircleShape2D>(10.0));
        }
        // Ten untimed frames take the scene past its start, when all the nodes are new to the
        // physics world.
        for (int i = 0; i < 10; ++i) tree.step(1.0 / 60);
    }
};

// The figure: 500 areas and 100 moving bodies; the argument is the number of bodies.
void BM_PhysicsTick(benchmark::State& state) {
    MapScene scene(500, static_cast<int>(state.range(0)), 60);
    auto world = eng::PhysicsWorld::of(scene.tree);
    for (auto _ : state) scene.tree.step(1.0 / 60);
    // Read once after the loop, so it is a single reading and not an average over the iterations.
    state.counters["pair_tests"] = static_cast<double>(world->get_last_pair_tests());
}
BENCHMARK(BM_PhysicsTick)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Areas alone (nothing moves): what the tick costs a map at rest.
void BM_PhysicsTickAtRest(benchmark::State& state) {
    MapScene scene(500, 0, 60);
    for (auto _ : state) scene.tree.step(1.0 / 60);
}
BENCHMARK(BM_PhysicsTickAtRest)->Unit(benchmark::kMicrosecond);

void BM_PickPoint(benchmark::State& state) {
    // The scene is not stepped inside the loop, so the bodies stand still and only the query is
    // timed.
    MapScene scene(500, 100, 60);
    auto world = eng::PhysicsWorld::of(scene.tree);
    double x = 0;
    for (auto _ : state) {
        // Steps down the falling diagonal from x = 37. 3996 is still within the limit, so 4033 is
        // picked once, with y = -33 just off the map, before x returns to 0.
        x = x > MAP_SIZE ? 0 : x + 37.0;
        benchmark::DoNotOptimize(world->pick({x, MAP_SIZE - x}));
    }
}
BENCHMARK(BM_PickPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
