// What buff and debuff sub-events buy with their points, and when the stacks a unit's cast defers
// land or are dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "main/chief/chief_card.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_effect_sub_events.h"
#include "main/skill/skill_library.h"
#include "tests/skill/cast_world.h"
#include "tests/skill/dev_checks.h"

namespace quib {
namespace {

using test::CastWorld;

UnitInfo* unit_info(UnitRoot* unit) { return unit->get_unit_info(); }

// `kind` holds a BuffType or a DebuffType as a plain int, and `is_buff` says which, so each reader
// must test the flag before it casts back. One table can then mix both sorts of effect.
struct Effect_ {
    bool is_buff;
    int kind;
};

std::string key_of(const Effect_& e) {
    return e.is_buff ? EffectGlob::get_buff_key(static_cast<BuffType>(e.kind))
                     : EffectGlob::get_debuff_key(static_cast<DebuffType>(e.kind));
}

// A one-event skill whose one sub-event gives the effect to `hitmask`, aimed at that hitmask too.
SkillDefPtr effect_skill(const Effect_& effect, Hitmask hitmask) {
    // The event and its one sub-event both take a share of 1.0, so the whole of the skill's points
    // reaches the effect and a case's numbers can be read as the price of that effect alone. The
    // builder calls nest: the sub-event's hitmask and type are set while it is open, and it is
    // finished before its event, the event before the skill.
    SkillDefBuilder build;
    build.new_def(SkillGlob::ExtraSkillIndex, "probe", SkillCast::ON_CAST);
    build.set_skill_hitmask(hitmask);
    build.create_event(1.0);
    build.create_sub_event(effect.is_buff ? SubEventType::BUFF : SubEventType::DEBUFF, 1.0);
    build.set_sub_event_hitmask(hitmask);
    if (effect.is_buff) {
        build.set_buff_type(static_cast<BuffType>(effect.kind));
    } else {
        build.set_debuff_type(static_cast<DebuffType>(effect.kind));
    }
    build.finish_sub_event();
    build.finish_event();
    return build.finish_skill();
}

// The deck takes ownership through add_child, so the pointer handed back is borrowed and lasts
// only as long as the child does.
Skill* give_effect_skill(UnitRoot* caster, const Effect_& effect, Hitmask hitmask, double points) {
    SkillDeck* deck = caster->get_skill_deck();
    auto* skill =
        static_cast<Skill*>(deck->add_child(std::make_unique<Skill>(effect_skill(effect, hitmask), caster)));
    // Set after construction, this replaces whatever points the skill had from its definition, so
    // a test can name the exact sum to spend.
    skill->power_points = points;
    return skill;
}

// Stacks, or the seconds left, of the key on the unit; 0 without it.
double amount_on(UnitRoot* unit, const Effect_& effect) {
    // The unit of the result depends on the effect: a stack count when the effect can stack,
    // seconds when it cannot. A unit without the key gives 0, which lets a test compare "not
    // given" and "given" with the same call.
    UnitEffect* holder = unit_info(unit)->get_unit_effect(key_of(effect));
    if (!holder) return 0.0;
    return holder->current_effect->can_stack ? holder->current_effect->stack_count
                                             : holder->get_total_duration();
}

constexpr Effect_ buff(BuffType b) { return {true, static_cast<int>(b)}; }
constexpr Effect_ debuff(DebuffType d) { return {false, static_cast<int>(d)}; }

class EffectSubEvents : public ::testing::Test {
protected:
    // The world must stay the first member: members are initialised in the order they are
    // declared, and the unit pointers below are filled by calls to `world.spawn`.
    CastWorld world;
    UnitRoot* caster = world.spawn("Caster", UnitTeam::PARTY);
    UnitRoot* ally = world.spawn("Ally", UnitTeam::PARTY);
    UnitRoot* foes[3] = {world.spawn("FoeA", UnitTeam::FOE), world.spawn("FoeB", UnitTeam::FOE),
                         world.spawn("FoeC", UnitTeam::FOE)};
};

// A multi-target skill splits its points evenly before it buys. 32 points of Open over three foes
// are 10.67 each, which buy 2 stacks at 5 and leave 0.67, or 2.0 in all. 13 points of Bleed are
// 4.33 each, under the 6 that one second costs, so a single foe gets 1.0 second and nothing is
// handed on. Where nothing at all can be bought, as with 4.9 of Tough, the points are handed on
// whole.
TEST(EffectSubEventPrices, PointsBuyStacksOrPeriodsAndTheRestIsHandedOn) {
    struct Case {
        const char* what;
        Effect_ effect;
        Hitmask hitmask;
        double points;
        double each;        // stacks or seconds on every target
        double first_only;  // multi-target: what the first target alone gets when a period is too dear
        double handed_on;
    };
    const Case cases[] = {
        {"12 of Tough", buff(BuffType::TOUGH), Hitmask::FRIEND, 12.0, 2, 0, 2.0},
        {"4.9 of Tough", buff(BuffType::TOUGH), Hitmask::FRIEND, 4.9, 0, 0, 4.9},
        {"14 of Quick", buff(BuffType::QUICK), Hitmask::FRIEND, 14.0, 6.0, 0, 1.0},
        {"12 of Quick for all friends", buff(BuffType::QUICK), Hitmask::ALL_FRIENDS, 12.0, 0, 3.0, 0.0},
        {"30 of Aware for all friends", buff(BuffType::AWARE), Hitmask::ALL_FRIENDS, 30.0, 2, 0, 0.0},
        {"20 of Toxin", debuff(DebuffType::TOXIN), Hitmask::ENEMY, 20.0, 3.0, 0, 2.0},
        {"6 of Toxin", debuff(DebuffType::TOXIN), Hitmask::ENEMY, 6.0, 0, 0, 6.0},
        {"6 of Toxin for all foes", debuff(DebuffType::TOXIN), Hitmask::ALL_ENEMIES, 6.0, 0, 1.5, 0.0},
        {"6 of Slow for all foes", debuff(DebuffType::SLOW), Hitmask::ALL_ENEMIES, 6.0, 0, 0, 6.0},
        {"4 of Haunt", debuff(DebuffType::HAUNT), Hitmask::ENEMY, 4.0, 4.0, 0, 1.0},
        {"11 of Warp Mind", debuff(DebuffType::WARP_MIND), Hitmask::ENEMY, 11.0, 1, 0, 1.0},
        {"32 of Open for all foes", debuff(DebuffType::OPEN), Hitmask::ALL_ENEMIES, 32.0, 2, 0, 2.0},
        {"13 of Bleed for all foes", debuff(DebuffType::BLEED), Hitmask::ALL_ENEMIES, 13.0, 0, 1.0, 0.0},
        {"40 of Bleed for all foes", debuff(DebuffType::BLEED), Hitmask::ALL_ENEMIES, 40.0, 2.0, 0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world, since banked points and effects left by one case would
        // change the sums of the next.
        CastWorld fresh;
        UnitRoot* me = fresh.spawn("Caster", UnitTeam::PARTY);
        // The caster is itself one of the three friends, at index 0, so an all-friends case
        // divides by three. Index 1 is the target of the single-target cases on either side.
        UnitRoot* friends[] = {me, fresh.spawn("Ally", UnitTeam::PARTY),
                               fresh.spawn("Other", UnitTeam::PARTY)};
        UnitRoot* enemies[] = {fresh.spawn("FoeA", UnitTeam::FOE), fresh.spawn("FoeB", UnitTeam::FOE),
                               fresh.spawn("FoeC", UnitTeam::FOE)};
        const bool at_foes = c.hitmask == Hitmask::ENEMY || c.hitmask == Hitmask::ALL_ENEMIES;
        UnitRoot** side = at_foes ? enemies : friends;
        Skill* skill = give_effect_skill(me, c.effect, c.hitmask, c.points);
        // A skill for a whole side is cast with no target; the others are aimed at index 1, which
        // the loop below relies on.
        fresh.cast(me, skill, SkillDefs::is_multi_target(c.hitmask) ? nullptr : side[1]);
        EXPECT_NEAR(unit_info(me)->banked_pp, c.handed_on, 1e-9);
        const bool multi = SkillDefs::is_multi_target(c.hitmask);
        int firsts = 0;
        for (int i = 0; i < 3; ++i) {
            const double got = amount_on(side[i], c.effect);
            // A row with `first_only` set expects one unit to hold that amount, whichever it is,
            // and `firsts` counts them. The other two fall through to the `each` check, so such a
            // row must keep `each` at 0.
            if (c.first_only > 0.0 && got > 0.0) {
                ++firsts;
                EXPECT_DOUBLE_EQ(got, c.first_only);
            } else if (multi || i == 1) {
                EXPECT_DOUBLE_EQ(got, c.each) << i;
            } else {
                EXPECT_DOUBLE_EQ(got, 0.0) << i;
            }
        }
        if (c.first_only > 0.0) {
            EXPECT_EQ(firsts, 1);
        }
    }
}

// With the battle inactive the 32 points are still split over three foes and charged at 5 a stack:
// 30 are spent and 2.0 banked, just as in the table above, yet no foe is open.
TEST_F(EffectSubEvents, OutsideABattleNothingIsGivenYetThePriceIsStillTaken) {
    world.battle->is_active = false;
    Skill* skill = give_effect_skill(caster, debuff(DebuffType::OPEN), Hitmask::ALL_ENEMIES, 32.0);
    caster->get_skill_deck()->cast_skill(skill);
    skill->trigger_event();
    EXPECT_NEAR(unit_info(caster)->banked_pp, 2.0, 1e-9);
    for (UnitRoot* foe : foes) EXPECT_FALSE(unit_info(foe)->is_open());
}

// The signals are sent by hand so that each stage can be checked alone: casting entered, the cast,
// the skeleton's hit, casting exited, ticking entered. The 30 points are shared by the caster and
// the ally, and the 2 stacks each gets are paid for at the hit but land only at the last stage.
TEST_F(EffectSubEvents, AUnitsDeferredStacksLandOnceWhenItStartsTickingAgain) {
    Skill* skill = give_effect_skill(caster, buff(BuffType::GRIN), Hitmask::ALL_FRIENDS, 30.0);
    UnitInfo* me = unit_info(caster);
    me->emit_casting_entered();
    caster->get_skill_deck()->cast_skill(skill);
    world.step();
    caster->get_skeleton()->skill_event.emit("hit");
    EXPECT_DOUBLE_EQ(amount_on(ally, buff(BuffType::GRIN)), 0.0) << "nothing at the hit";
    me->emit_casting_exited();
    EXPECT_DOUBLE_EQ(amount_on(caster, buff(BuffType::GRIN)), 0.0) << "nor when the cast ends";
    me->emit_ticking_entered();
    for (UnitRoot* u : {caster, ally}) {
        EXPECT_DOUBLE_EQ(amount_on(u, buff(BuffType::GRIN)), 2.0);
        EXPECT_EQ(unit_info(u)->get_stat_value(UnitStat::CUNNING), 2);
    }
    // A second ticking signal with no cast between must find nothing left to give; if the pending
    // stacks were kept, the ally would now hold 4.
    me->emit_ticking_entered();
    EXPECT_DOUBLE_EQ(amount_on(ally, buff(BuffType::GRIN)), 2.0) << "once";
    // Stacks the caster gave itself last through its next cast.
    me->emit_casting_exited();
    // The earlier casting exit came before these stacks landed and so could not end them. This is
    // the first exit they live through, and it takes the stat bonus away with them.
    EXPECT_EQ(unit_info(caster)->get_stat_value(UnitStat::CUNNING), 0);
}

// Each case acts in the gap between the end of the cast and the next ticking, the only time the
// stacks are pending. The third case differs from the second in that the caster is also a target,
// so its death touches the pending stacks from both ends.
TEST(DeferredStacks, NeverLandAfterTheBattleEndedOrTheirCasterDied) {
    struct Case {
        const char* what;
        Hitmask hitmask;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*between)(UnitRoot* caster);
    };
    const auto died_and_revived = [](UnitRoot* c) {
        unit_info(c)->set_to_dead();
        unit_info(c)->heal_damage(50);  // revived, and ticking again
    };
    const Case cases[] = {
        {"the battle ended", Hitmask::FRIEND, [](UnitRoot* c) { c->get_skill_deck()->on_battle_ended(); }},
        {"the caster died", Hitmask::FRIEND, died_and_revived},
        {"the caster, one of its own targets, died", Hitmask::ALL_FRIENDS, died_and_revived},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CastWorld fresh;
        UnitRoot* me = fresh.spawn("Caster", UnitTeam::PARTY);
        UnitRoot* friend_ = fresh.spawn("Ally", UnitTeam::PARTY);
        Skill* skill = give_effect_skill(me, buff(BuffType::HEART), c.hitmask, 30.0);
        unit_info(me)->emit_casting_entered();
        // The target is set by hand because this test calls the deck and the skill directly,
        // without `world.cast`. It has to be in place before the event is triggered.
        skill->casting_target = eng::WeakRef<UnitRoot>(friend_);
        me->get_skill_deck()->cast_skill(skill);
        skill->trigger_event();
        unit_info(me)->emit_casting_exited();
        c.between(me);
        // This is the signal that lands waiting stacks, so a drop that had not happened by now
        // would show in the checks below.
        unit_info(me)->emit_ticking_entered();
        fresh.step();
        for (UnitRoot* u : {me, friend_}) {
            // Both the effect and the stat are checked, so that neither a holder nor a bonus
            // without its holder can remain.
            EXPECT_FALSE(unit_info(u)->has_effect(EffectGlob::get_buff_key(BuffType::HEART)));
            EXPECT_EQ(unit_info(u)->get_stat_value(UnitStat::STRENGTH), 0);
        }
    }
}

// Fifteen points over three friends are 5 each, one stack of Fleet. The shares are fixed at the
// trigger, so the loss of two targets does not give the caster more than its 1.0.
TEST_F(EffectSubEvents, ATargetThatDiedOrWasFreedBeforeTheStacksLandIsSkipped) {
    UnitRoot* third = world.spawn("Third", UnitTeam::PARTY);
    Skill* skill = give_effect_skill(caster, buff(BuffType::FLEET), Hitmask::ALL_FRIENDS, 15.0);
    unit_info(caster)->emit_casting_entered();
    caster->get_skill_deck()->cast_skill(skill);
    skill->trigger_event();
    unit_info(caster)->emit_casting_exited();
    unit_info(ally)->set_to_dead();
    third->queue_free();
    // The step lets the queued free take place before the stacks land; `third` must not be used
    // after it.
    world.step();
    // The ally is alive again when the stacks land, so the check below shows that a death during
    // the wait drops its share for good, not merely that dead units are passed over.
    unit_info(ally)->heal_damage(50);
    unit_info(caster)->emit_ticking_entered();
    EXPECT_DOUBLE_EQ(amount_on(caster, buff(BuffType::FLEET)), 1.0);
    EXPECT_DOUBLE_EQ(amount_on(ally, buff(BuffType::FLEET)), 0.0) << "it died while they waited";
}

TEST_F(EffectSubEvents, StacksAimedAtAnAllyAlreadyDeadAreNeitherGivenNorLogged) {
    unit_info(ally)->set_to_dead();
    Skill* skill = give_effect_skill(caster, buff(BuffType::HEART), Hitmask::FRIEND, 10.0);
    unit_info(caster)->emit_casting_entered();
    skill->casting_target = eng::WeakRef<UnitRoot>(ally);
    caster->get_skill_deck()->cast_skill(skill);
    skill->trigger_event();
    unit_info(caster)->emit_casting_exited();
    // Cleared just before the landing, so the search below sees only what the landing itself
    // writes.
    BattleGlob::get().clear_battle_log();
    unit_info(caster)->emit_ticking_entered();
    EXPECT_FALSE(unit_info(ally)->has_effect(EffectGlob::get_buff_key(BuffType::HEART)));
    for (const auto& entry : BattleGlob::get().battle_log())
        EXPECT_EQ(entry->display_string().find("buffed with"), std::string::npos) << entry->display_string();
}

TEST_F(EffectSubEvents, ACasterFreedWithStacksPendingLeavesItsTargetsSafe) {
    Skill* skill = give_effect_skill(caster, buff(BuffType::HEART), Hitmask::FRIEND, 10.0);
    unit_info(caster)->emit_casting_entered();
    skill->casting_target = eng::WeakRef<UnitRoot>(ally);
    caster->get_skill_deck()->cast_skill(skill);
    skill->trigger_event();
    // The caster goes while its stacks still wait. The death and ticking signals then sent on the
    // ally would reach any connection the pending stacks had left behind on it. `caster` itself is
    // not touched again.
    caster->queue_free();
    world.step();
    unit_info(ally)->set_to_dead();
    unit_info(ally)->emit_ticking_entered();
    EXPECT_FALSE(unit_info(ally)->has_effect(EffectGlob::get_buff_key(BuffType::HEART)));
}

TEST_F(EffectSubEvents, AChiefCardsStacksLandAtOnce) {
    auto* card = static_cast<ChiefCard*>(world.main->add_child(std::make_unique<ChiefCard>("amp_up")));
    card->use();
    // The two amounts are added because the test does not depend on which friend the card reaches.
    // No casting or ticking signal is sent, so stacks that waited for one would leave the sum at
    // 0.
    EXPECT_GT(amount_on(caster, buff(BuffType::AMPED)) + amount_on(ally, buff(BuffType::AMPED)), 0.0);
}

// Every packaged skill, cast by a level-2 unit of the right side on a dummy, runs without a
// warning; every chief card likewise.
TEST(PackagedSkills, EveryOneCastsWithoutAWarning) {
    for (int library : SkillGlob::LibraryIndexes) {
        const SkillLibrary* lib = SkillGlob::get().get_skill_library_for(library);
        ASSERT_NE(lib, nullptr);
        for (const std::string& name : lib->get_skill_name_list()) {
            SkillDefPtr def = lib->find_skill(name);
            // Passive skills are left out, as this test only covers what is cast.
            if (def->cast_type == SkillCast::PASSIVE) continue;
            SCOPED_TRACE(lib->display_name + "|" + name);
            CastWorld world;
            UnitRoot* me = world.spawn("Caster", UnitTeam::PARTY, 2, {2, 2, 2});
            UnitRoot* ally = world.spawn("Ally", UnitTeam::PARTY);
            UnitRoot* dummy = world.spawn("Dummy", UnitTeam::FOE);
            // Both recorders start after the units are spawned, so what they hold comes from
            // giving and casting the skill or from the card.
            RecordDevChecks checks;
            eng::LogCapture log;
            if (library == SkillGlob::ChiefSkillIndex) {
                auto* card =
                    static_cast<ChiefCard*>(world.main->add_child(std::make_unique<ChiefCard>(name)));
                card->use();
            } else {
                Skill* skill = CastWorld::give(me, library, name);
                ASSERT_NE(skill, nullptr);
                // The target follows the skill's own hitmask. The ally serves for both friend
                // masks, because a skill for another friend could not take the caster; whole-side
                // skills get none, and whatever remains goes at the dummy.
                const Hitmask aim = skill->casting_hitmask;
                UnitRoot* target = aim == Hitmask::SELF                                     ? me
                                   : aim == Hitmask::FRIEND || aim == Hitmask::OTHER_FRIEND ? ally
                                   : SkillDefs::is_multi_target(aim)                        ? nullptr
                                                                                            : dummy;
                world.cast(me, skill, target);
                // An index equal to the number of events means that the cast ran through all of
                // them and did not stop part way.
                EXPECT_EQ(skill->event_index, static_cast<int>(skill->events.size()));
            }
            // The text after `<<` is evaluated only when the check fails, so `front()` is not
            // called on an empty list.
            EXPECT_TRUE(checks.failures.empty()) << checks.failures.front();
            EXPECT_EQ(log.count(eng::LogLevel::WARNING) + log.count(eng::LogLevel::ERROR), 0u)
                << log.lines().front().text;
        }
    }
}

}  // namespace
}  // namespace quib
