/*
 * Turns a unit's rank and level into health, stagger, resist and stat points, and works out
 * level-up choices and experience bounties. A new record is built by setting level 1 values and
 * replaying level_up, while a rank change adjusts an existing record by the difference between two
 * rank scales. Stat draws and reward choices share the rewards random stream, so the number and
 * order of draws affect later results. The act and the hero party are read through other systems,
 * with fallbacks when they provide nothing.
 */
#include "main/balance/balance_glob.h"

#include <algorithm>
#include <cmath>

#include "main/party/party_glob.h"
#include "main/party/reward.h"
#include "main/passive/passive_glob.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skill_source.h"

namespace quib {

namespace {

// Keeps an out-of-range rank inside the per-rank tables by treating it as the nearest end.
int rank_index(UnitRank rank) { return std::clamp(static_cast<int>(rank), 0, RANK_COUNT - 1); }

template <size_t N>
bool contains(const std::array<int, N>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

void unit_growth::balance_record(UnitData& data) { BalanceGlob::get().balance_data(data); }

BalanceGlob& BalanceGlob::get() {
    static BalanceGlob glob;
    return glob;
}

bool BalanceGlob::fatigue_disabled() const {
    // Without an act the answer is false, so fatigue counts as enabled.
    BalanceAct* act = Glob::get().owner<BalanceAct>(Log, "fatigue_disabled");
    return act && act->balance_fatigue_disabled();
}

void BalanceGlob::set_fatigue_disabled(bool disabled) {
    if (BalanceAct* act = Glob::get().owner<BalanceAct>(Log, "set_fatigue_disabled"))
        act->set_balance_fatigue_disabled(disabled);
}

int64_t BalanceGlob::nearest(double x) { return static_cast<int64_t>(std::round(x)); }

double BalanceGlob::rank_scale(UnitRank rank) { return RankScale[rank_index(rank)]; }

// A scale of 0.65 gives 15 * 0.65 = 9.75, rounded to 10. The floor of 1 makes each level add some
// health.
int BalanceGlob::get_health_per_level(UnitRank rank) {
    return static_cast<int>(std::max<int64_t>(1, nearest(BaseHPPerLevel * rank_scale(rank))));
}

int BalanceGlob::get_resist_per_level(UnitRank rank) {
    return static_cast<int>(std::max<int64_t>(0, nearest(BaseResistPerLevel * rank_scale(rank))));
}

// Growth is linear from level 1, not compounded: at scale 1.0, level 1 gives 3.0 and level 5 gives
// 3.0 * (1 + 4 * 0.2) = 5.4.
double BalanceGlob::get_max_stagger_at_level(UnitRank rank, int level) {
    return BaseMaxStagger * rank_scale(rank) * (1.0 + (level - 1) * StaggerGrowthPerLevel);
}

double BalanceGlob::get_stagger_per_level(UnitRank rank) {
    return BaseMaxStagger * rank_scale(rank) * StaggerGrowthPerLevel;
}

int BalanceGlob::get_stats_per_level(UnitRank rank) { return RankStatsPerLevel[rank_index(rank)]; }

int BalanceGlob::get_starting_hp(UnitRank rank) {
    return static_cast<int>(std::max<int64_t>(1, nearest(BaseHP * rank_scale(rank))));
}

// Rounding makes low ranks share a value: scales 0.2 and 0.4 give 0.6 and 1.2, both 1 point, while
// 1.0 gives 3.
int BalanceGlob::get_starting_stat_points(UnitRank rank) {
    return static_cast<int>(std::max<int64_t>(0, nearest(BaseStartingStats * rank_scale(rank))));
}

UnitStat BalanceGlob::pick_weighted_stat(UnitStatArchetype archetype) {
    const auto& w = ArchetypeWeights[std::clamp(static_cast<int>(archetype), 0, ARCHETYPE_COUNT - 1)];
    // The roll covers the sum of the weights, one number per unit of weight. For {3, 5, 2} it runs
    // from 0 to 9: 0 to 2 is strength, 3 to 7 agility, 8 and 9 cunning.
    int64_t r = RNGGlob::get().randi_range(0, w[0] + w[1] + w[2] - 1, RNGGlob::Category::REWARDS);
    if (r < w[0]) return UnitStat::STRENGTH;
    if (r < w[0] + w[1]) return UnitStat::AGILITY;
    return UnitStat::CUNNING;
}

// Raises stat values only; the callers keep the stat_points count in step themselves. A count of
// zero or less draws nothing.
void BalanceGlob::draw_stat_points(UnitData& data, int count) {
    for (int i = 0; i < count; ++i) data.add_stat_value(pick_weighted_stat(data.stat_archetype), 1);
}

// Rebuilds the record from its rank and requested level. At scale 1.0 and level 4, health starts
// at 60 and three level-ups bring it to 105. Stat values already in the record are not cleared, so
// the drawn points add to them.
void BalanceGlob::balance_data(UnitData& data) const {
    data.max_health = get_starting_hp(data.rank);
    data.current_health = data.max_health;
    data.max_stagger = BaseMaxStagger * rank_scale(data.rank);
    data.resist = static_cast<int>(std::max<int64_t>(0, nearest(BaseResist * rank_scale(data.rank))));
    data.stat_points = get_starting_stat_points(data.rank);
    // The wanted level is saved before being overwritten, because level_up counts upward from 1. A
    // level of 1 or below ends as 1, and one above the maximum is capped.
    int target = std::min(data.level, MaxLevel);
    data.level = 1;
    for (int i = 1; i < target; ++i) level_up(data);
}

void BalanceGlob::level_up(UnitData& data) const {
    // At the cap nothing changes, not even the xp.
    if (data.level >= MaxLevel) return;
    data.xp = 0;
    // Must come before the stagger line, which reads the new level.
    data.level += 1;
    int gain = get_health_per_level(data.rank);
    data.max_health += gain;
    // Current health rises by the same amount as the maximum, so a wounded unit keeps the same
    // missing health.
    data.current_health += gain;
    // Computed afresh from the level instead of added to, so rounding errors do not build up.
    data.max_stagger = get_max_stagger_at_level(data.rank, data.level);
    data.resist += get_resist_per_level(data.rank);
    int points = get_stats_per_level(data.rank);
    data.stat_points += points;
    draw_stat_points(data, points);
}

void BalanceGlob::apply_rank_change(UnitData& data, UnitRank new_rank) const {
    if (new_rank == data.rank) return;
    const int level = data.level;
    const double d = rank_scale(new_rank) - rank_scale(data.rank);
    // Scales the whole health earned up to this level by the change in rank scale. From 0.65 to
    // 1.0 at level 5 that is (60 + 4 * 15) * 0.35 = 42. A demotion gives a negative amount, and
    // the floors below keep both health values at 1 or more.
    const int64_t health_delta = nearest((BaseHP + (level - 1) * BaseHPPerLevel) * d);
    data.max_health = static_cast<int>(std::max<int64_t>(1, data.max_health + health_delta));
    data.current_health = static_cast<int>(std::max<int64_t>(1, data.current_health + health_delta));
    data.max_stagger = get_max_stagger_at_level(new_rank, level);
    data.resist = std::max(
        0, data.resist + static_cast<int>(nearest((BaseResist + (level - 1) * BaseResistPerLevel) * d)));
    // Points a unit of the given rank has been granted by this level. At level 5, scale 0.65 gives
    // 2 + 1 * 4 = 6 and scale 1.0 gives 3 + 1 * 4 = 7, so that promotion draws 1 more.
    auto total = [level](UnitRank rank) {
        return get_starting_stat_points(rank) + get_stats_per_level(rank) * (level - 1);
    };
    int extra = total(new_rank) - total(data.rank);
    // A demotion takes no points back; stat values and their count stay as they are.
    if (extra > 0) {
        draw_stat_points(data, extra);
        data.stat_points += extra;
    }
    // Assigned last because the differences above need the old rank.
    data.rank = new_rank;
}

std::unique_ptr<Reward> BalanceGlob::get_level_up_reward(const UnitData& data) const {
    return get_level_up_reward(data, unit_skills::library_skill_names(data.job_id),
                               PassiveGlob::get().all_ids());
}

std::unique_ptr<Reward> BalanceGlob::get_level_up_reward(const UnitData& data,
                                                         const std::vector<std::string>& job_skill_names,
                                                         const std::vector<std::string>& passive_ids) const {
    // The two lists overlap: level 15 owes both batches, level 18 only skills, and level 4
    // neither, which returns null.
    const bool skill_owed = contains(SkillRewardLevels, data.level);
    const bool passive_owed = contains(PassiveRewardLevels, data.level);
    if (!skill_owed && !passive_owed) return nullptr;

    auto reward = std::make_unique<Reward>();
    if (skill_owed) {
        std::vector<std::string> pool;
        for (const auto& name : job_skill_names) {
            if (!data.has_skill_key(unit_skills::make_skill_key(data.job_id, name))) pool.push_back(name);
        }
        // When the unit already has the entire library, known skills are offered again rather than
        // none.
        if (pool.empty()) pool = job_skill_names;
        RNGGlob::get().shuffle(pool, RNGGlob::Category::REWARDS);
        // Shuffling and then cutting picks up to three names without drawing one entry twice. The
        // minimum matters because resizing a shorter pool upward would add empty names.
        pool.resize(std::min<size_t>(SkillOptionsPerReward, pool.size()));
        std::vector<std::unique_ptr<eng::Node>> skills;
        for (const auto& name : pool) skills.push_back(SkillGlob::get().get_skill(data.job_id, name));
        reward->add_skill_batch(data.id, std::move(skills));
    }
    if (passive_owed) {
        std::vector<std::string> pool;
        for (const auto& id : passive_ids) {
            if (!data.has_passive_id(id)) pool.push_back(id);
        }
        // Unlike skills, passives are not offered again once all are held. The batch is left out,
        // so a reward owed only for passives can come back with no batches.
        if (!pool.empty()) {
            RNGGlob::get().shuffle(pool, RNGGlob::Category::REWARDS);
            pool.resize(std::min<size_t>(PassiveOptionsPerReward, pool.size()));
            reward->add_passive_batch(data.id, std::move(pool));
        }
    }
    return reward;
}

// The cost is the same at every level, so the argument is ignored.
int BalanceGlob::get_xp_required_for(int) { return XP_PER_LEVEL; }

// A foe two levels above the heroes' average is worth 12 + 2 * 4 = 20 per cost, or 80 at cost 4.
// Three levels below gives 12 - 12 = 0, which the floor lifts to 2, so a kill still pays
// something.
int BalanceGlob::calculate_xp_bounty(int foe_level, UnitRank foe_rank) const {
    int cost = RANK_COSTS[rank_index(foe_rank)];
    int per_cost =
        XP_BOUNTY_BASE_PER_COST + (foe_level - get_average_hero_level()) * XP_BOUNTY_PER_LEVEL_DIFF;
    return cost * std::max(XP_BOUNTY_FLOOR_PER_COST, per_cost);
}

int BalanceGlob::get_average_hero_level() const {
    std::vector<int> levels;
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
        if (hero->unit_data) levels.push_back(hero->unit_data->level);
    }
    // Returning 1 also avoids dividing by zero below when no hero in the loadout has a record.
    if (levels.empty()) return 1;
    double sum = 0.0;
    for (int level : levels) sum += level;
    // Halves round up here, so levels 3 and 4 average to 4.
    return static_cast<int>(nearest(sum / static_cast<double>(levels.size())));
}

UnitRank BalanceGlob::get_act_baseline_rank() const {
    const BalanceAct* owner = Glob::get().owner<BalanceAct>(Log, "get_act_baseline_rank");
    const int act = owner ? owner->balance_act_index() : 0;
    // Acts past the end of the table use its last rank, negative ones the first, which is also the
    // result when no act is available.
    return HERO_RANK_BY_ACT[std::clamp(act, 0, static_cast<int>(HERO_RANK_BY_ACT.size()) - 1)];
}

}  // namespace quib
