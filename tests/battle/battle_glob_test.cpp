/*
 * Drives the battle system through BattleGlob without stepping a real fight. The tests build a
 * BattleWorld before they touch BattleGlob::get(), write state such as `is_active` straight onto
 * world.battle, and read the outcome from signals, the battle log or the units themselves.
 * BattleGlob answers from whatever battle system is in the tree, so the world has to outlive every
 * check made through it. The cases cover how a battle ends, how the log is bounded and reset, how
 * units report into the battle, and what the teardown leaves behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "main/battle/heat_tracker.h"
#include "main/unit/unit_battle_link.h"
#include "tests/battle/battle_signal_recorder.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

using test::BattleSignalRecorder;

TEST(BattleGlobTest, EndingAnnouncesInItsFixedOrderAroundTheTeardown) {
    struct Case {
        const char* name;
        bool pause_first;
        // Only the last one counts during a pause: with {true, false} the defeat alone is
        // announced after the resume.
        std::vector<bool> ends;  // outcomes asked for, in order (during the pause when paused)
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"victory", false, {true}, {"victorious", "ended", "after_victorious", "after_ended"}},
        {"defeat", false, {false}, {"defeated", "ended", "after_defeated", "after_ended"}},
        {"victory during a pause waits for the resume",
         true,
         {true},
         {"paused", "resumed", "victorious", "ended", "after_victorious", "after_ended"}},
        {"a later defeat in the same pause replaces the victory",
         true,
         {true, false},
         {"paused", "resumed", "defeated", "ended", "after_defeated", "after_ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BattleWorld world;
        BattleGlob& battle = BattleGlob::get();
        world.battle->is_active = true;
        // An id other than -1, so that the cleared value read after the outcome signal can be told
        // from the one set here.
        battle.set_active_encounter_id(7);
        // Connected before the pause, since "paused" has to be the first entry of the paused
        // cases.
        BattleSignalRecorder recorder(battle);
        if (c.pause_first) battle.pause_battle();
        for (bool outcome : c.ends) battle.end_battle(outcome);
        if (c.pause_first) {
            EXPECT_EQ(recorder.seen, std::vector<std::string>{"paused"}) << "nothing ends while paused";
            battle.resume_battle();
        }
        EXPECT_EQ(recorder.seen, c.expected);
        // The outcome signal still sees the battle set up; everything after it sees it gone.
        const size_t outcome_at = c.pause_first ? 2 : 0;
        // "paused" and "resumed" take indices 0 and 1 of the paused cases, so the outcome sits at
        // 2 and "ended" at 3; without a pause they sit at 0 and 1. The teardown falls between
        // these two signals, which is why the id goes from 7 to -1 from one to the next.
        EXPECT_EQ(recorder.encounter_seen[outcome_at], 7);
        EXPECT_TRUE(recorder.active_seen[outcome_at]);
        EXPECT_EQ(recorder.encounter_seen[outcome_at + 1], -1);
        EXPECT_FALSE(recorder.active_seen[outcome_at + 1]);
        EXPECT_FALSE(battle.is_battle_paused());
        EXPECT_FALSE(battle.pending_end_victory().has_value());
    }
}

TEST(BattleGlobTest, TheLogDropsItsOldestEntryPastItsCapacity) {
    test::BattleWorld world;
    BattleGlob& battle = BattleGlob::get();
    int updates = 0;
    auto c = battle.battle_log_updated.connect([&] { ++updates; });
    // Entries 0 to 3000 are 3001 in number, one past the capacity, so "entry 0" alone is dropped
    // and "entry 1" becomes the front.
    for (int i = 0; i < 3001; ++i)
        battle.log_battle_event(BattleLogInfo::system("entry " + std::to_string(i)));
    // The slot captures the local counter by reference, and the world outlives that local, so the
    // connection is cut before the test ends.
    battle.battle_log_updated.disconnect(c);
    EXPECT_EQ(battle.battle_log().size(), 3000u);
    EXPECT_EQ(battle.battle_log().front()->display_string(), "entry 1");
    EXPECT_EQ(battle.battle_log().back()->display_string(), "entry 3000");
    // One update per logged entry; dropping the oldest adds none of its own.
    EXPECT_EQ(updates, 3001);
}

TEST(BattleGlobTest, ASessionResetEmptiesTheLogAndGivesBackItsCapacity) {
    test::BattleWorld world;
    BattleGlob& battle = BattleGlob::get();
    // A capacity of 2 makes the trimming show after three entries and differs from the 3000 that
    // the reset has to bring back.
    world.battle->battle_log_max = 2;
    for (int i = 0; i < 3; ++i) battle.log_battle_event(BattleLogInfo::system("old " + std::to_string(i)));
    ASSERT_EQ(battle.battle_log().size(), 2u);

    // The battle system's part of the session's reset; the next session logs with the full capacity.
    world.battle->reset_active_system_vars();
    EXPECT_TRUE(battle.battle_log().empty());
    EXPECT_EQ(world.battle->battle_log_max, 3000);
    for (int i = 0; i < 3001; ++i) battle.log_battle_event(BattleLogInfo::system("new " + std::to_string(i)));
    // Had the capacity stayed at 2, the log would hold two entries here.
    EXPECT_EQ(battle.battle_log().size(), 3000u);
    EXPECT_EQ(battle.battle_log().front()->display_string(), "new 1");
}

// The unit model reports to the battle system of the root scene, and to nothing once it is gone.
TEST(BattleGlobTest, TheUnitHooksLastWhileTheBattleSystemIsInTheTree) {
    {
        test::BattleWorld world;
        // Differs from the 1.0 that is answered without a battle system, so the value read next
        // must come from this one.
        world.battle->avg_battle_agility = 7.0;
        EXPECT_DOUBLE_EQ(unit_battle::avg_battle_agility(), 7.0);
        unit_battle::log(unit_battle::LogCategory::SYSTEM, "a unit's entry");
        ASSERT_EQ(BattleGlob::get().battle_log().size(), 1u);
        EXPECT_EQ(BattleGlob::get().battle_log().back()->display_string(), "a unit's entry");
    }
    // The closing brace above destroyed the world. The hook is then an empty callable, and the
    // agility falls back to 1.0 instead of reading a battle system that no longer exists.
    EXPECT_FALSE(unit_battle::hooks().log_battle_event) << "gone with the battle system";
    EXPECT_DOUBLE_EQ(unit_battle::avg_battle_agility(), 1.0);
    test::BattleWorld next;
    EXPECT_TRUE(BattleGlob::get().battle_log().empty()) << "the next root scene's log starts empty";
}

TEST(BattleGlobTest, TheBattlePartsAreOnlyReachableWhileABattleRuns) {
    test::BattleWorld world;
    BattleGlob& battle = BattleGlob::get();
    // The battle system's node owns the tracker through add_child, and `heat_tracker` is only a
    // weak reference to it.
    auto* heat = static_cast<HeatTracker*>(world.battle->add_child(std::make_unique<HeatTracker>()));
    world.battle->heat_tracker = eng::WeakRef<HeatTracker>(heat);
    UnitRoot* foe = world.spawn("Beaker", UnitTeam::FOE);
    heat->register_new_unit(foe);

    // The tracker is attached and already knows a foe, so it is the false `is_active` that keeps
    // both out of reach here.
    EXPECT_EQ(battle.get_heat_tracker(), nullptr);
    EXPECT_EQ(battle.get_player_targeting(), nullptr);
    EXPECT_EQ(battle.get_random_target(UnitTeam::FOE), nullptr);
    EXPECT_TRUE(battle.request_targets(foe, Hitmask::ENEMY).empty());

    world.battle->is_active = true;
    EXPECT_EQ(battle.get_heat_tracker(), heat);
    // One unit is registered, so the random pick has a single possible answer.
    EXPECT_EQ(battle.get_random_target(UnitTeam::FOE), foe);
    world.battle->is_active = false;
}

TEST(BattleGlobTest, AUnitsDamageReachesTheBattleLogAndTheDamageSignal) {
    test::BattleWorld world;
    BattleGlob& battle = BattleGlob::get();
    world.battle->is_active = true;
    UnitRoot* hero = world.spawn("Bandito", UnitTeam::PARTY, {}, UnitType::HERO);
    UnitRoot* foe = world.spawn("Spikeclops", UnitTeam::FOE);
    int announced = 0;
    auto c = battle.damage_dealt.connect([&](const DamagePacket& p) {
        ++announced;
        EXPECT_EQ(p.damage_amount, 10);
    });
    // The hit goes to the foe's unit info and the test never calls the battle itself, so the
    // signal and the log entry can only come from the unit model reporting it.
    foe->get_unit_info()->apply_damage_packet(
        DamagePacket(hero, 10, DamagePacket::DamageType::DIRECT, nullptr, "Jab"));
    battle.damage_dealt.disconnect(c);
    world.battle->is_active = false;

    EXPECT_EQ(announced, 1);
    ASSERT_FALSE(battle.battle_log().empty());
    // Keeps the loop from passing without having checked anything: a log with no DAMAGE entry
    // would skip every expectation inside it.
    bool found = false;
    for (auto& entry : battle.battle_log()) {
        if (entry->category != BattleLogInfo::Category::DAMAGE) continue;
        found = true;
        EXPECT_EQ(entry->target_unit.get(), foe);
        EXPECT_EQ(entry->source_name, "Bandito");
        // The line is matched in two pieces, which leaves the wording between them free to change.
        EXPECT_NE(entry->display_string().find("Spikeclops damaged for"), std::string::npos);
        EXPECT_NE(entry->display_string().find(" from Jab"), std::string::npos);
    }
    EXPECT_TRUE(found);
}

TEST(BattleGlobTest, TheTeardownLeavesEveryUnitCleanAndDestroysCompanions) {
    test::BattleWorld world;
    UnitRoot* hero = world.spawn("Bandito", UnitTeam::PARTY, {}, UnitType::HERO);
    UnitRoot* tiger = world.spawn("Tiger", UnitTeam::PARTY, {}, UnitType::COMPANION);
    // The bond is held from both ends, by the companion's `master` and the hero's `companions`.
    // The teardown must not leave the hero with a reference to a destroyed companion.
    tiger->master = eng::WeakRef<UnitRoot>(hero);
    hero->companions.emplace_back(tiger);
    world.battle->is_active = true;
    for (UnitRoot* unit : {hero, tiger}) {
        world.battle->unit_root_property_map.emplace_back(eng::WeakRef<UnitRoot>(unit),
                                                          std::make_shared<UnitRootBattleProperties>());
    }
    world.battle->battle_companions.emplace_back(tiger);
    // Values that differ from the clean state, so that 0.0 and an empty list afterwards prove a
    // reset.
    hero->get_unit_info()->set_current_overcast(2.0);
    hero->get_unit_info()->negate_next_overcast.push_back(1);

    world.battle->reset_active_system_vars();
    // One frame is stepped before the tree is searched, so a companion freed at the end of a frame
    // passes as well as one freed at once.
    world.tree.step(1.0 / 60);

    EXPECT_FALSE(world.battle->is_active);
    EXPECT_TRUE(world.battle->unit_root_property_map.empty());
    EXPECT_DOUBLE_EQ(hero->get_unit_info()->current_overcast, 0.0);
    EXPECT_TRUE(hero->get_unit_info()->negate_next_overcast.empty());
    EXPECT_TRUE(hero->companions.empty());
    EXPECT_EQ(world.main->get_node_or_null("Tiger"), nullptr);
}

}  // namespace
}  // namespace quib
