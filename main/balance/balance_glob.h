#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/balance/balance_act.h"
#include "main/glob.h"
#include "main/unit/unit_enums.h"
#include "main/unit/unit_growth.h"

namespace quib {

class UnitData;
class Reward;

// Every number of unit growth and the procedures that apply them to a unit record.
class BalanceGlob {
public:
    static constexpr int MaxLevel = unit_growth::MaxLevel;
    static constexpr int XP_PER_LEVEL = 150;
    static constexpr int XP_BOUNTY_BASE_PER_COST = 12;
    static constexpr int XP_BOUNTY_PER_LEVEL_DIFF = 4;
    static constexpr int XP_BOUNTY_FLOOR_PER_COST = 2;
    static constexpr int BaseHP = 60;
    static constexpr int BaseHPPerLevel = 15;
    static constexpr double BaseMaxStagger = 3.0;
    static constexpr double StaggerGrowthPerLevel = 0.2;
    static constexpr int BaseStartingStats = 3;
    static constexpr int BaseResist = 0;
    static constexpr int BaseResistPerLevel = 0;
    static constexpr int PassiveOptionsPerReward = 3;
    static constexpr int FatigueMax = 10;
    static constexpr int FatigueGainOnVictory = 1;
    static constexpr int FatigueGainOnDefeat = 3;
    static constexpr int FatigueReductionFromSnack = 4;
    static constexpr int SkillOptionsPerReward = 3;

    static constexpr std::array<double, RANK_COUNT> RankScale{0.2, 0.4, 0.65, 1.0, 1.35, 1.7, 2.0};
    static constexpr std::array<int, RANK_COUNT> RankStatsPerLevel{0, 1, 1, 1, 2, 3, 4};
    // Rank costs of the act zone definitions; the bounty multiplies by them.
    static constexpr std::array<int, RANK_COUNT> RANK_COSTS{1, 2, 3, 4, 5, 7, 10};
    // Weights of STRENGTH, AGILITY, CUNNING per stat archetype.
    static constexpr std::array<std::array<int, STAT_COUNT>, ARCHETYPE_COUNT> ArchetypeWeights{{
        {1, 1, 1},  // BALANCED
        {6, 2, 2},  // BRUISER
        {2, 6, 2},  // STRIKER
        {2, 2, 6},  // TRICKSTER
        {2, 4, 4},  // SPIRIT
        {3, 5, 2},  // SCOUT
        {1, 3, 6},  // HARBINGER
    }};
    static constexpr std::array<UnitRank, 5> HERO_RANK_BY_ACT{
        UnitRank::LESSER, UnitRank::TRAINED, UnitRank::RENOWNED, UnitRank::ELITE, UnitRank::ELITE};
    static constexpr std::array<int, 12> SkillRewardLevels{3, 6, 9, 12, 15, 18, 20, 24, 28, 32, 36, 40};
    static constexpr std::array<int, 8> PassiveRewardLevels{5, 10, 15, 20, 25, 30, 35, 40};

    static constexpr LogTag Log{"[Balance]"};
    static BalanceGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // While true, battles add no fatigue (the debug arena). The act system holds it with the
    // session's act; without one it reads false and writes are dropped.
    bool fatigue_disabled() const;
    void set_fatigue_disabled(bool disabled);

    // Nearest whole number, halves away from zero.
    static int64_t nearest(double x);
    static double rank_scale(UnitRank rank);

    void balance_data(UnitData& data) const;
    void level_up(UnitData& data) const;
    void apply_rank_change(UnitData& data, UnitRank new_rank) const;
    // The choices owed at the record's level, from its job library and the passive registry: a reward
    // with a batch of skill instances, then a batch of passive ids; none when nothing is owed.
    std::unique_ptr<Reward> get_level_up_reward(const UnitData& data) const;
    // `job_skill_names` in library order; `passive_ids` every registered passive in registration order.
    std::unique_ptr<Reward> get_level_up_reward(const UnitData& data,
                                                const std::vector<std::string>& job_skill_names,
                                                const std::vector<std::string>& passive_ids) const;

    static int get_xp_required_for(int level);
    int calculate_xp_bounty(int foe_level, UnitRank foe_rank) const;
    int get_average_hero_level() const;
    UnitRank get_act_baseline_rank() const;
    static int get_health_per_level(UnitRank rank);
    static int get_resist_per_level(UnitRank rank);
    static double get_max_stagger_at_level(UnitRank rank, int level);
    static double get_stagger_per_level(UnitRank rank);
    static int get_stats_per_level(UnitRank rank);
    static int get_starting_hp(UnitRank rank);
    static int get_starting_stat_points(UnitRank rank);

    // One stat point drawn by the archetype's weights from the rewards stream.
    static UnitStat pick_weighted_stat(UnitStatArchetype archetype);

private:
    BalanceGlob() = default;
    static void draw_stat_points(UnitData& data, int count);
};

}  // namespace quib
