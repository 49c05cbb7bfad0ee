// The test world's battle as the frame benchmarks fight it.
#pragma once

#include <benchmark/benchmark.h>

#include "tests/battle/battle_arena.h"

namespace bench {

// Without its data (a copy of the benchmark away from its build tree) the battle has no units, and
// its frames would time an empty screen: the benchmark stops with an error instead.
inline bool has_fighters(benchmark::State& state, const quib::test::BattleArena& arena) {
    if (!arena.heroes.empty() && !arena.foes.empty()) return true;
    state.SkipWithError("the battle has no units: its data was not found (run it from its build tree)");
    return false;
}

}  // namespace bench
