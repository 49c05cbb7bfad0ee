/*
 * Checks a unit's battle state by driving it directly and comparing both its values and the order
 * of its announcements. The fixture spawns units into a shared world that collects the battle log,
 * and most tests then attach a trail of listeners before making the one call under test. The setup
 * comes before the trail, because its own changes are announced too and would otherwise be
 * recorded. Damage, stagger, overcast and effects all meet in the speed tick and in the handling
 * of a lethal hit, so those two get the most detailed cases. Some tests replace the battle hooks,
 * which are reached globally and not through a unit.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_stream.h"

#include <cmath>
#include <cstdio>

#include "main/audio/audio_glob.h"
#include "main/audio/audio_system.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "main/ui/damage_number/damage_number.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/unit/unit_test_support.h"

namespace quib {
namespace {

using test::UnitWorld;
using DT = DamagePacket::DamageType;

// Every announcement of one battle state, in order.
struct SignalTrail {
    // The handlers capture this and are not disconnected, so the trail must stay where it was
    // built, neither copied nor moved, and has to live until the last call on its unit.
    explicit SignalTrail(UnitInfo* info) {
        info->died.connect([this] { events.push_back("died"); });
        info->revived.connect([this] { events.push_back("revived"); });
        info->staggered.connect([this] { events.push_back("staggered"); });
        info->unstaggered.connect([this] { events.push_back("unstaggered"); });
        info->reset_from_lethal.connect([this] { events.push_back("reset_from_lethal"); });
        info->current_health_updated.connect(
            [this](int h) { events.push_back("health " + std::to_string(h)); });
        info->time_ticked.connect([this](double s) { time.push_back(s); });
        info->speed_ticked.connect([this](double r) { speed.push_back(r); });
        info->overcast_ticked.connect([this](double a) { overcast_paid.push_back(a); });
        info->overcast_completed.connect([this] { events.push_back("overcast_completed"); });
        info->overcast_negated.connect([this] { events.push_back("overcast_negated"); });
        // Written as health lost, kind, then the amount resisted: "taken 0 direct 7" is a direct
        // hit of 7 that was resisted in full.
        info->damage_taken.connect([this](int d, DT type, int resisted) {
            events.push_back("taken " + std::to_string(d) + (type == DT::DIRECT ? " direct " : " dot ") +
                             std::to_string(resisted));
        });
        info->stagger_taken.connect([this](double amount, UnitRoot*, bool) { stagger.push_back(amount); });
        info->effect_removed.connect([this](const std::string& key) { events.push_back("removed " + key); });
    }
    std::vector<std::string> events;
    // Amounts are kept as numbers, apart from the event texts, so that they can be compared with a
    // tolerance.
    std::vector<double> time, speed, overcast_paid, stagger;
};

class BattleStateFixture : public ::testing::Test {
protected:
    // The immortal flag is put on the record before the unit is spawned from it. The counter gives
    // each unit a name of its own, which the tests that compare log lines by name depend on.
    UnitInfo* spawn(int health = 50, int agility = 0, bool immortal = false) {
        auto data = UnitWorld::record(health, agility);
        data->is_immortal = immortal;
        return world.spawn(data, "Bandito" + std::to_string(count_++))->get_unit_info();
    }
    UnitWorld world;
    int count_ = 0;
};

TEST_F(BattleStateFixture, TheSpeedRatioFollowsAgilityAgainstTheBattleAverage) {
    world.avg_agility = 10.0;
    struct Case {
        int agility;
        double ratio;
    };
    // The ratios fit a curve on x = (agility - average) / average. Above the average it is 1 + 2
    // tanh(x), so 15 against 10 gives 1 + 2 * 0.462 = 1.924. Below it is 1 + 0.66 tanh(x), so 5
    // gives 0.695. The rows at 200 and -200 show the limits, 3.0 and 0.34. Expected values are
    // rounded to three decimals, hence the tolerance.
    for (const Case& c : {Case{10, 1.0}, Case{15, 1.924}, Case{20, 2.523}, Case{5, 0.695}, Case{0, 0.497},
                          Case{200, 3.0}, Case{-200, 0.34}}) {
        UnitInfo* info = spawn(50, c.agility);
        EXPECT_NEAR(info->get_speed_ratio(), c.ratio, 0.0006) << c.agility;
    }
}

TEST_F(BattleStateFixture, SpeedTicksAtSeveralAgilityRatios) {
    world.avg_agility = 10.0;
    struct Case {
        int agility;
        double start_speed;
        double seconds;
        double speed_after;
        double time_ticked;
        double speed_ticked;
    };
    // Computed here from the curve instead of using the rounded ratios, because the checks below
    // compare to 1e-9.
    const double r15 = 1.0 + 2.0 * std::tanh(0.5);
    const double r5 = 1.0 - 0.66 * std::tanh(0.5);
    // The bar counts as full at 4.5. The whole gain is still added to the speed, but the announced
    // time and speed cover only the part up to 4.5. With ratio 1.924 from 4.0, speed ends at
    // 5.924, while 0.5 speed is announced, which took 0.5 / 1.924 = 0.26 s.
    const Case cases[] = {
        {10, 4.0, 1.0, 5.0, 0.5, 0.5},  // the filling tick is cut to the time it took
        {10, 0.0, 1.0, 1.0, 1.0, 1.0},
        {15, 0.0, 1.0, r15, 1.0, r15},
        {15, 4.0, 1.0, 4.0 + r15, 0.5 / r15, 0.5},
        {5, 1.0, 2.0, 1.0 + 2 * r5, 2.0, 2 * r5},
        {5, 4.5, 1.0, 4.5 + r5, 0.0, 0.0},  // already full: no room left
    };
    for (const Case& c : cases) {
        // Makes one number out of agility and starting speed so that a failure names its row: 15
        // from 4.0 reads 1504.
        SCOPED_TRACE(c.agility * 100 + c.start_speed);
        UnitInfo* info = spawn(50, c.agility);
        info->set_current_speed(c.start_speed);
        SignalTrail trail(info);
        info->tick_speed(c.seconds);
        EXPECT_NEAR(info->current_speed, c.speed_after, 1e-9);
        // Each tick announces its time and speed exactly once, even when both are zero because the
        // bar was already full.
        ASSERT_EQ(trail.time.size(), 1u);
        ASSERT_EQ(trail.speed.size(), 1u);
        EXPECT_NEAR(trail.time[0], c.time_ticked, 1e-9);
        EXPECT_NEAR(trail.speed[0], c.speed_ticked, 1e-9);
    }
}

TEST_F(BattleStateFixture, TickingHealsStaggerByTheSpeedGained) {
    UnitInfo* info = spawn();
    info->deal_stagger(1.0);
    info->set_current_speed(4.0);
    info->tick_speed(1.0);
    // From 4.0 only 0.5 of the gain counts before the bar is full, and the stagger heals by a
    // hundredth of that, 0.005. Healing by the whole second would give 0.01.
    EXPECT_NEAR(info->current_stagger, 1.0 - 0.005, 1e-12);
}

TEST_F(BattleStateFixture, AStaggeredUnitsClockRunsButNothingElseMoves) {
    UnitInfo* info = spawn();
    info->add_overcast(2.0);
    // The 5 dealt is cut to the maximum of 3, which is why the stagger reads 3.0 below.
    info->deal_stagger(5.0);
    ASSERT_TRUE(info->is_staggered);
    SignalTrail trail(info);
    info->tick_speed(1.5);
    EXPECT_DOUBLE_EQ(info->current_speed, 0.0);
    // Overcast is not paid off and the stagger does not heal while the unit is staggered, yet the
    // full 1.5 is announced as both time and speed, so that whatever follows the unit's clock
    // keeps running.
    EXPECT_DOUBLE_EQ(info->current_overcast, 2.0);
    EXPECT_DOUBLE_EQ(info->current_stagger, 3.0);
    EXPECT_EQ(trail.time, std::vector<double>{1.5});
    EXPECT_EQ(trail.speed, std::vector<double>{1.5});
}

TEST_F(BattleStateFixture, OvercastIsPaidBeforeTheSpeedBarFills) {
    UnitInfo* info = spawn();
    info->add_overcast(2.0);
    EXPECT_DOUBLE_EQ(info->max_overcast, 2.0);
    SignalTrail trail(info);
    info->tick_speed(0.5);
    EXPECT_DOUBLE_EQ(info->current_overcast, 1.5);
    // As long as overcast is owed, the whole tick goes into it and the speed bar gets nothing.
    EXPECT_DOUBLE_EQ(info->current_speed, 0.0);
    EXPECT_EQ(trail.time, std::vector<double>{0.5});

    info->set_current_overcast(0.5);
    // Only the times are cleared. The paid amounts still hold the 0.5 from the first tick, so the
    // next check expects two entries.
    trail.time.clear();
    info->tick_speed(2.0);
    EXPECT_EQ(trail.overcast_paid, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(trail.events, std::vector<std::string>{"overcast_completed"});
    // Of the 2.0 s, 0.5 pays the rest of the overcast and the other 1.5 goes into the speed bar in
    // the same tick. The maximum returns to zero along with the overcast, and the time is
    // announced once, for the whole tick.
    EXPECT_DOUBLE_EQ(info->current_speed, 1.5);
    EXPECT_DOUBLE_EQ(info->current_overcast, 0.0);
    EXPECT_DOUBLE_EQ(info->max_overcast, 0.0);
    EXPECT_EQ(trail.time, std::vector<double>{2.0});
}

// Every announcement of one tick, with its value, in the order the bars and plates hear them.
TEST_F(BattleStateFixture, ATickAnnouncesEveryChangeInOrder) {
    // Three significant digits are enough to tell the cases apart and hide the rounding noise of
    // the sums, so that whole trails can be compared as text.
    auto value = [](const char* name, double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.3g", name, v);
        return std::string(text);
    };
    struct Start {
        double speed, overcast, stagger, seconds;
    };
    struct Case {
        const char* what;
        Start start;
        std::vector<std::string> trail;
    };
    // In the first case the tick is taken off the overcast in full, so listeners briefly hear 0.5
    // - 2.0 = -1.5 before it is set to 0; the 1.5 below zero is what moves on to the speed bar. In
    // the second, speed is announced as ticked although the bar itself does not change.
    const Case cases[] = {
        {"overcast paid off with time to spare",
         {0.0, 0.5, 0.0, 2.0},
         {"overcast -1.5", "max overcast 0", "overcast 0", "overcast ticked 0.5", "overcast completed",
          "speed 1.5", "time 2", "speed ticked 2"}},
        {"overcast still owed heals no stagger",
         {1.0, 3.0, 1.0, 0.5},
         {"overcast 2.5", "overcast ticked 0.5", "time 0.5", "speed ticked 0.5"}},
        {"the filling tick heals stagger",
         {4.0, 0.0, 1.0, 1.0},
         {"speed 5", "stagger 0.995", "time 0.5", "speed ticked 0.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitInfo* info = spawn();
        // The starting state is set before the listeners are connected, so the trail holds only
        // what the tick itself announces. Overcast and stagger of zero are skipped instead of
        // being added as zero.
        info->set_current_speed(c.start.speed);
        if (c.start.overcast > 0) info->add_overcast(c.start.overcast);
        if (c.start.stagger > 0) info->deal_stagger(c.start.stagger);
        std::vector<std::string> trail;
        info->current_overcast_updated.connect([&](double v) { trail.push_back(value("overcast", v)); });
        info->max_overcast_updated.connect([&](double v) { trail.push_back(value("max overcast", v)); });
        info->overcast_ticked.connect([&](double v) { trail.push_back(value("overcast ticked", v)); });
        info->overcast_completed.connect([&] { trail.push_back("overcast completed"); });
        info->current_speed_updated.connect([&](double v) { trail.push_back(value("speed", v)); });
        info->current_stagger_updated.connect([&](double v) { trail.push_back(value("stagger", v)); });
        info->time_ticked.connect([&](double v) { trail.push_back(value("time", v)); });
        info->speed_ticked.connect([&](double v) { trail.push_back(value("speed ticked", v)); });
        info->tick_speed(c.start.seconds);
        EXPECT_EQ(trail, c.trail);
    }
}

// The boundary between still owing and having time to spare: paying down to exactly zero must
// count as completed, and nothing is left for the speed bar.
TEST_F(BattleStateFixture, AnOvercastPaidExactlyCompletesInOneTickWithNoLeftover) {
    UnitInfo* info = spawn();
    info->add_overcast(1.0);
    SignalTrail trail(info);
    info->tick_speed(1.0);
    EXPECT_EQ(trail.events, std::vector<std::string>{"overcast_completed"});
    EXPECT_DOUBLE_EQ(info->current_speed, 0.0);
}

TEST_F(BattleStateFixture, APendingNegationRefusesEveryOvercast) {
    UnitInfo* info = spawn();
    // One pending entry refuses both calls below, so a refusal does not use the entry up. An
    // overcast of zero is refused and announced as well.
    info->negate_next_overcast.push_back(1);
    SignalTrail trail(info);
    info->add_overcast(0.0);
    info->add_overcast(3.0);
    EXPECT_EQ(trail.events, (std::vector<std::string>{"overcast_negated", "overcast_negated"}));
    EXPECT_DOUBLE_EQ(info->current_overcast, 0.0);
    // The refusal is also written to the battle log, under the overcast category.
    EXPECT_EQ(world.log.back(), info->display_name + " lucid negated overcast");
    EXPECT_EQ(world.categories.back(), unit_battle::LogCategory::OVERCAST);
}

TEST_F(BattleStateFixture, ADirectHitFullyResistedIsAnnouncedWithZero) {
    UnitInfo* info = spawn();
    // Resist 10 against a hit of 7: the damage stops at 0 instead of turning negative, and the
    // amount announced as resisted is the 7 that was absorbed, not the 10 available.
    info->get_unit_data()->resist = 10;
    SignalTrail trail(info);
    const size_t logged = world.log.size();
    EXPECT_EQ(info->apply_damage_packet(DamagePacket(nullptr, 7, DT::DIRECT)), 0);
    EXPECT_EQ(trail.events, std::vector<std::string>{"taken 0 direct 7"});
    // A hit that takes nothing leaves the battle log alone but is still announced, so a number
    // showing 0 floats over the unit.
    EXPECT_EQ(world.log.size(), logged);
    const auto numbers = world.shown<DamageNumber>();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->damage_amount, 0);
    // Damage over time of 0 says nothing.
    info->apply_damage_packet(DamagePacket(nullptr, 0, DT::DOT));
    EXPECT_EQ(trail.events.size(), 1u);
}

TEST_F(BattleStateFixture, ALethalHitOnAMortalUnitKillsIt) {
    UnitInfo* attacker = spawn();
    UnitInfo* info = spawn(12);
    int dealt = 0;
    attacker->damage_dealt.connect([&](int d, DT) { dealt = d; });
    // Leaves an effect on the unit for the death to remove, and being open also raises the damage
    // taken.
    info->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::OPEN, 0.0));
    SignalTrail trail(info);
    // Spawning and adding the effect may have written lines already; clearing them makes entry 0
    // the hit itself.
    world.log.clear();
    EXPECT_EQ(
        info->apply_damage_packet(DamagePacket(attacker->get_unit_root(), 20, DT::DIRECT, nullptr, "Stab")),
        12);
    EXPECT_EQ(info->current_health, 0);
    EXPECT_TRUE(info->is_dead);
    EXPECT_EQ(dealt, 12);
    EXPECT_EQ(info->killed_by_name, attacker->display_name);
    EXPECT_EQ(info->killed_by_skill_name, "Stab");
    // The death is also written back to the unit's record, so the record does not keep the old
    // health.
    EXPECT_EQ(info->get_unit_data()->current_health, 0);
    // Health is announced first, then the hit, and effects are removed before the death is
    // announced. A listener to the death therefore finds the unit without its effects.
    EXPECT_EQ(trail.events,
              (std::vector<std::string>{"health 0", "taken 12 direct 0", "removed 1|2|", "died"}));
    ASSERT_GE(world.log.size(), 4u);
    EXPECT_EQ(world.log[0], info->display_name + " damaged for 12 from Stab");
    EXPECT_EQ(world.log[1], info->get_name() + " before died");
    EXPECT_EQ(world.log[2], "removing effect 1|2|");
    EXPECT_EQ(world.log.back(), info->get_name() + " after died");
    // The dead take nothing more.
    EXPECT_EQ(info->apply_damage_packet(DamagePacket(nullptr, 5, DT::DIRECT)), 0);
}

// The battle hears of the hit only after the death has gone through every part of the unit.
TEST_F(BattleStateFixture, ALethalHitAnnouncesInItsOrder) {
    UnitInfo* attacker = spawn();
    UnitInfo* info = spawn(12);
    info->add_effect(EffectGlob::get().create_buff_effect(nullptr, BuffType::QUICK, 5.0));
    std::vector<std::string> trail;
    // Replaces the log hook, so that log lines and signals land in one list and their order
    // against each other can be checked.
    unit_battle::hooks().log_battle_event = [&](const unit_battle::LogEntry& e) {
        trail.push_back("log " + e.text());
    };
    unit_battle::hooks().emit_damage_dealt = [&](const DamagePacket& p) {
        trail.push_back("battle damage_dealt " + p.get_origin_label());
    };
    attacker->damage_dealt.connect([&](int d, DT) { trail.push_back("dealt " + std::to_string(d)); });
    info->current_health_updated.connect([&](int h) { trail.push_back("health " + std::to_string(h)); });
    info->damage_taken.connect([&](int d, DT, int) { trail.push_back("taken " + std::to_string(d)); });
    // Reads the killer's name at the moment of removal: it has to be set before the effects are
    // taken off, or the trail would show it empty.
    info->effect_removed.connect(
        [&](const std::string& k) { trail.push_back("removed " + k + " killer " + info->killed_by_name); });
    info->died.connect([&] { trail.push_back("died"); });

    info->apply_damage_packet(DamagePacket(attacker->get_unit_root(), 30, DT::DIRECT, nullptr, "Smash"));
    const std::string node = info->get_name();
    // Removing Quick undoes its agility bonus and logs the end before its removal is announced.
    // All of that falls between the two log lines around the death, and the battle-wide report of
    // the hit comes last.
    EXPECT_EQ(trail, (std::vector<std::string>{
                         "log " + info->display_name + " damaged for 12 from Smash",
                         "health 0",
                         "dealt 12",
                         "taken 12",
                         "log " + node + " before died",
                         "log removing effect 0|1|",
                         "log " + info->display_name + " lost 5 swift agi",
                         "log " + node + " effect ended Quick",
                         "removed 0|1| killer " + attacker->display_name,
                         "log " + node + " after died",
                         "died",
                         "battle damage_dealt Smash",
                     }));
    // The hook holds a reference to the local trail, so it must be emptied before the trail goes
    // out of scope; a later hit would otherwise write to a dead object.
    unit_battle::hooks().emit_damage_dealt = nullptr;
}

// Effects count the unit's own time: the full slice while it waits, only the part that filled the bar
// on the filling tick.
TEST_F(BattleStateFixture, EffectsRunOnTheTimeTheTickTook) {
    struct Case {
        const char* what;
        double start_speed;
        double overcast;
        double stagger;
        double seconds;
        // The part of the tick that effects are charged for. From 4.0 the bar needs 0.5 to be
        // full, so an effect of 3.0 s drops to 2.5. A full bar charges nothing. With overcast owed
        // or while staggered, the whole second counts even though the bar stands at 4.0.
        double spent;
    };
    const Case cases[] = {
        {"filling the bar", 0.0, 0.0, 0.0, 1.0, 1.0}, {"the filling tick", 4.0, 0.0, 0.0, 1.0, 0.5},
        {"a full bar", 4.5, 0.0, 0.0, 1.0, 0.0},      {"paying overcast", 4.0, 2.0, 0.0, 1.0, 1.0},
        {"staggered", 4.0, 0.0, 3.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitInfo* info = spawn();
        info->set_current_speed(c.start_speed);
        if (c.overcast > 0) info->add_overcast(c.overcast);
        if (c.stagger > 0) info->deal_stagger(c.stagger);
        // Wired leaves the unit's speed alone between its periods.
        auto wired = EffectGlob::get().create_buff_effect(nullptr, BuffType::WIRED, 3.0);
        // The test keeps its own hold on the effect, so the remaining time can be read from it
        // directly after the tick.
        info->add_effect(wired);
        info->tick_speed(c.seconds);
        EXPECT_NEAR(wired->duration, 3.0 - c.spent, 1e-12);
        if (c.stagger > 0) {
            // Stagger is itself an effect on the unit and runs down by the same share of time as
            // any other.
            EXPECT_NEAR(info->get_unit_effect(EffectGlob::StaggerKey)->get_total_duration(),
                        UnitInfo::BaseStaggerTime - c.spent, 1e-12);
        }
    }
}

TEST_F(BattleStateFixture, ALethalHitOnAnImmortalUnitResetsIt) {
    UnitInfo* attacker = spawn();
    UnitInfo* info = spawn(12, 0, true);
    // Puts the unit into full stagger first, so the reset has a state and an effect to clear
    // besides the health.
    info->deal_stagger(3.0);
    ASSERT_TRUE(info->is_staggered);
    SignalTrail trail(info);
    // The hit still counts for the 12 health it took, although the unit has them back by the time
    // the call returns.
    EXPECT_EQ(info->apply_damage_packet(DamagePacket(attacker->get_unit_root(), 30, DT::DIRECT)), 12);
    EXPECT_FALSE(info->is_dead);
    EXPECT_EQ(info->current_health, 12);
    EXPECT_FALSE(info->is_staggered);
    EXPECT_DOUBLE_EQ(info->current_stagger, 0.0);
    EXPECT_TRUE(info->unit_effects_dict.empty());
    EXPECT_TRUE(info->killed_by_name.empty());
    // Health reaches 0 and the hit is announced before the reset begins. The reset then refills
    // health, ends the stagger with its effect, and is announced last. No death is announced and
    // no killer is recorded.
    EXPECT_EQ(trail.events, (std::vector<std::string>{"health 0", "taken 12 direct 0", "health 12",
                                                      "unstaggered", "removed 2|", "reset_from_lethal"}));
}

TEST_F(BattleStateFixture, ARecordAtZeroHealthStartsAliveAndDiesOnTheNextPacket) {
    // A record with no health still gives a living unit with a maximum of 1. Death is decided when
    // a packet is applied, so even a packet of zero damage, which is not announced as a hit, is
    // enough to end it.
    UnitInfo* info = spawn(0);
    EXPECT_FALSE(info->is_dead);
    EXPECT_EQ(info->max_health, 1);
    info->apply_damage_packet(DamagePacket(nullptr, 0, DT::DOT));
    EXPECT_TRUE(info->is_dead);
}

TEST_F(BattleStateFixture, HealingRevivesBeforeAnnouncingHealth) {
    UnitInfo* info = spawn(10);
    info->apply_damage_packet(DamagePacket(nullptr, 10, DT::DIRECT));
    SignalTrail trail(info);
    info->heal_damage(1);
    // The revival comes first, so whoever hears the new health already finds a living unit.
    EXPECT_EQ(trail.events, (std::vector<std::string>{"revived", "health 1"}));
    // Healing stops at the maximum, 1 + 100 becoming 10, and healing by zero announces nothing at
    // all.
    info->heal_damage(100);
    EXPECT_EQ(info->current_health, 10);
    trail.events.clear();
    info->heal_damage(0);
    EXPECT_TRUE(trail.events.empty());
}

TEST_F(BattleStateFixture, SilentDeathSaysNothing) {
    UnitInfo* info = spawn(10);
    SignalTrail trail(info);
    // Sets the same end state as a death, but with no signal for the health change or the death.
    info->set_dead_silently();
    EXPECT_TRUE(info->is_dead);
    EXPECT_EQ(info->current_health, 0);
    EXPECT_TRUE(trail.events.empty());
}

TEST_F(BattleStateFixture, StaggerReachingItsMaximum) {
    struct Case {
        double before;
        double amount;
        double applied;
        bool staggered;
    };
    // The maximum is 3, and only the part that still fits is applied and announced: 2.5 + 1.0
    // gives 0.5, and 7.5 from zero gives 3.0. Reaching 3 exactly already staggers, while 1.0 + 1.0
    // stays below it.
    for (const Case& c : {Case{2.5, 1.0, 0.5, true}, Case{0.0, 3.0, 3.0, true}, Case{1.0, 1.0, 1.0, false},
                          Case{0.0, 7.5, 3.0, true}}) {
        SCOPED_TRACE(c.before * 10 + c.amount);
        UnitInfo* info = spawn();
        if (c.before > 0) info->deal_stagger(c.before);
        SignalTrail trail(info);
        info->deal_stagger(c.amount);
        EXPECT_EQ(trail.stagger, std::vector<double>{c.applied});
        EXPECT_EQ(info->is_staggered, c.staggered);
        // The state flag and the stagger effect have to agree, both set or both absent.
        EXPECT_EQ(info->has_effect(EffectGlob::StaggerKey), c.staggered);
        if (c.staggered) {
            EXPECT_EQ(trail.events.front(), "staggered");
            // No more stagger while staggered.
            info->deal_stagger(1.0);
            EXPECT_EQ(trail.stagger.size(), 1u);
        }
    }
}

// Sounds played, by file.
class HeardAudio : public AudioSystem {
public:
    // Carrying the audio system's node name is what lets the unit's sound calls reach this one.
    HeardAudio() { set_name(AudioSystem::NodeName); }
    void play_sfx(StreamRef stream, double volume_db, double pitch_scale) override {
        // The path is read before the stream is moved into the base call, since the moved-from
        // reference may be empty afterwards. The base still runs, so playing behaves as usual.
        files.push_back(stream->get_path());
        AudioSystem::play_sfx(std::move(stream), volume_db, pitch_scale);
    }
    std::vector<std::string> files;
};

TEST_F(BattleStateFixture, AStaggerIsHeard) {
    // The tree owns the player through the unique pointer; the raw pointer is kept only to read
    // the list. The cast holds because the node returned is the one just made.
    auto* audio = static_cast<HeardAudio*>(world.main->add_child(std::make_unique<HeardAudio>()));
    UnitInfo* info = spawn();
    // The first 2.0 stays under the maximum of 3 and is silent. The second crosses it and plays
    // the sound once.
    info->deal_stagger(2.0);
    EXPECT_TRUE(audio->files.empty());
    info->deal_stagger(2.0);
    EXPECT_EQ(audio->files, std::vector<std::string>{"assets/audio/sfx/stagger.wav"});
}

TEST_F(BattleStateFixture, TheStaggeredEffectRunsOutOnTheUnitsClock) {
    UnitInfo* info = spawn();
    info->deal_stagger(3.0);
    SignalTrail trail(info);
    // Five seconds are not enough and the sixth ends it. A staggered unit's ticks count in full,
    // so each call takes a whole second off the effect.
    for (int i = 0; i < 5; ++i) info->tick_speed(1.0);
    EXPECT_TRUE(info->is_staggered);
    info->tick_speed(1.0);
    EXPECT_FALSE(info->is_staggered);
    // Recovery empties the stagger instead of leaving it at the maximum, where the next hit could
    // find no room.
    EXPECT_DOUBLE_EQ(info->current_stagger, 0.0);
    EXPECT_EQ(trail.events, (std::vector<std::string>{"unstaggered", "removed 2|"}));
    EXPECT_NE(std::find(world.log.begin(), world.log.end(), info->display_name + " recovered from Stagger"),
              world.log.end());
}

TEST_F(BattleStateFixture, CompanionsTakeNoDamageHealingOrStagger) {
    auto data = UnitWorld::record(20);
    // The type is set on the record before spawning. Damage returns 0 instead of failing, and
    // stagger is refused, so callers need no check of their own.
    data->unit_type = UnitType::COMPANION;
    UnitInfo* info = world.spawn(data, "Pet")->get_unit_info();
    EXPECT_TRUE(info->is_companion());
    EXPECT_EQ(info->apply_damage_packet(DamagePacket(nullptr, 5, DT::DIRECT)), 0);
    info->deal_stagger(5.0);
    info->heal_damage(5);
    EXPECT_EQ(info->current_health, 20);
    EXPECT_DOUBLE_EQ(info->current_stagger, 0.0);
}

TEST_F(BattleStateFixture, StatsAddBonusesAndResistAddsTheRecords) {
    UnitInfo* info = spawn(10, 4);
    std::vector<std::pair<UnitStat, int>> changes;
    // The value announced is the total bonus after the change, neither the difference nor the full
    // stat: +3 gives 3, then -1 gives 2. The stat itself is the record's 4 plus that 2.
    info->bonus_stat_changed.connect([&](UnitStat s, int v) { changes.emplace_back(s, v); });
    info->add_bonus_stat(UnitStat::AGILITY, 3);
    info->remove_bonus_stat(UnitStat::AGILITY, 1);
    EXPECT_EQ(info->get_stat_value(UnitStat::AGILITY), 6);
    EXPECT_EQ(changes,
              (std::vector<std::pair<UnitStat, int>>{{UnitStat::AGILITY, 3}, {UnitStat::AGILITY, 2}}));
    info->get_unit_data()->resist = 2;
    info->add_bonus_resist(3);
    EXPECT_EQ(info->get_resist(), 5);
}

TEST_F(BattleStateFixture, DamagePacketsGrowOnOpenAndStaggeredTargets) {
    UnitInfo* info = spawn(500);
    // Asking a packet for its damage only computes it. The unit loses nothing, so the same target
    // serves all the steps below.
    EXPECT_EQ(DamagePacket(nullptr, 10, DT::DIRECT).get_damage_to(*info), 10);
    info->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::OPEN, 0.0));
    EXPECT_EQ(DamagePacket(nullptr, 10, DT::DIRECT).get_damage_to(*info), 13);
    for (int i = 0; i < 3; ++i)
        info->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::OPEN, 0.0));
    EXPECT_EQ(info->get_debuff_stack_count(DebuffType::OPEN), 4);
    EXPECT_EQ(DamagePacket(nullptr, 10, DT::DIRECT).get_damage_to(*info), 14);  // tier 1: 0.45
    // The stagger bonus is added to the one for being open, not multiplied: 10 * (1 + 0.45 + 0.5)
    // = 19.5, cut to 19. Damage over time ignores both and stays at 10.
    info->deal_stagger(3.0);
    EXPECT_EQ(DamagePacket(nullptr, 10, DT::DIRECT).get_damage_to(*info), 19);
    EXPECT_EQ(DamagePacket(nullptr, 10, DT::DOT).get_damage_to(*info), 10);
}

}  // namespace
}  // namespace quib

namespace quib {
namespace {

// The damage rules' worked cases, with the battle's mean strength at 0.
TEST_F(BattleStateFixture, DamageScalesWithStrengthWeaknessOpennessStaggerAndResist) {
    // The strength of the source is measured against this mean. Fixing it at 0 keeps the units
    // spawned by earlier cases from shifting the results.
    unit_battle::hooks().avg_battle_strength = [] { return 0.0; };
    struct Case {
        const char* name;
        int strength;
        int weak_stacks;
        bool open_staggered;
        int resist;
        DT type;
        int expected;
    };
    // Fractions are cut off, not rounded. The strength rows fit the curve used for speed at x =
    // 0.5 and -0.5: 20 * 1.924 = 38.48 gives 38, and 20 * 0.695 = 13.9 gives 13. Open and
    // staggered gives 20 * 1.8 = 36, and resist is subtracted after that, 36 - 5 = 31. Many weak
    // stacks bring the damage down to 0 and not below. Damage over time keeps only the strength
    // factor.
    const Case cases[] = {
        {"strong source", 5, 0, false, 0, DT::DIRECT, 38},
        {"feeble source", -5, 0, false, 0, DT::DIRECT, 13},
        {"open and staggered target", 0, 0, true, 0, DT::DIRECT, 36},
        {"open, staggered, resist 5", 0, 0, true, 5, DT::DIRECT, 31},
        {"weak with 4 stacks", 0, 4, false, 0, DT::DIRECT, 7},
        {"weak with 19 stacks", 0, 19, false, 0, DT::DIRECT, 0},
        {"damage over time skips weakness, bonuses and resist", 5, 4, true, 10, DT::DOT, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter advances only when the target is spawned on the next line, once per case,
        // which is enough to give every source a name of its own. New units for each case keep
        // stacks and stagger from carrying over.
        UnitRoot* source = world.spawn(test::UnitWorld::record(), "Source" + std::to_string(count_));
        UnitInfo* target = spawn(500);
        source->get_unit_info()->add_bonus_stat(UnitStat::STRENGTH, c.strength);
        for (int i = 0; i < c.weak_stacks; ++i)
            source->get_unit_info()->add_effect(
                EffectGlob::get().create_debuff_effect(nullptr, DebuffType::WEAK, 0.0));
        if (c.open_staggered) {
            target->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::OPEN, 0.0));
            target->deal_stagger(3.0);
        }
        // Resist is set on the record after spawning and still counts, so it is read when the
        // damage is worked out.
        target->get_unit_data()->resist = c.resist;
        const DamagePacket packet(source, 20, c.type);
        // The figure is computed before the packet is applied, then compared with the health
        // really lost. With 500 health the target survives every case, so the cut at the remaining
        // health cannot hide a difference.
        EXPECT_EQ(packet.get_damage_to(*target), c.expected);
        const int before = target->current_health;
        target->apply_damage_packet(packet);
        EXPECT_EQ(before - target->current_health, c.expected) << "the target loses what the packet says";
    }
}

}  // namespace
}  // namespace quib
