/*
 * Pins down the game's balance numbers: values per rank and level, experience bounties, the rank
 * that goes with an act, and level-up rewards. Most tests make a bare unit record, run it through
 * BalanceGlob and compare it with numbers worked out by hand. BalanceGlob reads its surroundings
 * from systems under the root scene, so the fixture builds a small scene with a seeded random
 * system, an act system and, when heroes are needed, a party system. Stat points and reward
 * choices are random draws, so tests check their totals, or repeat the draws from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "engine/core/node.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/balance/balance_glob.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/party/party_system.h"
#include "main/party/reward.h"
#include "main/passive/passive_glob.h"
#include "main/rng/rng_system.h"
#include "main/skill/skill.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skill_source.h"

namespace quib {
namespace {

using Rank = UnitRank;

// Owns the scene and the hero units. streams_, act_ and party_ are plain pointers to nodes that
// belong to root_.
class BalanceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::make_unique<eng::Node>("Root");
        streams_ = static_cast<RNGSystem*>(root_->add_child(std::make_unique<RNGSystem>()));
        // A fixed seed name makes the random draws of a test the same in each run.
        streams_->seed_from_name("Balance");
        act_ = static_cast<ActSystem*>(root_->add_child(std::make_unique<ActSystem>()));
        act_->set_name(ActSystem::NodeName);
        // Glob holds a plain pointer, so TearDown clears it before root_ is destroyed.
        Glob::get().set_root_scene(root_.get());
    }
    void TearDown() override { Glob::get().set_root_scene(nullptr); }

    // Loadout heroes of these levels on the map, in the party system.
    void field_heroes(const std::vector<int>& levels) {
        // The party system is created on first use, so tests that field no heroes run without one.
        // A second call adds to the same party.
        if (!party_) {
            party_ = static_cast<PartySystem*>(root_->add_child(std::make_unique<PartySystem>()));
            party_->set_name(PartySystem::NodeName);
        }
        for (int level : levels) {
            heroes_.push_back(std::make_unique<UnitRoot>());
            heroes_.back()->unit_data = record(Rank::TRAINED, level);
            // heroes_ owns the unit, and the loadout entry merely refers to it. Tests destroy
            // units through heroes_ and leave the entry behind, which is how a hero gone from the
            // map is represented.
            party_->active_loadout_map.emplace_back(static_cast<int>(heroes_.size()), heroes_.back().get());
        }
    }

    // Sets just rank, level and archetype. Health, stagger and points are not those of the rank
    // until balance_data has run.
    static std::shared_ptr<UnitData> record(Rank rank, int level,
                                            UnitStatArchetype archetype = UnitStatArchetype::BALANCED) {
        auto data = std::make_shared<UnitData>();
        data->rank = rank;
        data->level = level;
        data->stat_archetype = archetype;
        return data;
    }
    // Base stats start at zero, so their sum is the number of points drawn so far, whichever stats
    // they went to.
    static int drawn(const UnitData& data) {
        return std::accumulate(data.stats.begin(), data.stats.end(), 0);
    }

    const BalanceGlob& balance_ = BalanceGlob::get();
    std::unique_ptr<eng::Node> root_;
    RNGSystem* streams_ = nullptr;
    ActSystem* act_ = nullptr;
    PartySystem* party_ = nullptr;
    std::vector<std::unique_ptr<UnitRoot>> heroes_;
};

TEST(BalanceNumbers, HalvesRoundAwayFromZero) {
    struct Case {
        double x;
        int64_t expected;
    };
    // The negative halves matter for rank changes that lower health: adding 0.5 and flooring would
    // turn -68.5 into -68 instead of -69.
    for (const Case& c :
         {Case{25.5, 26}, Case{-68.5, -69}, Case{0.5, 1}, Case{0.49, 0}, Case{68.25, 68}, Case{-0.5, -1}}) {
        EXPECT_EQ(BalanceGlob::nearest(c.x), c.expected) << c.x;
    }
}

TEST(BalanceNumbers, RankTablesFollowFromTheScales) {
    struct Row {
        Rank rank;
        int hp_at_1;
        int hp_per_level;
        double stagger_at_1;
        double stagger_per_level;
        int stat_points_at_1;
        int stats_per_level;
    };
    // TRAINED is the base and the other ranks scale it, rounding at the end. LESSER is 0.65 of it:
    // 60 x 0.65 = 39 health, and 15 x 0.65 = 9.75 becomes 10 a level. ELITE is 1.7 of it, and 25.5
    // a level becomes 26. Stagger is not rounded, and a level adds a fifth of the starting value.
    const Row rows[] = {
        {Rank::PATHETIC, 12, 3, 0.6, 0.12, 1, 0},   {Rank::WEAK, 24, 6, 1.2, 0.24, 1, 1},
        {Rank::LESSER, 39, 10, 1.95, 0.39, 2, 1},   {Rank::TRAINED, 60, 15, 3.0, 0.6, 3, 1},
        {Rank::RENOWNED, 81, 20, 4.05, 0.81, 4, 2}, {Rank::ELITE, 102, 26, 5.1, 1.02, 5, 3},
        {Rank::BOSS, 120, 30, 6.0, 1.2, 6, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.rank));
        EXPECT_EQ(BalanceGlob::get_starting_hp(r.rank), r.hp_at_1);
        EXPECT_EQ(BalanceGlob::get_health_per_level(r.rank), r.hp_per_level);
        EXPECT_NEAR(BalanceGlob::get_max_stagger_at_level(r.rank, 1), r.stagger_at_1, 1e-9);
        EXPECT_NEAR(BalanceGlob::get_stagger_per_level(r.rank), r.stagger_per_level, 1e-9);
        EXPECT_EQ(BalanceGlob::get_starting_stat_points(r.rank), r.stat_points_at_1);
        EXPECT_EQ(BalanceGlob::get_stats_per_level(r.rank), r.stats_per_level);
        EXPECT_EQ(BalanceGlob::get_resist_per_level(r.rank), 0);
    }
}

TEST_F(BalanceFixture, BalancingSetsTheRankValuesThenLevelsUp) {
    struct Case {
        Rank rank;
        int level;
        int health;
        double stagger;
        int stat_points;
        int drawn_points;
    };
    const Case cases[] = {
        {Rank::TRAINED, 10, 195, 8.4, 12, 9},  // 60 + 9 x 15, 3 x 2.8
        {Rank::PATHETIC, 5, 24, 1.08, 1, 0},   // 3 health a level, no stat points
        {Rank::ELITE, 3, 154, 7.14, 11, 6},    // 26 health a level
        {Rank::TRAINED, 1, 60, 3.0, 3, 0},     // start points are counted, not drawn
        {Rank::BOSS, 45, 120 + 39 * 30, 6.0 * (1 + 39 * 0.2), 6 + 39 * 4, 39 * 4},  // stops at 40
    };
    for (const Case& c : cases) {
        // Rank and level are packed into one number for the failure message: rank x 100 + level.
        SCOPED_TRACE(static_cast<int>(c.rank) * 100 + c.level);
        auto data = record(c.rank, c.level);
        // An arbitrary marker that shows whether a level-up has reset the experience.
        data->xp = 77;
        balance_.balance_data(*data);
        // Level 45 is past the cap, so the record ends at 40 after 39 level-ups, as the BOSS row
        // spells out.
        EXPECT_EQ(data->level, std::min(c.level, 40));
        EXPECT_EQ(data->max_health, c.health);
        EXPECT_EQ(data->current_health, c.health);
        // Stagger grows by 0.2 of its starting value a level: TRAINED at level 10 has 3.0 x (1 + 9
        // x 0.2) = 8.4.
        EXPECT_NEAR(data->max_stagger, c.stagger, 1e-9);
        EXPECT_EQ(data->stat_points, c.stat_points);
        // Only points gained by level-ups are drawn into stats. An ELITE at level 3 has 5 + 2 x 3
        // = 11 points, of which 6 are drawn.
        EXPECT_EQ(drawn(*data), c.drawn_points);
        EXPECT_EQ(data->resist, 0);
        // A record balanced at level 1 keeps its experience; every level-up resets it.
        EXPECT_EQ(data->xp, c.level == 1 ? 77 : 0);
    }
}

TEST_F(BalanceFixture, BalancingTwiceDrawsTheLevelUpPointsTwice) {
    auto data = record(Rank::TRAINED, 5);
    balance_.balance_data(*data);
    // balance_data starts the point count afresh but leaves drawn stats alone. Level 5 means 4
    // draws a run, so 8 are drawn while stat_points is 3 + 4 = 7. Callers must not balance a
    // record twice if they want its stats to match.
    balance_.balance_data(*data);
    EXPECT_EQ(drawn(*data), 8);
    EXPECT_EQ(data->stat_points, 7);
}

TEST_F(BalanceFixture, StatPointsAreDrawnThroughTheRecordWithItsSignals) {
    auto data = record(Rank::TRAINED, 4);
    int signals = 0;
    data->base_strength_changed.connect([&](int) { ++signals; });
    data->base_agility_changed.connect([&](int) { ++signals; });
    data->base_cunning_changed.connect([&](int) { ++signals; });
    int health_signals = 0;
    data->max_health_changed.connect([&] { ++health_signals; });
    balance_.balance_data(*data);
    // Level 4 means three level-ups of one point each. The archetype decides which stat rises, so
    // the three counters are added together.
    EXPECT_EQ(signals, 3);
    // Maximum health is written without its signal, so listeners do not hear about balancing.
    EXPECT_EQ(health_signals, 0);
}

TEST_F(BalanceFixture, ALevelUpAtTheCapChangesNothing) {
    auto data = record(Rank::TRAINED, 40);
    // Gives the record its real values at the cap, so the level_up below has something it could
    // wrongly change.
    balance_.balance_data(*data);
    data->xp = 120;
    const int health = data->max_health;
    balance_.level_up(*data);
    EXPECT_EQ(data->level, 40);
    // The call returns before the experience reset that a normal level-up makes.
    EXPECT_EQ(data->xp, 120);
    EXPECT_EQ(data->max_health, health);
}

TEST_F(BalanceFixture, RankChanges) {
    struct Case {
        Rank from;
        int level;
        Rank to;
        int health;
        double stagger;
        int stat_points;
        int drawn_points;
    };
    // Health moves by the difference in rank scale times TRAINED health at that level, rounded
    // once. TRAINED to RENOWNED at level 10 is 0.35 x 195 = 68.25, so 68 is added. The result is
    // 263, not the 81 + 9 x 20 = 261 of a record balanced as RENOWNED from the start.
    const Case cases[] = {
        {Rank::TRAINED, 10, Rank::RENOWNED, 195 + 68, 11.34, 22, 19},
        {Rank::LESSER, 1, Rank::TRAINED, 60, 3.0, 3, 1},
        // Down: health falls, stats and points never do.
        {Rank::TRAINED, 10, Rank::LESSER, 195 - 68, 1.95 * 2.8, 12, 9},
        {Rank::TRAINED, 10, Rank::TRAINED, 195, 8.4, 12, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from) * 100 + static_cast<int>(c.to));
        auto data = record(c.from, c.level);
        balance_.balance_data(*data);
        balance_.apply_rank_change(*data, c.to);
        EXPECT_EQ(data->rank, c.to);
        EXPECT_EQ(data->max_health, c.health);
        EXPECT_EQ(data->current_health, c.health);
        EXPECT_NEAR(data->max_stagger, c.stagger, 1e-9);
        // Going up to RENOWNED raises the points to 4 + 9 x 2 = 22, and the 10 new ones are drawn
        // at once: 9 + 10 = 19. Going down keeps the old count and the old stats.
        EXPECT_EQ(data->stat_points, c.stat_points);
        EXPECT_EQ(drawn(*data), c.drawn_points);
    }
}

TEST_F(BalanceFixture, HealthAfterARankChangeIsNeverBelowOne) {
    auto data = record(Rank::BOSS, 1);
    balance_.balance_data(*data);
    // Falling from BOSS to PATHETIC at level 1 costs 120 - 12 = 108 health. A unit with 5 left
    // would end far below zero and is held at 1, so a rank change cannot kill it.
    data->current_health = 5;
    balance_.apply_rank_change(*data, Rank::PATHETIC);
    EXPECT_EQ(data->current_health, 1);
    EXPECT_EQ(data->max_health, 12);
}

TEST_F(BalanceFixture, ArchetypeWeightsDecideTheDrawnStat) {
    struct Case {
        UnitStatArchetype archetype;
        double strength_share;
    };
    for (const Case& c : {Case{UnitStatArchetype::BALANCED, 1.0 / 3}, Case{UnitStatArchetype::BRUISER, 0.6},
                          Case{UnitStatArchetype::HARBINGER, 0.1}}) {
        int strength = 0;
        const int draws = 6000;
        // The comparison counts as 1 or 0, so strength is the number of draws that landed on that
        // stat. Over 6000 draws the share strays by less than 0.01 as a rule, which leaves the
        // 0.03 tolerance ample room.
        for (int i = 0; i < draws; ++i)
            strength += BalanceGlob::pick_weighted_stat(c.archetype) == UnitStat::STRENGTH;
        EXPECT_NEAR(strength / double(draws), c.strength_share, 0.03) << static_cast<int>(c.archetype);
    }
}

TEST_F(BalanceFixture, OneStatDrawIsOneRangeDrawOnTheRewardsStream) {
    // The copy starts from the stream's seed, not from its current position. It matches only
    // because nothing has drawn from this stream since SetUp seeded it.
    eng::RandomNumberGenerator mirror(streams_->get_rng(RNGGlob::Category::REWARDS).get_seed());
    for (int i = 0; i < 30; ++i) {
        // The weights 3, 5 and 2 add up to 10, so one draw from 0 to 9 decides: 0 to 2 is
        // strength, 3 to 7 agility, 8 and 9 cunning. An extra draw inside pick_weighted_stat would
        // put the two sequences out of step.
        const int64_t r = mirror.randi_range(0, 9);  // SCOUT: 3, 5, 2
        const UnitStat expected = r < 3 ? UnitStat::STRENGTH : r < 8 ? UnitStat::AGILITY : UnitStat::CUNNING;
        EXPECT_EQ(BalanceGlob::pick_weighted_stat(UnitStatArchetype::SCOUT), expected);
    }
}

TEST_F(BalanceFixture, BountiesScaleWithTheLevelGapAndTheRankCost) {
    BalanceGlob& balance = BalanceGlob::get();
    field_heroes({5, 6});  // average 5.5 -> 6
    EXPECT_EQ(balance.get_average_hero_level(), 6);
    struct Case {
        int foe_level;
        Rank rank;
        int bounty;
    };
    // A TRAINED foe at the party's own level pays 48. Three levels above pays double, 96; two
    // below pays a third, 16; three below a sixth, 8. At equal level the rank alone scales it: 120
    // for a BOSS, 12 for a PATHETIC foe. The level of -20 checks that a huge gap still pays
    // something.
    const Case cases[] = {
        {4, Rank::TRAINED, 16}, {3, Rank::TRAINED, 8},  {9, Rank::TRAINED, 96},
        {6, Rank::BOSS, 120},   {-20, Rank::ELITE, 14}, {6, Rank::PATHETIC, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(balance.calculate_xp_bounty(c.foe_level, c.rank), c.bounty) << c.foe_level;
    // The loadout entries remain but their units are gone. With nobody to average, the level falls
    // back to 1.
    heroes_.clear();
    EXPECT_EQ(balance.get_average_hero_level(), 1);
    // The cost of a level is flat: the first and the last level-up both take 150.
    EXPECT_EQ(BalanceGlob::get_xp_required_for(1), 150);
    EXPECT_EQ(BalanceGlob::get_xp_required_for(39), 150);
}

TEST_F(BalanceFixture, TheActPicksTheHeroesRank) {
    BalanceGlob& balance = BalanceGlob::get();
    struct Case {
        int act;
        Rank rank;
    };
    // An index below the first act counts as the first, and one past the last entry keeps the
    // highest rank.
    for (const Case& c : {Case{-1, Rank::LESSER}, Case{0, Rank::LESSER}, Case{1, Rank::TRAINED},
                          Case{2, Rank::RENOWNED}, Case{4, Rank::ELITE}, Case{9, Rank::ELITE}}) {
        ActGlob::get().set_current_act_index(c.act);
        EXPECT_EQ(balance.get_act_baseline_rank(), c.rank) << c.act;
    }
}

// A new hero is balanced as the first act's rank, then moved to the current act's: its level-ups are
// drawn as LESSER and only the rank change's difference is added on top.
TEST_F(BalanceFixture, ANewHeroIsBalancedAtTheFirstActsRankThenMovedToTheCurrentActs) {
    struct Case {
        int act;
        Rank rank;
        int health;
        double stagger;
        int stat_points;
        int drawn_points;
    };
    // Level 5 as LESSER: 39 + 4 x 10 health, 1.95 x 1.8 stagger, 2 + 4 points of which 4 are drawn.
    const Case cases[] = {
        {-1, Rank::LESSER, 79, 3.51, 6, 4},       {0, Rank::LESSER, 79, 3.51, 6, 4},
        {1, Rank::TRAINED, 79 + 42, 5.4, 7, 5},   {2, Rank::RENOWNED, 79 + 84, 7.29, 12, 10},
        {3, Rank::ELITE, 79 + 126, 9.18, 17, 15}, {9, Rank::ELITE, 79 + 126, 9.18, 17, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        ActGlob::get().set_current_act_index(c.act);
        // Whatever rank the record held is replaced by the first act's.
        auto data = record(Rank::BOSS, 5);
        // The same pointer comes back, so the caller's record is the one that changes.
        EXPECT_EQ(HeroGlob::get().get_balanced_data(data), data) << "balanced in place";
        EXPECT_EQ(data->rank, c.rank);
        EXPECT_EQ(data->level, 5);
        // The added health is a share of what a TRAINED unit has at level 5, 60 + 4 x 15 = 120.
        // One rank up adds 0.35 of it, 42; RENOWNED adds 84 and ELITE 126.
        EXPECT_EQ(data->max_health, c.health);
        EXPECT_EQ(data->current_health, c.health);
        EXPECT_NEAR(data->max_stagger, c.stagger, 1e-9);
        EXPECT_EQ(data->stat_points, c.stat_points);
        // The 4 level-up points are drawn first, then the difference in points between the ranks.
        // For RENOWNED the count goes from 6 to 4 + 4 x 2 = 12, so 6 more are drawn and the stats
        // add up to 10.
        EXPECT_EQ(drawn(*data), c.drawn_points);
    }
}

// Balance reads the party's loadout heroes on the map and the act system's act.
TEST_F(BalanceFixture, TheLoadoutAndTheActAreRead) {
    field_heroes({4, 7, 8});
    BalanceGlob& balance = BalanceGlob::get();
    EXPECT_EQ(balance.get_average_hero_level(), 6);  // 19 / 3
    // The foe is at the average level, so this is the TRAINED bounty without any level bonus or
    // penalty.
    EXPECT_EQ(balance.calculate_xp_bounty(6, Rank::TRAINED), 48);
    heroes_.pop_back();                              // a hero gone from the map no longer counts
    EXPECT_EQ(balance.get_average_hero_level(), 6);  // 5.5 rounds up
    heroes_.clear();
    EXPECT_EQ(balance.get_average_hero_level(), 1);

    EXPECT_EQ(balance.get_act_baseline_rank(), Rank::LESSER) << "a fresh act system starts in the first act";
    ActGlob::get().set_current_act_index(2);
    EXPECT_EQ(balance.get_act_baseline_rank(), Rank::RENOWNED);
    ActGlob::get().set_current_act_index(3);
    EXPECT_EQ(balance.get_act_baseline_rank(), Rank::ELITE);
}

// The names of the skill instances in the reward's batches, batch by batch.
std::vector<std::vector<std::string>> offered_skills(const Reward& reward) {
    std::vector<std::vector<std::string>> out;
    for (const auto& batch : reward.skill_batches) {
        // A batch gets its list even when it holds no skills, so callers can tell an empty batch
        // from no batch.
        out.emplace_back();
        for (const auto& ref : batch.skills) {
            auto* skill = dynamic_cast<Skill*>(ref.get());
            // ASSERT_NE cannot be used in a function that returns a value, so a wrong type is
            // recorded here and skipped on the next line.
            EXPECT_NE(skill, nullptr);
            if (!skill) continue;
            EXPECT_EQ(skill->owner_type, Skill::OwnerType::NONE);
            EXPECT_EQ(skill->get_parent(), &reward) << "the reward holds its skill instances";
            out.back().push_back(skill->skill_name);
        }
    }
    return out;
}

// Bare names, as the library lists them. The keys a record owns carry a job prefix, as in
// bandit|backstab.
const std::vector<std::string> kBanditSkills{"backstab", "pounce", "fox_fang", "double_stab"};

TEST_F(BalanceFixture, LevelUpRewardsByLevel) {
    const std::vector<std::string> passives{"RANGED", "PRECISE", "STEADY"};
    struct Case {
        int level;
        bool skill;
        bool passive;
    };
    // The schedule is not a plain multiple of 3 or 5: level 20 gives both rewards, and 21 gives
    // none.
    for (const Case& c :
         {Case{2, false, false}, Case{3, true, false}, Case{5, false, true}, Case{15, true, true},
          Case{20, true, true}, Case{21, false, false}, Case{40, true, true}}) {
        auto data = record(Rank::TRAINED, c.level);
        data->id = 4;
        // Library and passives are passed in, so the result does not depend on the game's own
        // skill data.
        auto reward = balance_.get_level_up_reward(*data, kBanditSkills, passives);
        // A level that grants neither kind gives a null reward, not an empty one.
        ASSERT_EQ(reward != nullptr, c.skill || c.passive) << c.level;
        if (!reward) continue;
        std::vector<Reward::Type> pages;
        if (c.skill) pages.push_back(Reward::Type::SKILL);
        if (c.passive) pages.push_back(Reward::Type::PASSIVE);
        EXPECT_EQ(reward->enabled_types, pages) << "the skill batch comes first";
        // These two are fatal because the code below indexes the first batch.
        ASSERT_EQ(reward->skill_batches.size(), c.skill ? 1u : 0u) << c.level;
        ASSERT_EQ(reward->passive_batches.size(), c.passive ? 1u : 0u) << c.level;
        if (c.skill) {
            EXPECT_EQ(reward->skill_batches[0].unit_id, 4);
            // Three of the four library skills are offered.
            EXPECT_EQ(offered_skills(*reward)[0].size(), 3u);
        }
        if (c.passive) {
            EXPECT_EQ(reward->passive_batches[0].unit_id, 4);
        }
    }
}

TEST_F(BalanceFixture, SkillRewardsOfferUnownedSkillsFirst) {
    auto data = record(Rank::TRAINED, 3);
    data->add_skill_key("bandit|backstab");
    data->add_skill_key("bandit|pounce");
    auto reward = balance_.get_level_up_reward(*data, kBanditSkills, {});
    ASSERT_TRUE(reward);
    std::vector<std::string> offered = offered_skills(*reward).at(0);
    std::sort(offered.begin(), offered.end());
    // Two of four skills are owned, so just two are offered: the batch is not filled up to three
    // with owned ones. Both lists are in sorted order because the offer's own order is random.
    EXPECT_EQ(offered, (std::vector<std::string>{"double_stab", "fox_fang"}));

    // Owning them all offers from the whole library again; an empty library gives an empty batch.
    for (const auto& name : {"fox_fang", "double_stab"}) data->add_skill_key(std::string("bandit|") + name);
    reward = balance_.get_level_up_reward(*data, kBanditSkills, {});
    EXPECT_EQ(offered_skills(*reward).at(0).size(), 3u);
    reward = balance_.get_level_up_reward(*data, {}, {});
    ASSERT_TRUE(reward);
    // The inner braces are one empty batch. Skills differ here from passives, whose batch is left
    // out when nothing remains.
    EXPECT_EQ(offered_skills(*reward), std::vector<std::vector<std::string>>{{}});
}

TEST_F(BalanceFixture, PassiveRewardsSkipHeldPassivesAndVanishWhenNoneIsLeft) {
    auto data = record(Rank::TRAINED, 5);
    data->add_passive_id("RANGED");
    auto reward = balance_.get_level_up_reward(*data, {}, {"RANGED", "PRECISE", "STEADY"});
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->passive_batches.size(), 1u);
    // One of three passives is held, so two remain to choose from.
    EXPECT_EQ(reward->passive_batches[0].passive_options.size(), 2u);
    data->add_passive_id("PRECISE");
    data->add_passive_id("STEADY");
    reward = balance_.get_level_up_reward(*data, {}, {"RANGED", "PRECISE", "STEADY"});
    // Callers get a reward object without pages here and have to cope with that, as well as with
    // the null of an ordinary level.
    ASSERT_TRUE(reward) << "the reward is owed, even empty";
    EXPECT_TRUE(reward->passive_batches.empty());
    EXPECT_TRUE(reward->enabled_types.empty());
}

TEST_F(BalanceFixture, RewardsDrawFromTheJobLibraryAndThePassiveRegistry) {
    // Level 15 grants both a skill and a passive, so one reward covers both sources.
    auto data = record(Rank::TRAINED, 15);
    data->job_id = 4;
    const auto library = unit_skills::library_skill_names(4);
    const auto passives = PassiveGlob::get().all_ids();
    ASSERT_FALSE(library.empty());
    ASSERT_FALSE(passives.empty());
    streams_->seed_from_name("Reward");
    auto reward = balance_.get_level_up_reward(*data);
    // Seeding again puts the stream back where the first call began. Otherwise the second call
    // would draw other choices and the comparison below would fail.
    streams_->seed_from_name("Reward");
    // The short call must match this one, which is handed job 4's library and the full passive
    // list explicitly.
    auto expected = balance_.get_level_up_reward(*data, library, passives);
    ASSERT_TRUE(reward && expected);
    const auto offered = offered_skills(*reward);
    EXPECT_EQ(offered, offered_skills(*expected));
    ASSERT_EQ(offered.size(), 1u);
    // A library with fewer than three skills offers all it has.
    EXPECT_EQ(offered[0].size(), std::min<size_t>(3, library.size()));
    for (const auto& ref : reward->skill_batches[0].skills)
        EXPECT_EQ(static_cast<Skill*>(ref.get())->library_id, 4) << "skills of the job library";
    ASSERT_EQ(reward->passive_batches.size(), 1u);
    EXPECT_EQ(reward->passive_batches[0].passive_options, expected->passive_batches[0].passive_options);
    EXPECT_EQ(reward->passive_batches[0].passive_options.size(), std::min<size_t>(3, passives.size()));
}

}  // namespace
}  // namespace quib
