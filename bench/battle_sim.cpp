// The battle scenario: whole battles of three level-5 heroes against an encounter's four foes,
// fought headless frame by frame, start to end. Prints how many simulated seconds pass per wall
// second, and refuses to when one seed does not fight the same battle twice.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/battle/battle_arena.h"

namespace {

constexpr int Battles = 40;
constexpr double MaxBattleSeconds = 600.0;
constexpr double FrameSeconds = 1.0 / 60.0;

struct Fought {
    double simulated = 0.0;
    std::vector<std::string> log;
};

Fought fight(uint64_t seed) {
    quib::test::BattleArena arena(seed);
    Fought fought;
    fought.simulated = arena.fight(MaxBattleSeconds, FrameSeconds);
    fought.log = quib::test::BattleArena::log_lines();
    return fought;
}

}  // namespace

int main() {
    eng::set_log_to_stderr(false);
    if (fight(1).log != fight(1).log) {
        std::fprintf(stderr, "battle_sim: seed 1 fought two different battles\n");
        return 1;
    }
    double simulated = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Battles; ++i) simulated += fight(static_cast<uint64_t>(100 + i)).simulated;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("battle_sim: %d battles, %.1f simulated seconds per wall second\n", Battles, simulated / wall);
    return 0;
}
