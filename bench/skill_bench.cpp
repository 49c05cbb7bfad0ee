// One unit's cast in a running battle, from the cast to its last event: a skill of three events, each
// with four sub-events (damage, Open stacks, stagger, heat) that reach all four foes. One item is
// one whole cast. The frame between casts (which ends spent effects) is not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "main/skill/skill_defs.h"
#include "tests/skill/cast_world.h"

namespace {

using namespace quib;

SkillDefPtr three_hit_sweep() {
    SkillDefs::new_def(SkillGlob::ExtraSkillIndex, "bench_sweep", SkillCast::ON_CAST);
    SkillDefs::set_skill_hitmask(Hitmask::ALL_ENEMIES);
    for (double event_weight : {0.3, 0.3, 0.4}) {
        SkillDefs::create_event(event_weight);
        const struct {
            SubEventType type;
            double weight;
        } parts[] = {{SubEventType::DAMAGE, 0.4},
                     {SubEventType::DEBUFF, 0.3},
                     {SubEventType::STAGGER, 0.2},
                     {SubEventType::HEAT, 0.1}};
        for (const auto& part : parts) {
            SkillDefs::create_sub_event(part.type, part.weight);
            SkillDefs::set_sub_event_hitmask(Hitmask::ALL_ENEMIES);
            if (part.type == SubEventType::DEBUFF) SkillDefs::set_debuff_type(DebuffType::OPEN);
            SkillDefs::finish_sub_event();
        }
        SkillDefs::finish_event();
    }
    return SkillDefs::finish_skill();
}

void BM_CastThreeEventsOnFourTargets(benchmark::State& state) {
    eng::set_log_to_stderr(false);
    test::CastWorld world;
    UnitRoot* caster = world.spawn("Caster", UnitTeam::PARTY, 2, {3, 3, 3});
    for (int i = 0; i < 4; ++i) {
        UnitInfo* foe = world.spawn("Foe" + std::to_string(i), UnitTeam::FOE)->get_unit_info();
        // Nobody falls or stays staggered, so every cast does the same work.
        foe->max_health = foe->current_health = 1 << 30;
        foe->max_stagger = 1.0e12;
    }
    SkillDeck* deck = caster->get_skill_deck();
    auto* skill = static_cast<Skill*>(deck->add_child(std::make_unique<Skill>(three_hit_sweep(), caster)));
    // Enough points for a stack of Open on each foe at each event.
    skill->power_points = 100.0;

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
BENCHMARK(BM_CastThreeEventsOnFourTargets)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
