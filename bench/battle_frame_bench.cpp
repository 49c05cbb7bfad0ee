// A running battle of seven units (three heroes against four foes, all in their figures) as the player
// sees it: one item is one frame, the battle's step and the renderer's pass into the OpenGL backend in
// a real (hidden) window, with the buffer swap and the wait for the GPU, and the same frames into the
// null backend. A battle that ends is fought anew outside the timing. Beside them, a frame with
// nothing in it, ours and the reference program's: what every frame pays the driver whatever it
// draws. The GL frames need a display: run under `xvfb-run -a -s "-screen 0 1408x792x24"`.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/bench_arena.h"
#include "bench/gl_bench_window.h"
#include "bench/reference_program.h"
#include "engine/core/log.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "tests/battle/battle_arena.h"

namespace {

constexpr double Frame = 1.0 / 60.0;

// A battle under way: asked for, started and a second in, so every unit is on its bar or walking.
std::unique_ptr<quib::test::BattleArena> battle_under_way(uint64_t seed) {
    auto arena = std::make_unique<quib::test::BattleArena>(seed);
    arena->start();
    arena->world.step(Frame, 60);
    return arena;
}

void BM_GlFrame_BattleOfSevenUnits(benchmark::State& state) {
    eng::set_log_to_stderr(false);
    bench::GlBench* gl = bench::GlBench::open(state);
    if (!gl) return;
    eng::Renderer renderer(*gl->backend);
    renderer.set_window_size(gl->window->get_drawable_size());
    uint64_t seed = 1;
    std::unique_ptr<quib::test::BattleArena> arena = battle_under_way(seed);
    if (!bench::has_fighters(state, *arena)) return;
    // First frame: tessellation, glyphs and texture uploads.
    renderer.draw_frame(arena->world.tree);
    gl->backend->finish();
    int battles = 1;
    const double faults = bench::thread_page_faults();
    for (auto _ : state) {
        if (!quib::BattleGlob::get().is_active()) {
            state.PauseTiming();
            arena.reset();
            arena = battle_under_way(++seed);
            ++battles;
            state.ResumeTiming();
        }
        arena->world.step(Frame);
        renderer.draw_frame(arena->world.tree);
        gl->window->swap();
        gl->backend->finish();
    }
    // Battles fought anew fault in their own memory: the figure is only the frames' while none is.
    state.counters["faults"] =
        benchmark::Counter(bench::thread_page_faults() - faults, benchmark::Counter::kAvgIterations);
    state.counters["units"] = static_cast<double>(arena->heroes.size() + arena->foes.size());
    state.counters["items"] = renderer.get_items_drawn();
    state.counters["draw_calls"] = gl->backend->get_draw_calls();
    state.counters["battles"] = battles;
}
BENCHMARK(BM_GlFrame_BattleOfSevenUnits)->Unit(benchmark::kMicrosecond);

// The same frames into the null backend: the game's and the renderer's share of the frame, without
// the driver's.
void BM_NullFrame_BattleOfSevenUnits(benchmark::State& state) {
    eng::set_log_to_stderr(false);
    eng::NullBackend backend;
    eng::Renderer renderer(backend);
    uint64_t seed = 1;
    std::unique_ptr<quib::test::BattleArena> arena = battle_under_way(seed);
    if (!bench::has_fighters(state, *arena)) return;
    renderer.draw_frame(arena->world.tree);
    for (auto _ : state) {
        if (!quib::BattleGlob::get().is_active()) {
            state.PauseTiming();
            arena.reset();
            arena = battle_under_way(++seed);
            state.ResumeTiming();
        }
        arena->world.step(Frame);
        renderer.draw_frame(arena->world.tree);
        benchmark::DoNotOptimize(backend.total_draws());
    }
    state.counters["items"] = renderer.get_items_drawn();
}
BENCHMARK(BM_NullFrame_BattleOfSevenUnits)->Unit(benchmark::kMicrosecond);

// The clear, the swap and the wait for the GPU alone. The battle frame's driver time beyond this
// grows with the triangles it sets up, not with the window's pixels.
void BM_GlFrame_NothingDrawn(benchmark::State& state) {
    eng::set_log_to_stderr(false);
    bench::GlBench* gl = bench::GlBench::open(state);
    if (!gl) return;
    eng::Renderer renderer(*gl->backend);
    renderer.set_window_size(gl->window->get_drawable_size());
    eng::Node root;
    renderer.draw_frame(&root);
    gl->backend->finish();
    for (auto _ : state) {
        renderer.draw_frame(&root);
        gl->window->swap();
        gl->backend->finish();
    }
    state.counters["draw_calls"] = gl->backend->get_draw_calls();
}
BENCHMARK(BM_GlFrame_NothingDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReferenceFrame_NothingDrawn(benchmark::State& state) {
    reference::MinimalProgram* program = reference::MinimalProgram::get();
    if (!program) {
        state.SkipWithError(bench::NoGl);
        return;
    }
    int frame = 0;
    program->draw_frame(0, 0, ++frame);
    for (auto _ : state) program->draw_frame(0, 0, ++frame);
}
BENCHMARK(BM_ReferenceFrame_NothingDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
