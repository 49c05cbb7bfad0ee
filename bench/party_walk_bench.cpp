// The party of four walking on the field: the led hero at full speed across an open room, three
// followers under their field state machines keeping to the formation that the led hero's driver
// squeezes, breathes and clamps. One item is one frame with one physics tick. The whole frame is
// measured, and apart from it the party's own share: the driver's step and the four machines'
// updates with their follower trees.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "main/game_types.h"
#include "tests/party/field_party.h"

namespace {

using namespace quib;
using Job = JobGlob::Job;

constexpr double FRAME = 1.0 / 60.0;

struct WalkingParty {
    WalkingParty()
        : party((register_game_types(), eng::set_log_to_stderr(false),
                 std::vector<Job>{Job::BANDIT, Job::BRUTE, Job::MONK, Job::RANGER})) {
        party.add_ground({{-4000, -400}, {40000, -400}, {40000, 900}, {-4000, 900}});
        for (UnitRoot* unit : party.units()) machines.push_back(test::FieldParty::machine(unit));
        // Under way before measuring: the conga is formed and the followers are walking.
        for (int i = 0; i < 120; ++i) frame();
    }
    void frame() {
        if (UnitRoot* led = party.led()) led->get_unit_body()->movement_vector = {1, 0};
        party.step();
    }
    // The led hero walks right and back again, so the room never runs out.
    void turn_if_needed(int& frames) {
        if (++frames % 600 != 0) return;
        party.led()->get_unit_body()->set_global_position({400, 250});
    }

    test::FieldParty party;
    std::vector<HeroMapHSM*> machines;
};

void BM_PartyOfFourWalkingFrame(benchmark::State& state) {
    WalkingParty walk;
    int frames = 0;
    for (auto _ : state) {
        walk.frame();
        walk.turn_if_needed(frames);
    }
}
BENCHMARK(BM_PartyOfFourWalkingFrame)->Unit(benchmark::kMicrosecond);

void BM_PartyFormationAndStateMachines(benchmark::State& state) {
    WalkingParty walk;
    ActiveHeroDriver* driver = walk.party.driver();
    int frames = 0;
    for (auto _ : state) {
        driver->_physics_process(FRAME);
        for (HeroMapHSM* machine : walk.machines) machine->update(FRAME);
        state.PauseTiming();
        walk.frame();
        walk.turn_if_needed(frames);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PartyFormationAndStateMachines)->Unit(benchmark::kMicrosecond);

}  // namespace
