// One unit's cast in a running battle, from the cast to its last event, of a skill of three events
// whose sub-events (damage, stagger, Open stacks, heat) reach all four foes: four sub-events in all,
// and four in each event. One item is one whole cast. The frame between casts (which ends spent
// effects) is not timed. The world is a battle as the player sees it: the zone system's layers hold
// the damage numbers, effect popups and cast label that the views float over the units.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "main/skill/skill_defs.h"
#include "main/skill/ui/skill_cast_view.h"
#include "main/ui/unit_feedback/unit_feedback_view.h"
#include "main/zone/zone_system.h"
#include "tests/skill/cast_world.h"

namespace {

using namespace quib;

struct Part {
    SubEventType type;
    double weight;
};
struct Event {
    double weight;
    std::vector<Part> parts;
};

// Every sub-event reaches all the foes; the debuffs are stacks of Open.
SkillDefPtr sweep(const std::vector<Event>& events) {
    SkillDefBuilder build;
    build.new_def(SkillGlob::ExtraSkillIndex, "bench_sweep", SkillCast::ON_CAST);
    build.set_skill_hitmask(Hitmask::ALL_ENEMIES);
    for (const Event& event : events) {
        build.create_event(event.weight);
        for (const Part& part : event.parts) {
            build.create_sub_event(part.type, part.weight);
            build.set_sub_event_hitmask(Hitmask::ALL_ENEMIES);
            if (part.type == SubEventType::DEBUFF) build.set_debuff_type(DebuffType::OPEN);
            build.finish_sub_event();
        }
        build.finish_event();
    }
    return build.finish_skill();
}

// Three events, four sub-events in all: a hit that staggers, a stack of Open, then heat.
const std::vector<Event> kFourSubEvents{
    {0.4, {{SubEventType::DAMAGE, 0.7}, {SubEventType::STAGGER, 0.3}}},
    {0.3, {{SubEventType::DEBUFF, 1.0}}},
    {0.3, {{SubEventType::HEAT, 1.0}}},
};
// Three events of four sub-events each.
const std::vector<Event> kFourSubEventsEach{
    {0.3,
     {{SubEventType::DAMAGE, 0.4},
      {SubEventType::DEBUFF, 0.3},
      {SubEventType::STAGGER, 0.2},
      {SubEventType::HEAT, 0.1}}},
    {0.3,
     {{SubEventType::DAMAGE, 0.4},
      {SubEventType::DEBUFF, 0.3},
      {SubEventType::STAGGER, 0.2},
      {SubEventType::HEAT, 0.1}}},
    {0.4,
     {{SubEventType::DAMAGE, 0.4},
      {SubEventType::DEBUFF, 0.3},
      {SubEventType::STAGGER, 0.2},
      {SubEventType::HEAT, 0.1}}},
};

void run_casts(benchmark::State& state, const std::vector<Event>& events, double power_points) {
    eng::set_log_to_stderr(false);
    test::CastWorld world;
    world.main->add_child(std::make_unique<ZoneSystem>());
    world.main->add_child(std::make_unique<UnitFeedbackView>());
    world.main->add_child(std::make_unique<SkillCastView>());
    UnitRoot* caster = world.spawn("Caster", UnitTeam::PARTY, 2, {3, 3, 3});
    for (int i = 0; i < 4; ++i) {
        UnitInfo* foe = world.spawn("Foe" + std::to_string(i), UnitTeam::FOE)->get_unit_info();
        // Nobody falls or stays staggered, so every cast does the same work.
        foe->max_health = foe->current_health = 1 << 30;
        foe->max_stagger = 1.0e12;
    }
    SkillDeck* deck = caster->get_skill_deck();
    auto* skill = static_cast<Skill*>(deck->add_child(std::make_unique<Skill>(sweep(events), caster)));
    // Enough points for a stack of Open on each foe at each of its sub-events.
    skill->power_points = power_points;

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        deck->cast_skill(skill);
        for (size_t i = 0; i < skill->events.size(); ++i) skill->trigger_event();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        caster->get_unit_info()->banked_pp = 0.0;
        world.step();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CastThreeEventsFourSubEventsOnFourTargets(benchmark::State& state) {
    run_casts(state, kFourSubEvents, 40.0);
}
BENCHMARK(BM_CastThreeEventsFourSubEventsOnFourTargets)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CastThreeEventsOfFourSubEventsOnFourTargets(benchmark::State& state) {
    run_casts(state, kFourSubEventsEach, 100.0);
}
BENCHMARK(BM_CastThreeEventsOfFourSubEventsOnFourTargets)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
