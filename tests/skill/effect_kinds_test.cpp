// The ten buffs and ten debuffs on a unit of a running battle: each case gives the start state, what
// happens to the unit and the state it ends in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "tests/skill/cast_world.h"

namespace quib {
namespace {

using test::CastWorld;
using Category = unit_battle::LogCategory;
using Kind = DamagePacket::DamageType;

// Plays each buff and debuff on real units and compares stats, health, speed, overcast, stacks and
// log lines with worked figures. Effects go on through the small helpers below, and a test then
// drives the unit by sending its signals itself: clock ticks, cast entry and exit, direct attacks
// and damage packets. Stack counts change at once, but a pile emptied by spending may keep its
// holder until the frame ends, so tests call world.step() before asking whether such an effect is
// gone. The spending tests share one cascade: a use takes the largest of 1, 4, 8 or 19 stacks that
// the pile can cover.
UnitInfo* info(UnitRoot* unit) { return unit->get_unit_info(); }

// Applies a fresh effect per stack and with no source, so nothing scales by a caster's stats. For
// a timed kind, stacks means repeated applications: two of Lucid at 6 s queue up 12 s and do not
// make a pile of two.
void give_buff(UnitRoot* unit, BuffType type, int stacks = 1, double duration = Effect::ENDLESS) {
    for (int i = 0; i < stacks; ++i)
        EffectGlob::apply_to_unit(EffectGlob::get().create_buff_effect(nullptr, type, duration), unit);
}

void give_debuff(UnitRoot* unit, DebuffType type, int stacks = 1, double duration = Effect::ENDLESS) {
    for (int i = 0; i < stacks; ++i)
        EffectGlob::apply_to_unit(EffectGlob::get().create_debuff_effect(nullptr, type, duration), unit);
}

// Gives 0 both when the unit has no such effect and when a spent pile still has its holder, so 0
// alone doesn't show that the effect is gone; pair it with has_effect for that.
int stacks_of(UnitRoot* unit, const std::string& key) {
    UnitEffect* holder = info(unit)->get_unit_effect(key);
    return holder && holder->current_effect ? holder->current_effect->stack_count : 0;
}

// The unit's own battle clock in quarter seconds, as its speed-bar wait runs it.
void clock(UnitRoot* unit, double seconds) {
    // The small margin keeps rounding from adding a tick at the end. A time that is no multiple of
    // 0.25 is rounded up: 0.3 sends two ticks. The scene tree is not stepped here, so no frame
    // passes however long the clock runs.
    for (double t = 0.0; t + 1e-9 < seconds; t += 0.25) info(unit)->time_ticked.emit(0.25);
}

// Hands the packet straight to the target. No skill is cast and direct_attack_cast is not sent, so
// a test about Weak has to send that signal itself.
void hit(UnitRoot* target, int amount, Kind kind = Kind::DIRECT, UnitRoot* from = nullptr) {
    info(target)->apply_damage_packet(DamagePacket(from, amount, kind));
}

// Looks for the exact text anywhere in the log, which keeps growing through a test's cases. Units
// need distinct names where a line from an earlier case could satisfy the check.
bool logged(Category category, const std::string& text) {
    const auto texts = CastWorld::log_of(category);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string key(BuffType type) { return EffectGlob::get_buff_key(type); }
std::string key(DebuffType type) { return EffectGlob::get_debuff_key(type); }

class EffectKinds : public ::testing::Test {
protected:
    // Must stay declared before foe, whose initializer spawns into this world. A test's cases
    // share the world, so units from earlier cases are still there when later ones run.
    CastWorld world;
    UnitRoot* foe = world.spawn("Foe", UnitTeam::FOE);

    UnitRoot* unit(const std::string& name) { return world.spawn(name, UnitTeam::PARTY); }
};

TEST_F(EffectKinds, StatStacksHoldUntilTheUnitsNextCastExitAndAreThenTakenBackWhole) {
    struct Case {
        // Names the unit and also matches the effect's display name, which is why the log check
        // below can use it twice, as in "Heart lost 2 stack(s) of Heart".
        const char* name;
        std::function<void(UnitRoot*)> give;
        std::string key;
        UnitStat stat;
        int per_stack;
    };
    const Case cases[] = {
        {"Heart", [](UnitRoot* u) { give_buff(u, BuffType::HEART, 2); }, key(BuffType::HEART),
         UnitStat::STRENGTH, 1},
        {"Fleet", [](UnitRoot* u) { give_buff(u, BuffType::FLEET, 2); }, key(BuffType::FLEET),
         UnitStat::AGILITY, 1},
        {"Grin", [](UnitRoot* u) { give_buff(u, BuffType::GRIN, 2); }, key(BuffType::GRIN), UnitStat::CUNNING,
         1},
        {"Sapped", [](UnitRoot* u) { give_debuff(u, DebuffType::SAPPED, 2); }, key(DebuffType::SAPPED),
         UnitStat::STRENGTH, -1},
        {"Dazed", [](UnitRoot* u) { give_debuff(u, DebuffType::DAZED, 2); }, key(DebuffType::DAZED),
         UnitStat::CUNNING, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitRoot* u = unit(c.name);
        c.give(u);
        // Units spawn with all stats at 0, so the value read is the effect's own share: 2 for two
        // stacks of Heart, -2 for two of Sapped.
        EXPECT_EQ(info(u)->get_stat_value(c.stat), 2 * c.per_stack);
        clock(u, 30.0);
        EXPECT_EQ(stacks_of(u, c.key), 2) << "time does not wear stacks";
        // Both stacks go in one cast exit and the effect is gone at once, with no frame step in
        // between; this is the stacks' end and not a spent pile.
        info(u)->emit_casting_exited();
        EXPECT_FALSE(info(u)->has_effect(c.key));
        EXPECT_EQ(info(u)->get_stat_value(c.stat), 0);
        EXPECT_TRUE(logged(Category::EFFECT_STACK, std::string(c.name) + " lost 2 stack(s) of " + c.name));
    }
}

// Heart is a deferred stacking kind and Dazed is not, as the kind table test lists them. Both
// still end at the exit of the cast they arrived in, so neither lasts through a further cast.
TEST_F(EffectKinds, StacksThatArriveDuringACastEndWhenThatCastEnds) {
    UnitRoot* u = unit("Caster");
    info(u)->emit_casting_entered();
    give_debuff(u, DebuffType::DAZED, 1);
    give_buff(u, BuffType::HEART, 1);
    info(u)->emit_casting_exited();
    EXPECT_FALSE(info(u)->has_effect(key(DebuffType::DAZED)));
    EXPECT_FALSE(info(u)->has_effect(key(BuffType::HEART)));
}

TEST_F(EffectKinds, TimedStatEffectsRunOnTheUnitsClockAndLogTheirStartAndEnd) {
    struct Case {
        const char* name;
        std::function<void(UnitRoot*)> give;
        std::string key;
        int agility;
        std::pair<Category, std::string> start_log, end_log;
    };
    const Case cases[] = {
        {"Swift", [](UnitRoot* u) { give_buff(u, BuffType::QUICK, 1, 3.0); }, key(BuffType::QUICK), 5,
         {Category::EFFECT_STAT, "Swift gained 5 swift agi"},
         {Category::EFFECT_STAT, "Swift lost 5 swift agi"}},
        {"Mired", [](UnitRoot* u) { give_debuff(u, DebuffType::SLOW, 1, 3.0); }, key(DebuffType::SLOW), -3,
         {Category::EFFECT_ACTIVATE, "Mired slowed (-3 agi)"}, {Category::EFFECT_EXPIRE, "Mired slow expired"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitRoot* u = unit(c.name);
        c.give(u);
        EXPECT_EQ(info(u)->get_stat_value(UnitStat::AGILITY), c.agility);
        EXPECT_TRUE(logged(c.start_log.first, c.start_log.second));
        // The cast exit comes before the clock runs, so an effect wrongly tied to casts would
        // already be missing at the 2.75 s check. That check is eleven ticks in; the twelfth
        // completes the 3 s.
        info(u)->emit_casting_exited();
        clock(u, 2.75);
        EXPECT_TRUE(info(u)->has_effect(c.key)) << "a cast's end leaves a timed effect alone";
        clock(u, 0.25);
        EXPECT_FALSE(info(u)->has_effect(c.key));
        EXPECT_EQ(info(u)->get_stat_value(UnitStat::AGILITY), 0);
        EXPECT_TRUE(logged(c.end_log.first, c.end_log.second));
    }
}

TEST_F(EffectKinds, DamageOverTimeDealsOneTickPerPeriodBoughtAndIgnoresResist) {
    struct Case {
        DebuffType debuff;
        double seconds;
        int health_after;
    };
    // Toxin 9 every 1.5 s, Bleed 6 every 1.0 s; no source, so no strength scaling.
    const Case cases[] = {{DebuffType::TOXIN, 3.0, 82}, {DebuffType::BLEED, 3.0, 82}, {DebuffType::TOXIN, 1.5, 91}};
    for (const Case& c : cases) {
        UnitRoot* u = unit("Sick");
        SCOPED_TRACE(key(c.debuff));
        // Resist 10 is more than either tick, so damage over time that respected it would leave
        // the unit at 100.
        info(u)->get_unit_data()->resist = 10;
        give_debuff(u, DebuffType::OPEN, 1);
        give_debuff(u, c.debuff, 1, c.seconds);
        EXPECT_EQ(info(u)->current_health, 100) << "no tick during the turn and the cast";
        clock(u, c.seconds);
        EXPECT_EQ(info(u)->current_health, c.health_after);
        EXPECT_FALSE(info(u)->has_effect(key(c.debuff)));
        EXPECT_EQ(stacks_of(u, key(DebuffType::OPEN)), 1) << "damage over time spends no Open stack";
    }
    // A tick that kills takes every effect with it, the debuff that killed too.
    UnitRoot* frail = unit("Frail");
    // Less than one Bleed tick of 6, so the first tick kills while two more are still owed. Heart
    // is there to show that an unrelated effect is cleared by the death too.
    info(frail)->current_health = 5;
    give_buff(frail, BuffType::HEART, 1);
    give_debuff(frail, DebuffType::BLEED, 1, 3.0);
    clock(frail, 1.0);
    EXPECT_TRUE(info(frail)->is_dead);
    EXPECT_TRUE(info(frail)->unit_effects_dict.empty());
    EXPECT_EQ(info(frail)->killed_by_skill_name, "Bleed");
}

TEST_F(EffectKinds, PeriodicSpeedEffectsWorkOnOvercastFirstAndNeverWhileStaggered) {
    struct Case {
        const char* what;
        bool wired;  // else Haunt
        double speed, overcast;
        bool staggered;
        double speed_after, overcast_after;
        const char* log;  // empty: nothing logged
    };
    // Both effects move 0.5 per 2 s period. Wired first takes 0.3 off the overcast and puts the
    // remaining 0.2 on the bar, yet logs the full -0.50 as cast. On the bar alone the log shows
    // what really moved: 4.3 stops at the full 4.5, so +0.20. Haunt adds to overcast when there is
    // some and leaves the bar alone, otherwise it drains the bar no lower than 0.
    const Case cases[] = {
        {"wired, overcast", true, 0.0, 0.3, false, 0.2, 0.0, "U wired (cast -0.50)"},
        {"wired, bar nearly full", true, 4.3, 0.0, false, 4.5, 0.0, "U wired (spd +0.20)"},
        {"wired, staggered", true, 1.0, 0.0, true, 1.0, 0.0, ""},
        {"haunt, overcast", false, 1.0, 1.0, false, 1.0, 1.5, "U haunted (cast +0.50)"},
        {"haunt, bar", false, 1.0, 0.0, false, 0.5, 0.0, "U haunted (spd -0.50)"},
        {"haunt, bar nearly empty", false, 0.2, 0.0, false, 0.0, 0.0, "U haunted (spd -0.20)"},
        {"haunt, nothing to take", false, 0.0, 0.0, false, 0.0, 0.0, ""},
        {"haunt, staggered", false, 1.0, 0.0, true, 1.0, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tick log is compared as a whole below and every unit here is named "U", so lines
        // from the case before would break the match.
        BattleGlob::get().clear_battle_log();
        UnitRoot* u = unit("U");
        UnitInfo* i = info(u);
        // Stagger comes before speed and overcast are set, so the case's figures are what the
        // clock starts from, whatever staggering does to the bar.
        if (c.staggered) i->deal_stagger(i->max_stagger + 1.0);
        i->set_current_speed(c.speed);
        i->set_current_overcast(c.overcast);
        if (c.wired) {
            give_buff(u, BuffType::WIRED, 1, 3.0);
        } else {
            give_debuff(u, DebuffType::HAUNT, 1, 3.0);
        }
        // Seven ticks stop just short of the 2 s period and the next one completes it. The effect
        // lasts 3 s, so a second period never fits in.
        clock(u, 1.75);
        EXPECT_DOUBLE_EQ(i->current_speed, c.speed) << "nothing before the period is complete";
        clock(u, 0.25);
        EXPECT_NEAR(i->current_speed, c.speed_after, 1e-9);
        EXPECT_NEAR(i->current_overcast, c.overcast_after, 1e-9);
        const auto ticks = CastWorld::log_of(Category::EFFECT_TICK);
        if (*c.log) {
            EXPECT_EQ(ticks, std::vector<std::string>{c.log});
        } else {
            EXPECT_TRUE(ticks.empty());
        }
    }
}

TEST_F(EffectKinds, ToughWearsOffByTheDirectDamageItsOwnResistAbsorbs) {
    struct Case {
        const char* what;
        int other_resist, stacks;
        Kind kind;
        int hit;
        int stacks_after, resist_after;
    };
    // A Tough stack is worth 2 resist, and the unit's other resist absorbs first. With 3 other and
    // two stacks, a hit of 5 uses the 3 and then 2 of Tough's, costing one stack and leaving 3 + 2
    // = 5 resist. A hit of 10 uses all 4 of Tough's and both stacks. In the last row 3 absorbed
    // points also cost both stacks, as a part-used stack is spent whole.
    const Case cases[] = {
        {"fully resisted, 2 of it Tough's", 3, 2, Kind::DIRECT, 5, 1, 5},
        {"7 resisted, 4 of it Tough's", 3, 2, Kind::DIRECT, 10, 0, 3},
        {"covered by other resist", 3, 2, Kind::DIRECT, 3, 2, 7},
        {"damage over time", 0, 2, Kind::DOT, 10, 2, 4},
        {"nothing left after Tough's resist", 0, 2, Kind::DIRECT, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitRoot* u = unit("Stout");
        info(u)->get_unit_data()->resist = c.other_resist;
        give_buff(u, BuffType::TOUGH, c.stacks);
        EXPECT_EQ(info(u)->get_resist(), c.other_resist + 2 * c.stacks);
        hit(u, c.hit, c.kind);
        world.step();
        EXPECT_EQ(stacks_of(u, key(BuffType::TOUGH)), c.stacks_after);
        EXPECT_EQ(info(u)->has_effect(key(BuffType::TOUGH)), c.stacks_after > 0);
        EXPECT_EQ(info(u)->get_resist(), c.resist_after);
    }
    // Its end takes back the resist of the stacks it still had, and writes no lost stacks.
    UnitRoot* u = unit("Cleared");
    give_buff(u, BuffType::TOUGH, 3);
    info(u)->clear_battle_effects();
    EXPECT_EQ(info(u)->get_resist(), 0);
    // The check above shows the 6 resist taken back; this one keeps clearing distinct from
    // spending, so no lost stacks may be logged.
    EXPECT_FALSE(logged(Category::EFFECT_STACK, "Cleared lost 3 stack(s) of Tough"));
}

TEST_F(EffectKinds, OpenAddsItsTierToDirectHitsAndEachDirectHitSpendsByTheCascade) {
    struct Case {
        int stacks;
        int health_after;  // after one direct hit of 20 from a source at the mean
        int stacks_after;
    };
    // Health is before the bleed tick. One stack adds 6 to the 20, four add 9, eight add 12 and
    // nineteen add 18. With 5 stacks the hit deals 29, leaves 71 and spends 4, so 1 stays; with 21
    // it deals 38 and spends 19, so 2 stay.
    const Case cases[] = {{1, 74, 0}, {3, 74, 2}, {4, 71, 0}, {5, 71, 1}, {8, 68, 0}, {19, 62, 0}, {21, 62, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stacks);
        UnitRoot* u = unit("Exposed");
        give_debuff(u, DebuffType::OPEN, c.stacks);
        give_debuff(u, DebuffType::BLEED, 1, 1.0);
        clock(u, 1.0);
        EXPECT_EQ(info(u)->current_health, 94) << "a bleed tick gets no bonus";
        EXPECT_EQ(stacks_of(u, key(DebuffType::OPEN)), c.stacks) << "and spends nothing";
        hit(u, 20);
        world.step();
        // The 6 is the single bleed tick taken before the hit.
        EXPECT_EQ(info(u)->current_health, c.health_after - 6);
        EXPECT_EQ(stacks_of(u, key(DebuffType::OPEN)), c.stacks_after);
        EXPECT_EQ(info(u)->is_open(), c.stacks_after > 0);
    }
    // A fully resisted hit still spends.
    UnitRoot* u = unit("Armoured");
    // Resist 50 swallows the 20 and Open's 6 together, so a rule that spent stacks by health lost
    // would leave both stacks in place.
    info(u)->get_unit_data()->resist = 50;
    give_debuff(u, DebuffType::OPEN, 2);
    hit(u, 20);
    EXPECT_EQ(stacks_of(u, key(DebuffType::OPEN)), 1);
}

TEST_F(EffectKinds, WeakIsSpentWhenADirectAttackIsCastAndCutsTheHitsByTheStacksLeft) {
    struct Case {
        int stacks;
        int stacks_after;
        int damage;  // of a direct 20 after the cast
    };
    // The cut comes from what is left after the cast has spent its share. Twelve stacks spend 8,
    // and the 4 left turn 20 into 7. Five spend 4, and the 1 left turns it into 10. With 1 or 8
    // stacks nothing is left, so the hit lands whole. Forty spend 19, and the 21 left bring it to
    // 0.
    const Case cases[] = {{1, 0, 20}, {5, 1, 10}, {8, 0, 20}, {12, 4, 7}, {40, 21, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stacks);
        UnitRoot* u = unit("Feeble");
        UnitRoot* target = unit("Target");
        give_debuff(u, DebuffType::WEAK, c.stacks);
        // Stands in for casting a damaging skill: the stacks are spent on this signal, before a
        // hit lands.
        info(u)->direct_attack_cast.emit();
        world.step();
        EXPECT_EQ(stacks_of(u, key(DebuffType::WEAK)), c.stacks_after);
        EXPECT_EQ(info(u)->is_weak(), c.stacks_after > 0);
        // Weak sits on the attacker, so the packet has to name its source; without one, there
        // would be no unit whose stacks could cut the damage.
        hit(target, 20, Kind::DIRECT, u);
        EXPECT_EQ(100 - info(target)->current_health, c.damage);
    }
    // A skill without damage leaves Weak untouched: the Monk's blessing.
    UnitRoot* monk = unit("Monk");
    give_debuff(monk, DebuffType::WEAK, 2);
    world.cast(monk, CastWorld::give(monk, 3, "pot_of_piety"), unit("Ally"));
    EXPECT_EQ(stacks_of(monk, key(DebuffType::WEAK)), 2);
}

TEST_F(EffectKinds, WarpMindOvercastsEveryCastExitByItsTierAndIsSpentEvenWhenRefused) {
    UnitRoot* u = unit("Dizzy");
    give_debuff(u, DebuffType::WARP_MIND, 5);
    info(u)->emit_casting_exited();
    // Five stacks spend 4 and add 4.5 overcast; the last stack then adds 3.0 at the next exit, for
    // 7.5 in total.
    EXPECT_DOUBLE_EQ(info(u)->current_overcast, 4.5);
    EXPECT_EQ(stacks_of(u, key(DebuffType::WARP_MIND)), 1);
    info(u)->emit_casting_exited();
    world.step();
    EXPECT_DOUBLE_EQ(info(u)->current_overcast, 7.5);
    EXPECT_FALSE(info(u)->has_effect(key(DebuffType::WARP_MIND)));
    // Compares the whole overcast category, so it has to come before the next unit joins the same
    // log.
    EXPECT_EQ(CastWorld::log_of(Category::OVERCAST),
              (std::vector<std::string>{"Dizzy overcast from Warp Mind", "Dizzy overcast from Warp Mind"}));

    UnitRoot* lucid = unit("Clear");
    give_buff(lucid, BuffType::LUCID, 1, 6.0);
    give_debuff(lucid, DebuffType::WARP_MIND, 1);
    // Lucid refuses the overcast, and both effects are used up by this one exit: the Warp Mind
    // stack is spent although it added nothing.
    info(lucid)->emit_casting_exited();
    world.step();
    EXPECT_DOUBLE_EQ(info(lucid)->current_overcast, 0.0);
    EXPECT_FALSE(info(lucid)->has_effect(key(DebuffType::WARP_MIND)));
    EXPECT_FALSE(info(lucid)->has_effect(key(BuffType::LUCID)));
}

TEST_F(EffectKinds, AwareReflectsStaggerOnceAStackAndNeverAReflection) {
    UnitRoot* u = unit("Alert");
    give_buff(u, BuffType::AWARE, 2);
    // The foe carries Aware as well, so the reflected 0.4 would bounce back if reflections counted
    // as stagger to reflect. Its stack staying at 1 shows they don't.
    give_buff(foe, BuffType::AWARE, 1);
    info(u)->deal_stagger(0.4, foe);
    EXPECT_DOUBLE_EQ(info(u)->current_stagger, 0.4) << "the stagger taken stays";
    EXPECT_DOUBLE_EQ(info(foe)->current_stagger, 0.4);
    EXPECT_EQ(stacks_of(u, key(BuffType::AWARE)), 1);
    EXPECT_EQ(stacks_of(foe, key(BuffType::AWARE)), 1) << "a reflection is not reflected again";
    EXPECT_EQ(CastWorld::log_of(Category::EFFECT_TICK),
              std::vector<std::string>{"Alert counter-read (0.40 stagger reflected)"});

    // An attacker that is gone still costs the stack.
    info(foe)->set_to_dead();
    info(u)->deal_stagger(0.4, foe);
    world.step();
    EXPECT_FALSE(info(u)->has_effect(key(BuffType::AWARE)));
    EXPECT_DOUBLE_EQ(info(u)->current_stagger, 0.8);
}

TEST_F(EffectKinds, IonicTurnsDamageTakenIntoSpeedUpToAFullBar) {
    struct Case {
        double speed;
        bool staggered;
        int damage;
        double speed_after;
    };
    // Thirty damage is worth 1.5 speed. From 4.0 that would be 5.5, but the bar stops at 4.5. A
    // staggered unit gains nothing, and neither does a hit of 0.
    const Case cases[] = {{0.0, false, 30, 1.5}, {4.0, false, 30, 4.5}, {1.0, true, 30, 1.0}, {0.0, false, 0, 0.0}};
    for (const Case& c : cases) {
        UnitRoot* u = unit("Charged");
        if (c.staggered) info(u)->deal_stagger(info(u)->max_stagger + 1.0);
        info(u)->set_current_speed(c.speed);
        give_buff(u, BuffType::IONIC, 1, 6.0);
        // Uses damage over time, so the charge is shown not to depend on a direct hit.
        hit(u, c.damage, Kind::DOT);
        EXPECT_NEAR(info(u)->current_speed, c.speed_after, 1e-9);
    }
    EXPECT_TRUE(logged(Category::EFFECT_ACTIVATE, "Charged is ionic"));
    EXPECT_TRUE(logged(Category::EFFECT_TICK, "Charged ionic charge (spd +1.50)"));
    UnitRoot* u = unit("Spent");
    give_buff(u, BuffType::IONIC, 1, 3.0);
    clock(u, 3.0);
    EXPECT_TRUE(logged(Category::EFFECT_EXPIRE, "Spent ionic expired"));
}

TEST_F(EffectKinds, LucidRefusesOvercastUntilAllItsQueuedTimeHasRunOut) {
    UnitRoot* u = unit("Calm");
    give_buff(u, BuffType::LUCID, 1, 6.0);
    EXPECT_TRUE(logged(Category::EFFECT_ACTIVATE, "Calm is lucid"));
    // One application covers one refusal: this 2.0 is dropped and ends the effect early, long
    // before its 6 s, so the next 2.0 lands in full.
    info(u)->add_overcast(2.0);
    EXPECT_DOUBLE_EQ(info(u)->current_overcast, 0.0);
    EXPECT_FALSE(info(u)->has_effect(key(BuffType::LUCID))) << "the first refusal ends it";
    EXPECT_TRUE(info(u)->negate_next_overcast.empty());
    EXPECT_TRUE(logged(Category::EFFECT_EXPIRE, "Calm lucid expired"));
    info(u)->add_overcast(2.0);
    EXPECT_DOUBLE_EQ(info(u)->current_overcast, 2.0);

    UnitRoot* twice = unit("Serene");
    // Two applications of 6 s each. Both overcasts are refused and the effect is still held
    // afterwards, until a further 6 s of the unit's clock has run out.
    give_buff(twice, BuffType::LUCID, 2, 6.0);
    info(twice)->add_overcast(2.0);
    info(twice)->add_overcast(2.0);
    EXPECT_DOUBLE_EQ(info(twice)->current_overcast, 0.0);
    ASSERT_TRUE(info(twice)->has_effect(key(BuffType::LUCID))) << "6 s more are queued";
    clock(twice, 6.0);
    EXPECT_FALSE(info(twice)->has_effect(key(BuffType::LUCID)));
    EXPECT_TRUE(info(twice)->negate_next_overcast.empty());
    info(twice)->add_overcast(2.0);
    EXPECT_DOUBLE_EQ(info(twice)->current_overcast, 2.0);
}

TEST_F(EffectKinds, AmpedAndDulledScaleEachCastAtItsFirstHitAndSpendByTheCascade) {
    struct Case {
        const char* what;
        bool amped;
        int stacks;
        std::vector<double> casts;  // effective points of each cast of pierce (8 points)
        int stacks_after;
    };
    // The factor applies before the flat part: Amped at one stack gives 8 x 1.1 + 1.5 = 10.3, at
    // four 11.2 and at nineteen 13.9. Five stacks therefore give 11.2 and then 10.3, and a closing
    // 8.0 shows that nothing lingers. Dulled mirrors this downwards: 8 x 0.9 - 1.5 = 5.7, and 3.9
    // at eight stacks.
    const Case cases[] = {
        {"Amped, 3 stacks", true, 3, {8 * 1.1 + 1.5, 8 * 1.1 + 1.5, 8 * 1.1 + 1.5, 8.0}, 0},
        {"Amped, 4 stacks", true, 4, {8 * 1.15 + 2.0, 8.0}, 0},
        {"Amped, 5 stacks", true, 5, {8 * 1.15 + 2.0, 8 * 1.1 + 1.5, 8.0}, 0},
        {"Amped, 20 stacks", true, 20, {8 * 1.3 + 3.5}, 1},
        {"Dulled, 2 stacks", false, 2, {8 * 0.9 - 1.5, 8 * 0.9 - 1.5, 8.0}, 0},
        {"Dulled, 8 stacks", false, 8, {8 * 0.8 - 2.5, 8.0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitRoot* u = unit("Caster");
        UnitRoot* target = world.spawn("Dummy", UnitTeam::FOE);
        Skill* pierce = CastWorld::give(u, SkillGlob::BaseSkillIndex, "pierce");
        if (c.amped) {
            give_buff(u, BuffType::AMPED, c.stacks);
        } else {
            give_debuff(u, DebuffType::DULLED, c.stacks);
        }
        const std::string k = c.amped ? key(BuffType::AMPED) : key(DebuffType::DULLED);
        for (double expected : c.casts) {
            info(u)->banked_pp = 0.0;  // only the boost changes the points
            world.cast(u, pierce, target);
            // The points are read after the cast is over and its modifiers are gone, so the skill
            // has to keep the value its hit used.
            EXPECT_NEAR(pierce->get_effective_power_points(), expected, 1e-9);
            EXPECT_TRUE(pierce->modifiers.empty());
        }
        EXPECT_EQ(stacks_of(u, k), c.stacks_after);
        EXPECT_EQ(info(u)->has_effect(k), c.stacks_after > 0);
    }
}

TEST_F(EffectKinds, ABoostLeftByACastThatNeverHitComesOffAtTheCastExit) {
    UnitRoot* u = unit("Interrupted");
    Skill* pierce = CastWorld::give(u, SkillGlob::BaseSkillIndex, "pierce");
    give_buff(u, BuffType::AMPED, 1);
    give_debuff(u, DebuffType::DULLED, 1);
    info(u)->emit_casting_entered();
    // Goes through the deck and not world.cast, which would also send the hits. The modifiers are
    // put on here, but stacks are spent only once a hit lands.
    u->get_skill_deck()->cast_skill(pierce);
    EXPECT_EQ(pierce->modifiers.size(), 2u);
    info(u)->emit_casting_exited();
    world.step();
    EXPECT_TRUE(pierce->modifiers.empty());
    EXPECT_EQ(stacks_of(u, key(BuffType::AMPED)), 1) << "a boost that never acted costs nothing";
    EXPECT_EQ(stacks_of(u, key(DebuffType::DULLED)), 1);
    info(u)->banked_pp = 0.0;
    world.cast(u, pierce, foe);
    // 10.3 x 0.9 - 1.5 = 7.77, and the other order comes to the same: 5.7 x 1.1 + 1.5. A modifier
    // left over from the interrupted cast would change the figure.
    EXPECT_NEAR(pierce->get_effective_power_points(), (8 * 1.1 + 1.5) * 0.9 - 1.5, 1e-9);
}

TEST_F(EffectKinds, ASpentPileNoLongerCountsForTheRestOfItsFrame) {
    // Two damage sub-events of one event hit in the same frame: only the first is Open.
    UnitRoot* exposed = unit("Exposed");
    give_debuff(exposed, DebuffType::OPEN, 1);
    // No step between the two hits, so the emptied pile may still have its holder when the second
    // one lands. The first deals 20 + 6 and the second a plain 20, leaving 54.
    hit(exposed, 20);
    hit(exposed, 20);
    EXPECT_EQ(info(exposed)->current_health, 100 - 26 - 20);
    // A last Weak stack spent by a cast leaves a hit in that same frame whole.
    UnitRoot* feeble = unit("Feeble");
    give_debuff(feeble, DebuffType::WEAK, 1);
    info(feeble)->direct_attack_cast.emit();
    // Again no step after the signal: the stack count must already read 0 when the damage is
    // worked out.
    hit(foe, 20, Kind::DIRECT, feeble);
    EXPECT_EQ(info(foe)->current_health, 80);
}

TEST_F(EffectKinds, AStackThatLandsInTheFrameItsPileWasSpentKeepsTheEffect) {
    UnitRoot* u = unit("Exposed");
    give_debuff(u, DebuffType::OPEN, 1);
    hit(u, 10);
    EXPECT_EQ(stacks_of(u, key(DebuffType::OPEN)), 0);
    // Lands between the pile reaching 0 and the end of the frame. Cleanup has to look at the count
    // again at that point, or it would throw this new stack away.
    give_debuff(u, DebuffType::OPEN, 1);
    world.step();
    ASSERT_TRUE(info(u)->has_effect(key(DebuffType::OPEN)));
    EXPECT_EQ(stacks_of(u, key(DebuffType::OPEN)), 1);
    hit(u, 10);
    world.step();
    EXPECT_FALSE(info(u)->has_effect(key(DebuffType::OPEN))) << "and the new stack is spent as usual";
}

}  // namespace
}  // namespace quib
