// The battle scenario: whole battles of three level-5 heroes against an encounter's four foes,
// fought headless frame by frame, start to end. Prints how the battles went, how many simulated
// seconds pass per wall second and the memory the process holds before and after; refuses to when one
// seed does not fight the same battle twice. `battle_sim [first seed] [battles] [log file]` (100 and 40
// by default) lets a long soak fight different battles; with a log file, every battle's log goes into
// it, so two builds can be shown to fight the same battles entry for entry.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/figure_data.h"
#include "engine/core/log.h"
#include "tests/battle/battle_arena.h"

namespace {

constexpr uint64_t DefaultFirstSeed = 100;
constexpr int DefaultBattles = 40;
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
            if (!unit->get_skeleton()) continue;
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

// The resident set of the process in MB, 0 where the system does not tell.
double resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0.0;
}

// A whole non-negative number from the command line, or `fallback` when it is absent or not one.
uint64_t count_argument(int argc, char** argv, int at, uint64_t fallback) {
    if (at >= argc) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(argv[at], &end, 10);
    if (!end || *end != '\0' || argv[at][0] == '-' || argv[at][0] == '\0') {
        std::fprintf(stderr, "battle_sim: '%s' is not a whole number; %llu is used\n", argv[at],
                     static_cast<unsigned long long>(fallback));
        return fallback;
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    eng::set_log_to_stderr(false);
    const uint64_t first_seed = count_argument(argc, argv, 1, DefaultFirstSeed);
    const int Battles =
        static_cast<int>(std::min<uint64_t>(count_argument(argc, argv, 2, DefaultBattles), 1000000));
    if (Battles <= 0) return 0;
    if (fight(1).log != fight(1).log) {
        std::fprintf(stderr, "battle_sim: seed 1 fought two different battles\n");
        return 1;
    }
    double simulated = 0.0;
    int won = 0, unfinished = 0;
    const auto start = std::chrono::steady_clock::now();
    double first_rss = 0.0;
    std::ofstream log_file;
    if (argc > 3) log_file.open(argv[3]);
    for (int i = 0; i < Battles; ++i) {
        const Fought fought = fight(first_seed + static_cast<uint64_t>(i));
        if (log_file.is_open()) {
            log_file << "battle " << first_seed + static_cast<uint64_t>(i) << "\n";
            for (const std::string& line : fought.log) log_file << line << "\n";
        }
        if (i == 0) first_rss = resident_mb();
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
    std::printf("battle_sim: %d battles from seed %llu, %.1f simulated seconds per wall second\n", Battles,
                static_cast<unsigned long long>(first_seed), simulated / wall);
    std::printf("battle_sim: %.1f MB resident after the first battle, %.1f MB after the last\n", first_rss,
                resident_mb());
    return 0;
}
