// The seven-unit battle frame (game step and renderer pass into the null backend) without the chief's
// controls, and with them and a full hand of five cards on screen: the difference is the chief's
// share of a battle frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/bench_arena.h"
#include "engine/core/log.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "main/chief/chief_system.h"
#include "main/chief/controls/chief_controls.h"
#include "tests/battle/battle_arena.h"

namespace {

constexpr double Frame = 1.0 / 60.0;

// A battle a second in, its units standing still so it never ends; with `hand`, five cards are dealt
// and left on screen, else the controls are taken away.
std::unique_ptr<quib::test::BattleArena> battle_with_chief(bool hand) {
    auto arena = std::make_unique<quib::test::BattleArena>(7);
    quib::ChiefSystem& chief = *arena->world.chief;
    chief.set_chief_type(quib::ChiefGlob::ChiefType::GHOSTLY_GAMBLER);
    arena->world.battle->debug_passive_heroes = true;
    arena->world.battle->debug_freeze_foes = true;
    arena->start();
    arena->world.step(Frame, 60);
    if (hand) {
        chief.hand_size = quib::ChiefSystem::MaxHandSize;
        chief.pause_energy_gain = true;
        chief.set_energy_to(quib::ChiefSystem::MaxEnergy);
    } else if (quib::ChiefControls* controls = chief.get_chief_controls()) {
        chief.on_battle_ended();
        controls->free();
    }
    // Reveals and slides settled.
    arena->world.step(Frame, 120);
    return arena;
}

void chief_frame(benchmark::State& state, bool hand) {
    eng::set_log_to_stderr(false);
    eng::NullBackend backend;
    eng::Renderer renderer(backend);
    std::unique_ptr<quib::test::BattleArena> arena = battle_with_chief(hand);
    if (!bench::has_fighters(state, *arena)) return;
    renderer.draw_frame(arena->world.tree);
    for (auto _ : state) {
        arena->world.step(Frame);
        renderer.draw_frame(arena->world.tree);
        benchmark::DoNotOptimize(backend.total_draws());
    }
    state.counters["cards"] = static_cast<double>(arena->world.chief->hand.size());
    state.counters["items"] = renderer.get_items_drawn();
}

void BM_NullFrame_BattleOfSevenUnits_NoChiefControls(benchmark::State& state) { chief_frame(state, false); }
BENCHMARK(BM_NullFrame_BattleOfSevenUnits_NoChiefControls)->Unit(benchmark::kMicrosecond);

void BM_NullFrame_BattleOfSevenUnits_ChiefFullHand(benchmark::State& state) { chief_frame(state, true); }
BENCHMARK(BM_NullFrame_BattleOfSevenUnits_ChiefFullHand)->Unit(benchmark::kMicrosecond);

}  // namespace
