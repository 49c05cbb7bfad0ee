// A battle-sized set of units ticking their battle state frame by frame, each carrying three effects:
// a timed buff, a timed debuff and a pile of stacks. A unit whose bar fills starts over with a little
// overcast, as a cast would leave it. One item is one unit's tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/glob.h"
#include "main/rng/rng_system.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace {

using namespace quib;

constexpr double FRAME = 1.0 / 60.0;
constexpr double CAST_OVERCAST = 0.75;

class Battlefield {
public:
    // `effect_seconds` is the length of the timed effects; ended ones are put back at once.
    Battlefield(int units, double effect_seconds) : effect_seconds_(effect_seconds) {
        eng::set_log_to_stderr(false);
        auto scene = std::make_unique<eng::Node>("Main");
        auto* streams = static_cast<RNGSystem*>(scene->add_child(std::make_unique<RNGSystem>()));
        main_ = tree_.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main_);
        streams->seed_from_name("Bench");
        unit_battle::hooks().avg_battle_agility = [] { return 5.0; };
        unit_battle::hooks().is_battle_active = [] { return true; };

        for (int i = 0; i < units; ++i) {
            auto data = std::make_shared<UnitData>();
            data->unit_type = i % 2 ? UnitType::FOE : UnitType::HERO;
            data->max_health = data->current_health = 200;
            data->max_stagger = 5.0;
            data->stats = {3, i, 2};  // agility 0..9 around the average of 5
            auto root =
                UnitGlob::assemble_unit(data, std::make_unique<UnitSkeleton>(), "Unit" + std::to_string(i),
                                        i % 2 ? UnitTeam::FOE : UnitTeam::PARTY);
            auto* unit = static_cast<UnitRoot*>(main_->add_child(std::move(root)));
            UnitInfo* info = unit->get_unit_info();
            info->effect_removed.connect(info, [this, info](const std::string& key) { reapply(info, key); });
            apply(info, EffectGlob::get_buff_key(BuffType::QUICK));
            apply(info, EffectGlob::get_debuff_key(DebuffType::TOXIN));
            for (int s = 0; s < 3; ++s) apply(info, EffectGlob::get_debuff_key(DebuffType::OPEN));
            info->set_current_speed(UnitInfo::SpeedTestAmount * i / units);
            infos_.push_back(info);
        }
        tree_.step(FRAME);
    }

    ~Battlefield() {
        unit_battle::hooks() = {};
        Glob::get().set_root_scene(nullptr);
    }

    // One frame of the battle: every unit's speed-bar wait ticks once.
    void frame() {
        for (UnitInfo* info : infos_) {
            info->tick_speed(FRAME);
            if (info->current_speed >= info->max_speed) {
                info->reset_speed();
                info->add_overcast(CAST_OVERCAST);
            }
        }
    }

    size_t effect_count() const {
        size_t n = 0;
        for (UnitInfo* info : infos_) n += info->unit_effects_dict.size();
        return n;
    }

    size_t unit_count() const { return infos_.size(); }

private:
    void apply(UnitInfo* info, const std::string& key) {
        const auto& glob = EffectGlob::get();
        if (key == EffectGlob::get_buff_key(BuffType::QUICK))
            info->add_effect(glob.create_buff_effect(nullptr, BuffType::QUICK, effect_seconds_));
        else if (key == EffectGlob::get_debuff_key(DebuffType::TOXIN))
            info->add_effect(glob.create_debuff_effect(nullptr, DebuffType::TOXIN, effect_seconds_));
        else
            info->add_effect(glob.create_debuff_effect(nullptr, DebuffType::OPEN, 0.0));
    }
    // A timed effect that ran out comes back, so every unit keeps three.
    void reapply(UnitInfo* info, const std::string& key) {
        if (key != EffectGlob::get_debuff_key(DebuffType::OPEN)) apply(info, key);
    }

    eng::SceneTree tree_;
    eng::Node* main_ = nullptr;
    std::vector<UnitInfo*> infos_;
    double effect_seconds_;
};

// Timed effects that outlast the run: the steady cost of ticking a battle.
void BM_UnitBattleStateTicks(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)), 1.0e9);
    for (auto _ : state) field.frame();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(field.unit_count()));
    state.counters["effects"] = static_cast<double>(field.effect_count());
}
BENCHMARK(BM_UnitBattleStateTicks)->Arg(10)->Arg(40);

// Timed effects of two seconds of unit time, put back as they end: ticking with effects coming and going.
void BM_UnitBattleStateTicksWithExpiringEffects(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)), 2.0);
    for (auto _ : state) field.frame();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(field.unit_count()));
    state.counters["effects"] = static_cast<double>(field.effect_count());
}
BENCHMARK(BM_UnitBattleStateTicksWithExpiringEffects)->Arg(10);

}  // namespace
