// Navigation on a map of about 2,000 polygons: path queries, and 64 avoiding agents following paths
// through one physics tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_agent_2d.h"
#include "engine/nav/navigation_region_2d.h"

namespace {

constexpr int COLUMNS = 46, ROWS = 45;
constexpr double CELL = 60.0;

// Columns 3, 10, ... 45 (seven) meet rows 2, 7, ... 42 (nine), which leaves 63 holes and 46 * 45 -
// 63 = 2007 walkable cells.
bool is_pillar(int i, int j) { return i % 7 == 3 && j % 5 == 2; }

// Draws cells until one is not a pillar. The 0.2 to 0.8 offset keeps the point at least 12 units
// from the cell's edges, the radius the walkers are given.
eng::Vector2 random_open_point(eng::RandomNumberGenerator& rng) {
    for (;;) {
        int i = static_cast<int>(rng.randi_range(0, COLUMNS - 1)),
            j = static_cast<int>(rng.randi_range(0, ROWS - 1));
        if (!is_pillar(i, j))
            return {(i + rng.randf_range(0.2, 0.8)) * CELL, (j + rng.randf_range(0.2, 0.8)) * CELL};
    }
}

// A unit stand-in that walks its agent's path with avoidance, and picks a new goal on arrival.
struct Walker : eng::Node2D {
    eng::NavigationAgent2D* agent = nullptr;
    // Borrowed from the scene and set by whoever creates the walker. It must be set before the
    // tree steps, as the physics tick dereferences it when a path is finished.
    eng::RandomNumberGenerator* rng = nullptr;
    Walker() {
        agent = create_child<eng::NavigationAgent2D>();
        agent->set_avoidance_enabled(true);
        agent->set_max_speed(150);
        agent->set_radius(12);
        agent->set_neighbor_distance(120);
        // The tick only asks for a velocity; the walker moves when the agent answers through this
        // signal.
        agent->velocity_computed.connect(this, &Walker::on_safe_velocity);
    }
    void _physics_process(double dt) override {
        if (agent->is_navigation_finished()) agent->set_target_position(random_open_point(*rng));
        eng::Vector2 to = agent->get_next_path_position() - get_global_position();
        // The speed is capped so that one tick does not overshoot the next path point: at 1/60 s a
        // point 1 unit away gives 60, where 150 would carry the walker 2.5 units.
        agent->set_velocity(to.normalized() * std::min(150.0, to.length() / dt));
    }
    // The signal brings no time step, so the tree's fixed physics step turns the velocity into a
    // distance.
    void on_safe_velocity(eng::Vector2 v) { translate(v * eng::SceneTree::PHYSICS_DELTA); }
};

struct NavScene {
    eng::SceneTree tree;
    eng::RandomNumberGenerator rng;
    eng::Node2D* map = nullptr;

    NavScene() {
        rng.set_seed(11);
        map = tree.get_root()->create_child<eng::Node2D>();
        // The region has to stay the map's first child: BM_NavBake fetches it as child 0.
        auto* region = map->create_child<eng::NavigationRegion2D>();
        std::vector<std::vector<eng::Vector2>> polys;
        for (int i = 0; i < COLUMNS; ++i)
            for (int j = 0; j < ROWS; ++j) {
                if (is_pillar(i, j)) continue;
                double x = i * CELL, y = j * CELL;
                // One square per open cell. Neighbours repeat the same corner coordinates exactly,
                // since whole multiples of 60 carry no rounding error.
                polys.push_back({{x, y}, {x + CELL, y}, {x + CELL, y + CELL}, {x, y + CELL}});
            }
        region->set_polygons(std::move(polys));
        tree.step(1.0 / 60);
    }
};

void BM_NavPathQuery(benchmark::State& state) {
    NavScene scene;
    auto nav = eng::NavMap::of(scene.tree);
    std::vector<std::pair<eng::Vector2, eng::Vector2>> queries;
    // The queries are drawn ahead of the loop, so random numbers and rejected pillar cells are not
    // timed.
    for (int i = 0; i < 1000; ++i)
        queries.push_back({random_open_point(scene.rng), random_open_point(scene.rng)});
    size_t k = 0;
    for (auto _ : state) {
        auto& q = queries[k++ % queries.size()];
        benchmark::DoNotOptimize(nav->get_path(q.first, q.second, 1));
    }
    state.counters["polygons"] = static_cast<double>(nav->get_polygon_count());
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

void BM_NavClosestPointOwner(benchmark::State& state) {
    NavScene scene;
    auto nav = eng::NavMap::of(scene.tree);
    size_t k = 0;
    for (auto _ : state) {
        // Walks a diagonal in 997 steps, from (0, 2700) towards (2760, 0), so successive queries
        // ask about different places.
        double t = static_cast<double>(k++ % 997) / 997.0;
        benchmark::DoNotOptimize(
            nav->get_closest_point_owner({t * COLUMNS * CELL, (1 - t) * ROWS * CELL}, 1));
    }
}
BENCHMARK(BM_NavClosestPointOwner)->Unit(benchmark::kMicrosecond);

// The figure: 64 agents with avoidance following paths, one physics tick.
void BM_NavAgentsTick(benchmark::State& state) {
    NavScene scene;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = scene.map->create_child<Walker>();
        // All walkers share the scene's generator, so the goals they pick depend on the order in
        // which they tick.
        w->rng = &scene.rng;
        w->set_position(random_open_point(scene.rng));
        w->agent->set_target_position(random_open_point(scene.rng));
    }
    // Half a second of walking goes by untimed, so the loop measures agents already on their way.
    for (int i = 0; i < 30; ++i) scene.tree.step(1.0 / 60);
    for (auto _ : state) scene.tree.step(1.0 / 60);
}
BENCHMARK(BM_NavAgentsTick)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_NavBake(benchmark::State& state) {
    NavScene scene;
    auto nav = eng::NavMap::of(scene.tree);
    auto* region = scene.map->get_child(0);
    for (auto _ : state) {
        // Each pass leaves the region enabled, as it found it. Both switches and the sync are
        // inside the timing.
        static_cast<eng::NavigationRegion2D*>(region)->set_enabled(false);
        static_cast<eng::NavigationRegion2D*>(region)->set_enabled(true);
        nav->sync();
    }
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

}  // namespace
