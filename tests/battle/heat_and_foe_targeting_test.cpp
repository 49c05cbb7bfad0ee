/*
 * Checks the heat that units gather in battle and the way foes choose targets by it. The fixture
 * puts a heat tracker and a targeting system under the world's battle system and connects the two.
 * Heat changes through the units' own signals, through a slow random drift, or directly by
 * set_heat, and the targeting system uses it to weigh single picks. Groups are chosen by side,
 * life and range instead. Where a result is random, tests repeat the draw or compare frequencies
 * with the expected share.
 */
#include <gtest/gtest.h>

#include <map>

#include "main/battle/heat_tracker.h"
#include "main/effect/effect_glob.h"
#include "main/targeting/foe_targeting_system.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

class HeatTest : public ::testing::Test {
protected:
    HeatTest() {
        heat = static_cast<HeatTracker*>(world.battle->add_child(std::make_unique<HeatTracker>()));
        targeting =
            static_cast<FoeTargetingSystem*>(world.battle->add_child(std::make_unique<FoeTargetingSystem>()));
        // The link is made by hand here; the picks take their weights from this tracker.
        targeting->heat_tracker = heat;
    }
    // Spawns a unit and registers it with a tracker that is already in the tree. Such a unit
    // starts at heat 0, unlike those registered before the tracker enters.
    UnitRoot* fielded(const std::string& name, UnitTeam team, eng::Vector2 at = {},
                      UnitType type = UnitType::FOE) {
        UnitRoot* unit = world.spawn(name, team, at, type);
        heat->register_new_unit(unit);
        return unit;
    }

    test::BattleWorld world;
    HeatTracker* heat = nullptr;
    FoeTargetingSystem* targeting = nullptr;
};

TEST_F(HeatTest, HeatFollowsTheUnitsSignalsAndNeverDropsBelowZero) {
    UnitRoot* foe = fielded("Beaker", UnitTeam::FOE);
    UnitInfo* info = foe->get_unit_info();
    info->damage_dealt.emit(30, DamagePacket::DamageType::DIRECT);
    // Dealing 30 damage from heat 0 adds 0.02 a point, so 0.6. Taking 20 then removes 0.4 at the
    // same rate, and taking 100 would remove 2.0 but stops at 0.
    EXPECT_NEAR(heat->get_heat(foe), 0.6, 1e-9);
    info->damage_taken.emit(20, DamagePacket::DamageType::DOT, 0);
    EXPECT_NEAR(heat->get_heat(foe), 0.2, 1e-9);
    info->damage_taken.emit(100, DamagePacket::DamageType::DIRECT, 0);
    EXPECT_DOUBLE_EQ(heat->get_heat(foe), 0.0);
    info->stagger_taken.emit(5.0, nullptr, false);
    // Stagger adds 0.01 a point, here 5 * 0.01.
    EXPECT_NEAR(heat->get_heat(foe), 0.05, 1e-9);
    // Added effects are compared with this key. It is set by hand so that the first signal matches
    // and adds 0.1, while the key "0|1" does not.
    heat->staggered_key = EffectGlob::get_effect_key(EffectType::STAGGERED);
    info->effect_added.emit(heat->staggered_key);
    EXPECT_NEAR(heat->get_heat(foe), 0.15, 1e-9);
    info->effect_added.emit("0|1");
    EXPECT_NEAR(heat->get_heat(foe), 0.15, 1e-9) << "other effects leave heat alone";
    heat->decrease_heat(foe, 5.0);
    EXPECT_DOUBLE_EQ(heat->get_heat(foe), 0.0);
    heat->set_heat(foe, -1.0);
    EXPECT_DOUBLE_EQ(heat->get_heat(foe), -1.0) << "only lowering has a floor";
}

TEST_F(HeatTest, StartingHeatGrowsWithRankAndHealth) {
    struct Case {
        UnitRank rank;
        int health;
        double expected;
    };
    const Case cases[] = {
        {UnitRank::BOSS, 50, 0.07}, {UnitRank::TRAINED, 25, 0.02}, {UnitRank::PATHETIC, 50, 0.01}};
    // This tracker is filled while still outside the tree, because starting heat is given out when
    // it enters. The fixture's own tracker is not used for these units.
    auto tracker = std::make_unique<HeatTracker>();
    std::vector<UnitRoot*> units;
    for (const Case& c : cases) {
        UnitRoot* unit = world.spawn("Foe", UnitTeam::FOE, {}, UnitType::FOE, c.rank);
        unit->get_unit_info()->current_health = c.health;
        tracker->register_new_unit(unit);
        units.push_back(unit);
    }
    // The companion has the highest rank of the table on purpose, so a start at 0 can only come
    // from its type.
    UnitRoot* tiger = world.spawn("Tiger", UnitTeam::PARTY, {}, UnitType::COMPANION, UnitRank::BOSS);
    tracker->register_new_unit(tiger);
    auto* entered = static_cast<HeatTracker*>(world.battle->add_child(std::move(tracker)));
    for (size_t i = 0; i < units.size(); ++i)
        EXPECT_NEAR(entered->get_heat(units[i]), cases[i].expected, 1e-9);
    EXPECT_DOUBLE_EQ(entered->get_heat(tiger), 0.0) << "companions start cold";
}

TEST_F(HeatTest, DriftWarmsOneLivingUnitPerSideOnItsSchedule) {
    UnitRoot* hero = fielded("Bandito", UnitTeam::PARTY, {}, UnitType::HERO);
    UnitRoot* foe = fielded("Beaker", UnitTeam::FOE);
    heat->set_heat(hero, 0.0);
    heat->set_heat(foe, 0.0);
    // 299 steps of 1/60 second stop just short of five seconds. Two more, not one, pass the mark
    // even if the summed steps round a little low.
    for (int i = 0; i < 60 * 5 - 1; ++i) world.tree.step(1.0 / 60);
    EXPECT_DOUBLE_EQ(heat->get_heat(hero), 0.0) << "no drift before five seconds";
    for (int i = 0; i < 2; ++i) world.tree.step(1.0 / 60);
    // With one living unit on each side the random choice has only one outcome, so both amounts
    // are exact.
    EXPECT_NEAR(heat->get_heat(hero), HeatTracker::RandomHeatTickAmount, 1e-9);
    EXPECT_NEAR(heat->get_heat(foe), HeatTracker::RandomHeatTickAmount, 1e-9);
    // Another 90 steps are 1.5 seconds, which holds exactly one more drift.
    for (int i = 0; i < 90; ++i) world.tree.step(1.0 / 60);
    EXPECT_NEAR(heat->get_heat(hero), 2 * HeatTracker::RandomHeatTickAmount, 1e-9);
}

TEST_F(HeatTest, DriftNeverWarmsTheDead) {
    UnitRoot* living = fielded("Bandito", UnitTeam::PARTY, {}, UnitType::HERO);
    UnitRoot* fallen_hero = fielded("Hoodlum", UnitTeam::PARTY, {}, UnitType::HERO);
    UnitRoot* last_foe = fielded("Beaker", UnitTeam::FOE);
    for (UnitRoot* unit : {living, fallen_hero, last_foe}) heat->set_heat(unit, 0.0);
    test::BattleWorld::kill(fallen_hero);
    test::BattleWorld::kill(last_foe);
    // Twenty seconds give many drifts, so a choice that could fall on the dead hero would almost
    // surely do so.
    for (int i = 0; i < 60 * 20; ++i) world.tree.step(1.0 / 60);
    EXPECT_GT(heat->get_heat(living), 2 * HeatTracker::RandomHeatTickAmount)
        << "every drift warms the living hero";
    EXPECT_DOUBLE_EQ(heat->get_heat(fallen_hero), 0.0);
    EXPECT_DOUBLE_EQ(heat->get_heat(last_foe), 0.0) << "a side with no one alive gets no drift";
}

TEST_F(HeatTest, MultiTargetHitmasksGiveEveryLivingUnitOfTheSideInRange) {
    UnitRoot* hero = fielded("Bandito", UnitTeam::PARTY, {0, 0}, UnitType::HERO);
    UnitRoot* tiger = fielded("Tiger", UnitTeam::PARTY, {50, 0}, UnitType::COMPANION);
    UnitRoot* far_hero = fielded("Ranger", UnitTeam::PARTY, {900, 0}, UnitType::HERO);
    UnitRoot* foe = fielded("Beaker", UnitTeam::FOE, {100, 0});
    UnitRoot* dead_foe = fielded("Ripper", UnitTeam::FOE, {120, 0});
    // Only the flag is set and no died signal is sent, so the selection has to look at is_dead
    // itself.
    dead_foe->get_unit_info()->is_dead = true;

    struct Case {
        const char* name;
        UnitRoot* owner;
        Hitmask hitmask;
        double range;
        std::vector<UnitRoot*> expected;
    };
    // A range of 0 means no limit. Distance is measured from the owner: at 200 the hero reaches
    // the tiger at 50 but not the hero at 900, and the last case has its nearest foe 800 away.
    // Units come back in the order they were fielded.
    const Case cases[] = {
        {"self", hero, Hitmask::SELF, 0.0, {hero}},
        {"all friends, companions included", hero, Hitmask::ALL_FRIENDS, 0.0, {hero, tiger, far_hero}},
        {"other friends leave the owner out", hero, Hitmask::OTHER_FRIENDS, 0.0, {tiger, far_hero}},
        {"all friends within range", hero, Hitmask::ALL_FRIENDS, 200.0, {hero, tiger}},
        {"all enemies skip the dead", hero, Hitmask::ALL_ENEMIES, 0.0, {foe}},
        {"the foe's enemies are the party", foe, Hitmask::ALL_ENEMIES, 0.0, {hero, tiger, far_hero}},
        {"nobody in range, no fallback", far_hero, Hitmask::ALL_ENEMIES, 100.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(targeting->request_targets(c.owner, c.hitmask, c.range), c.expected);
    }
}

TEST_F(HeatTest, SingleTargetPicksFallBackToTheWholeSideAndSkipDeadAndCompanions) {
    UnitRoot* foe = fielded("Beaker", UnitTeam::FOE, {0, 0});
    UnitRoot* far_hero = fielded("Bandito", UnitTeam::PARTY, {900, 0}, UnitType::HERO);
    fielded("Tiger", UnitTeam::PARTY, {1000, 0}, UnitType::COMPANION);
    for (int i = 0; i < 20; ++i) {
        // Nobody stands within 100, so the pick widens to the whole side. The companion is part of
        // that side but is left out, and the repeats show that it is not merely missed by luck.
        EXPECT_EQ(targeting->request_targets(foe, Hitmask::ENEMY, 100.0), std::vector<UnitRoot*>{far_hero});
    }
    EXPECT_EQ(targeting->remembered_target(foe), far_hero);

    // Only a dead hero in range: no fallback, and the pick finds nobody.
    UnitRoot* near_dead = fielded("Ranger", UnitTeam::PARTY, {10, 0}, UnitType::HERO);
    // A dead hero within range still counts as someone in range and so blocks the widening, even
    // though far_hero is alive. The dead are removed only after that, which leaves an empty
    // result.
    near_dead->get_unit_info()->is_dead = true;
    EXPECT_TRUE(targeting->request_targets(foe, Hitmask::ENEMY, 100.0).empty());

    // A unit that is not a unit hub picks from the party's side.
    auto card = std::make_unique<eng::Node>("ChiefCard");
    EXPECT_EQ(targeting->request_targets(card.get(), Hitmask::FRIEND), std::vector<UnitRoot*>{far_hero});
}

TEST_F(HeatTest, PicksFollowHeatWithStickinessToThePreviousPick) {
    UnitRoot* foe = fielded("Beaker", UnitTeam::FOE);
    UnitRoot* a = fielded("A", UnitTeam::PARTY, {}, UnitType::HERO);
    UnitRoot* b = fielded("B", UnitTeam::PARTY, {}, UnitType::HERO);
    UnitRoot* c = fielded("C", UnitTeam::PARTY, {}, UnitType::HERO);
    heat->set_heat(a, 0.10);
    heat->set_heat(b, 0.0);
    heat->set_heat(c, 0.30);
    // An owner that is no unit has no previous pick: weights 0.15, 0.05 and 0.35.
    auto card = std::make_unique<eng::Node>("ChiefCard");
    // Each weight is the heat plus 0.05, so even a unit at heat 0 can be picked; the sum is 0.55.
    // With 20000 draws the standard error is at most about 0.0035, which makes 0.02 a wide margin.
    const int draws = 20000;
    std::map<UnitRoot*, int> counts;
    for (int i = 0; i < draws; ++i) counts[targeting->request_targets(card.get(), Hitmask::FRIEND).front()]++;
    EXPECT_NEAR(counts[a] / double(draws), 0.15 / 0.55, 0.02);
    EXPECT_NEAR(counts[b] / double(draws), 0.05 / 0.55, 0.02);
    EXPECT_NEAR(counts[c] / double(draws), 0.35 / 0.55, 0.02);

    // All heats 0: the previous pick weighs 1.5 of the others.
    std::map<UnitRoot*, int> sticky;
    for (int i = 0; i < draws; ++i) {
        for (UnitRoot* u : {a, b, c}) heat->set_heat(u, 0.0);
        targeting->request_targets(foe, Hitmask::ENEMY);
        // Read between the two picks, because the second one replaces the remembered target. A
        // repeat is counted under the null key.
        UnitRoot* previous = targeting->remembered_target(foe);
        UnitRoot* next = targeting->request_targets(foe, Hitmask::ENEMY).front();
        sticky[next == previous ? nullptr : next]++;
    }
    // The expected share is about 0.43. Without the bonus it would be one third, well outside the
    // tolerance.
    EXPECT_NEAR(sticky[nullptr] / double(draws), 1.5 / 3.5, 0.02);
}

}  // namespace
}  // namespace quib
