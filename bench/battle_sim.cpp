// The battle scenario: whole battles of three level-5 heroes against an encounter's four foes,
// fought headless frame by frame, start to end. Prints how the battles went, then how many simulated
// seconds pass per wall second; refuses to when one seed does not fight the same battle twice.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/figure_data.h"
#include "engine/core/log.h"
#include "tests/battle/battle_arena.h"

namespace {

constexpr int Battles = 40;
constexpr double MaxBattleSeconds = 600.0;
constexpr double FrameSeconds = 1.0 / 60.0;

struct Fought {
    double simulated = 0.0;
    bool ended = false;
    bool won = false;
    std::vector<std::string> log;
};

// The figures of the arena's units, held across battles as a zone holds its roster's: each battle
// measures its fight and its set-up, not the reading of figure files.
std::vector<eng::FigureDataRef>& held_figures() {
    static std::vector<eng::FigureDataRef> held;
    return held;
}

Fought fight(uint64_t seed) {
    quib::test::BattleArena arena(seed);
    for (const auto* side : {&arena.heroes, &arena.foes})
        for (const quib::UnitRoot* unit : *side) {
            const eng::FigureDataRef& figure = unit->get_skeleton()->get_figure();
            auto& held = held_figures();
            if (std::find(held.begin(), held.end(), figure) == held.end()) held.push_back(figure);
        }
    Fought fought;
    quib::BattleGlob& glob = quib::BattleGlob::get();
    auto c = glob.battle_victorious.connect([&fought] { fought.won = true; });
    fought.simulated = arena.fight(MaxBattleSeconds, FrameSeconds);
    glob.battle_victorious.disconnect(c);
    fought.ended = !glob.is_active();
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
    int won = 0, unfinished = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Battles; ++i) {
        const Fought fought = fight(static_cast<uint64_t>(100 + i));
        simulated += fought.simulated;
        won += fought.won ? 1 : 0;
        unfinished += fought.ended ? 0 : 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = simulated / FrameSeconds;
    std::printf(
        "battle_sim: %d won, %d lost, %d unfinished after %.0f s; %.1f simulated seconds a battle, "
        "%.1f us a frame\n",
        won, Battles - won - unfinished, unfinished, MaxBattleSeconds, simulated / Battles,
        wall / frames * 1e6);
    std::printf("battle_sim: %d battles, %.1f simulated seconds per wall second\n", Battles,
                simulated / wall);
    return 0;
}
