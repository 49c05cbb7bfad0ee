/*
 * Measures what a crowd of animated figures costs per frame, in three widening steps: posing
 * alone, posing plus building draw commands, and posing plus a whole renderer pass into a backend
 * that draws nothing. Each benchmark builds its own crowd before the timed loop, then moves it on
 * by one sixtieth of a second per iteration. Animation state carries over between iterations, so
 * the times average over walking, casting and mixing.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/node.h"
#include "engine/render/canvas.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"

namespace {

// Relative paths, so the benchmark has to be started from the folder that holds data.
const char* const Heroes[] = {
    "data/figures/hero/bandits/bandito.figure.json", "data/figures/hero/brutes/brutus.figure.json",
    "data/figures/hero/jesters/jestavo.figure.json", "data/figures/hero/monks/wanderer.figure.json",
    "data/figures/hero/rangers/skriff.figure.json",  "data/figures/hero/reapers/darian.figure.json"};

// 40 hero figures (30 bones each), each walking on the movement track while a cast on the skill
// track mixes in and out over it.
struct Crowd {
    eng::Node root;
    int frame = 0;

    Crowd() {
        for (int i = 0; i < 40; ++i) {
            auto* s = root.create_child<eng::SkeletalSprite>();
            // Leaves pose() as the one place that advances the figures.
            s->set_update_mode(eng::SkeletalSprite::UpdateMode::MANUAL);
            s->set_figure_path(Heroes[i % 6]);
            // Rows of ten, by integer division: figure 13 stands at x = 40 + 3 * 130 = 430, y =
            // 200 + 1 * 150 = 350.
            s->set_position({40.0 + (i % 10) * 130, 200.0 + (i / 10) * 150});
            // The offset keeps the walks out of step; figure 13 starts 0.65 s in.
            s->get_animation_state()->set_animation(3, "left/move", true)->set_track_time(i * 0.05);
            s->advance_physics(4);
        }
    }
    void pose() {
        ++frame;
        for (size_t i = 0; i < sprites_size(); ++i) {
            // The cast holds because the constructor puts nothing but sprites under root; another
            // kind of child would break it.
            auto* s = static_cast<eng::SkeletalSprite*>(root.get_child(int(i)));
            eng::AnimationState& state = *s->get_animation_state();
            // A new cast every second, staggered, so the skill track is always mixing somewhere.
            if ((frame + int(i) * 3) % 60 == 0) {
                // Figure 0 casts at frame 60, figure 1 at 57, and figure 20 together with figure
                // 0, since 20 * 3 = 60. The empty animation queued behind the cast fades the track
                // out, letting the walk show again.
                state.set_animation(10, "left/attack2", false);
                state.add_empty_animation(10, 0.16, 0.0);
            }
            s->advance(1.0 / 60);
            // Reading the skeleton poses it, as drawing would.
            benchmark::DoNotOptimize(s->get_skeleton());
        }
    }
    size_t sprites_size() const { return size_t(root.get_child_count()); }
};

void BM_FortyFiguresPose(benchmark::State& st) {
    Crowd crowd;
    for (auto _ : st) crowd.pose();
}
BENCHMARK(BM_FortyFiguresPose)->Unit(benchmark::kMicrosecond);

void BM_FortyFiguresPoseAndDrawCommands(benchmark::State& st) {
    Crowd crowd;
    eng::Canvas canvas;
    size_t commands = 0, vertices = 0;
    for (auto _ : st) {
        crowd.pose();
        // Reset each iteration, so the counters report the last frame and not a sum over the run.
        commands = 0;
        vertices = 0;
        for (int i = 0; i < crowd.root.get_child_count(); ++i) {
            // The canvas is reused for each figure, so its sizes must be added up before the next
            // clear.
            canvas.clear();
            static_cast<eng::SkeletalSprite*>(crowd.root.get_child(i))->_draw(canvas);
            commands += canvas.commands().size();
            vertices += canvas.vertices().size();
        }
        benchmark::DoNotOptimize(commands);
    }
    st.counters["draw_commands"] = double(commands);
    st.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_FortyFiguresPoseAndDrawCommands)->Unit(benchmark::kMicrosecond);

void BM_FortyFiguresFrameThroughTheRenderer(benchmark::State& st) {
    Crowd crowd;
    eng::NullBackend backend;
    eng::Renderer renderer(backend);
    for (auto _ : st) {
        crowd.pose();
        renderer.draw_frame(&crowd.root);
    }
    st.counters["items"] = renderer.get_items_drawn();
}
BENCHMARK(BM_FortyFiguresFrameThroughTheRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
