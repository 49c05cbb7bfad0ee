/*
 * Runs library skills and chief cards through whole casts in a small battle world and checks what
 * their points turn into. A skill's points are scaled by the caster's level, the points banked on
 * the caster are added, and the sum is shared out over events and sub-events. What one sub-event
 * cannot spend goes on to the next, and what a unit's cast has left at the end returns to
 * `banked_pp` for its next cast. Most tests use `world.cast`; those that look between stages send
 * casting entered, the cast, the hit, casting exited and ticking entered themselves, in that
 * order.
 */
#include <gtest/gtest.h>

#include "main/chief/chief_card.h"
#include "main/chief/chief_glob.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_modifier.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/skill/cast_world.h"

namespace quib {
namespace {

using test::CastWorld;
using Category = unit_battle::LogCategory;

class SkillCastTest : public ::testing::Test {
protected:
    // Must come before the units, whose initialisers spawn them in it. Each test has a new world,
    // with the hero and the foe already on the field, so any test that spawns more units has to
    // count these two in as well.
    CastWorld world;
    UnitRoot* hero = world.spawn("Hero", UnitTeam::PARTY);
    UnitRoot* foe = world.spawn("Foe", UnitTeam::FOE);

    UnitInfo* info(UnitRoot* unit) const { return unit->get_unit_info(); }
};

// The level factor in these cases is 1 + 0.5 x level, and it applies to the skill's own points
// only. At level 3 with 2.5 banked, 8 x 2.5 + 2.5 = 22.5; scaling the banked points too would give
// 26.25. The bank is emptied by the cast itself, before any event has run.
TEST_F(SkillCastTest, EffectivePointsScaleByLevelAndTakeTheBankedPointsInFull) {
    struct Case {
        int level;
        double banked;
        double expected;
    };
    // Base pierce holds 8 points.
    const Case cases[] = {{0, 0.0, 8.0}, {0, 1.5, 9.5}, {3, 2.5, 8.0 * 2.5 + 2.5}, {2, 0.0, 16.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UnitRoot* caster = world.spawn("Caster", UnitTeam::PARTY, c.level);
        Skill* pierce = CastWorld::give(caster, SkillGlob::BaseSkillIndex, "pierce");
        info(caster)->banked_pp = c.banked;
        pierce->cast();
        EXPECT_DOUBLE_EQ(pierce->get_effective_power_points(), c.expected);
        EXPECT_DOUBLE_EQ(info(caster)->banked_pp, 0.0);
    }
}

TEST_F(SkillCastTest, ABaseSkillOfALevelThreeCasterHitsWithItsSharesAndBanksNothingLeft) {
    // Punch: 8 points; 2.5 banked at level 3 make 22.5. Tough takes 9 of them (one stack of 5, 4 handed
    // on), the damage 13.5 + 4 = 17.5 points, 14 damage, nothing left.
    UnitRoot* caster = world.spawn("Brawler", UnitTeam::PARTY, 3);
    Skill* punch = CastWorld::give(caster, SkillGlob::BaseSkillIndex, "punch");
    info(caster)->banked_pp = 2.5;
    world.cast(caster, punch, foe);
    EXPECT_DOUBLE_EQ(punch->get_effective_power_points(), 22.5);
    // Damage costs 1.25 points each, so 17.5 points buy exactly 14 and leave no remainder to bank.
    EXPECT_EQ(info(foe)->current_health, 100 - 14);
    EXPECT_NEAR(info(foe)->current_stagger, 0.15 * 2.5, 1e-9) << "the hit's stagger grows with the level";
    // The stack of Tough shows as 2 points of bonus resist.
    EXPECT_EQ(info(caster)->bonus_resist, 2) << "one Tough stack on the caster, at once";
    EXPECT_NEAR(info(caster)->banked_pp, 0.0, 1e-9);
    EXPECT_EQ(world.heat->get_heat(foe) > 0.0, true);
    EXPECT_EQ(CastWorld::log_of(Category::SKILL_CAST),
              (std::vector<std::string>{"[color='red']Punch[/color] cast by Brawler"}));
    EXPECT_EQ(CastWorld::hits_played(foe), 1);
}

TEST_F(SkillCastTest, ALeftoverOfTheLastEventIsBankedAndTheNextCastSpendsIt) {
    // Bullforce: 10 + 9 x 0.5 + 1 x 0.7 = 15.2 points. First event (0.7): 6.384 points give 5 damage and
    // 0.134 points on; the stagger share 4.256 + 0.134 buys 0.823125 stagger and uses everything. Second
    // event (0.3): 4.56 points buy no Open stack, so they are banked.
    UnitRoot* brute = world.spawn("Brute", UnitTeam::PARTY);
    Skill* bullforce = CastWorld::give(brute, 1, "bullforce");
    EXPECT_DOUBLE_EQ(bullforce->power_points, 15.2);
    int direct_attacks = 0;
    // Counts signals, not events: the skill has two events, yet the check below expects one signal
    // for the whole cast.
    info(brute)->direct_attack_cast.connect([&] { ++direct_attacks; });
    world.cast(brute, bullforce, foe);
    EXPECT_EQ(info(foe)->current_health, 95);
    // Two parts add up here: 0.15 that comes with a damaging hit at level 0, and the share bought
    // with points, 4.39 x 0.1875 = 0.823125.
    EXPECT_NEAR(info(foe)->current_stagger, 0.15 + 0.823125, 1e-9);
    // Only the second event's 4.56 remain. The first event's 0.134 went into its own stagger, so
    // nothing is carried from there.
    EXPECT_NEAR(info(brute)->banked_pp, 4.56, 1e-9);
    EXPECT_DOUBLE_EQ(info(brute)->current_overcast, 1.0);
    EXPECT_DOUBLE_EQ(bullforce->cooldown_current, 9.0);
    EXPECT_EQ(direct_attacks, 1);
    EXPECT_FALSE(info(foe)->is_open());

    Skill* pierce = CastWorld::give(brute, SkillGlob::BaseSkillIndex, "pierce");
    world.cast(brute, pierce, foe);
    EXPECT_NEAR(pierce->get_effective_power_points(), 8.0 + 4.56, 1e-9);
    // At 1.25 points a damage, 12.56 points buy 10 and leave 0.06. Without the banked points the
    // same pierce would deal 6.
    EXPECT_EQ(info(foe)->current_health, 95 - 10) << "12.56 points of pierce deal 10";
}

TEST_F(SkillCastTest, ABanditsBackstabAtLevelTwoBleedsItsTargetOnTheTargetsOwnClock) {
    // 14.5 points x 2 = 29. Bleed: 7.25 points buy one tick (6 points, 1.0 s), 1.25 handed on. Damage:
    // 21.75 + 1.25 = 23 points, 18 damage, 0.5 points banked. The stagger of the hit: 0.15 x 2.
    UnitRoot* bandit = world.spawn("Bandit", UnitTeam::PARTY, 2);
    Skill* backstab = CastWorld::give(bandit, 0, "backstab");
    world.cast(bandit, backstab, foe);
    // 18 damage cost 22.5 of the 23 points, which leaves the 0.5 banked below. The bleed has taken
    // no health yet.
    EXPECT_EQ(info(foe)->current_health, 82);
    EXPECT_NEAR(info(foe)->current_stagger, 0.3, 1e-9);
    EXPECT_NEAR(info(bandit)->banked_pp, 0.5, 1e-9);
    ASSERT_TRUE(info(foe)->has_effect(EffectGlob::get_debuff_key(DebuffType::BLEED)));
    EXPECT_EQ(CastWorld::log_of(Category::DEBUFF_APPLIED).size(), 1u);

    // Only the foe's own clock is advanced, by sixty steps of a sixtieth, one second in all. The
    // bleed runs on that clock and not on the caster's, so its single tick of 6 falls due and the
    // effect then ends.
    for (int i = 0; i < 60; ++i) info(foe)->tick_speed(1.0 / 60.0);
    world.step();
    EXPECT_EQ(info(foe)->current_health, 82 - 6);
    EXPECT_FALSE(info(foe)->has_effect(EffectGlob::get_debuff_key(DebuffType::BLEED)));
}

TEST_F(SkillCastTest, AMultiTargetSkillHitsEachFoeWithAThirdAndHandsOnWholeSkillPoints) {
    // Quake: 10 + 12 x 0.5 + 1.5 x 0.7 = 17.05 points. Damage 10.23 / 3 = 3.41 per foe: 2 damage each,
    // 0.91 left per foe, 2.73 for the skill. Stagger (6.82 + 2.73) / 3 x 0.1875 each, then nothing left.
    UnitRoot* second = world.spawn("Second", UnitTeam::FOE);
    // With the fixture's foe this makes three, the number the thirds in the sums below depend on.
    UnitRoot* third = world.spawn("Third", UnitTeam::FOE);
    UnitRoot* brute = world.spawn("Brute", UnitTeam::PARTY);
    Skill* quake = CastWorld::give(brute, 1, "quake");
    EXPECT_EQ(quake->find_casting_target(), nullptr) << "a skill for a whole side needs no target";
    world.cast(brute, quake);
    for (UnitRoot* unit : {foe, second, third}) {
        EXPECT_EQ(info(unit)->current_health, 98);
        // The leftovers of the damage are pooled before the stagger is shared out: 9.55 / 3 x
        // 0.1875 = 0.596875 for each foe, on top of the 0.15 of the hit.
        EXPECT_NEAR(info(unit)->current_stagger, 0.15 + (6.82 + 2.73) / 3.0 * 0.1875, 1e-9);
    }
    // Each foe is hit by both the damage and the stagger but is counted once.
    EXPECT_EQ(quake->enemy_targets_since_last_cast.size(), 3u);
    EXPECT_EQ(info(hero)->current_health, 100);
    EXPECT_NEAR(info(brute)->banked_pp, 0.0, 1e-9);
}

TEST_F(SkillCastTest, AmpedThenDulledOnOneCastActInTheOrderTheyWereAttached) {
    // 20 points become 20 x 1.1 + 1.5 = 23.5 and then 23.5 x 0.9 - 1.5 = 19.65: 15 damage.
    Skill* pierce = CastWorld::give(hero, SkillGlob::BaseSkillIndex, "pierce");
    // The 12 banked points lift pierce's 8 to the round 20 that the two modifiers then work on.
    info(hero)->banked_pp = 12.0;
    EffectGlob::apply_to_unit(EffectGlob::get().create_buff_effect(nullptr, BuffType::AMPED, 0.0), hero);
    EffectGlob::apply_to_unit(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::DULLED, 0.0), hero);
    world.cast(hero, pierce, foe);
    EXPECT_NEAR(pierce->get_effective_power_points(), 19.65, 1e-9);
    // 19.65 points at 1.25 each are 15.72, and the fraction is cut off, not rounded up: 15 damage.
    EXPECT_EQ(info(foe)->current_health, 85);
    EXPECT_TRUE(pierce->modifiers.empty()) << "each modifier acts once and comes off";
    EXPECT_FALSE(info(hero)->has_effect(EffectGlob::get_buff_key(BuffType::AMPED)));
    EXPECT_FALSE(info(hero)->has_effect(EffectGlob::get_debuff_key(DebuffType::DULLED)));
}

TEST_F(SkillCastTest, CooldownsRunOnlyInTheHandAndOvercastIsAddedEvenAtZero) {
    Skill* backstab = CastWorld::give(hero, 0, "backstab");
    Skill* pierce = CastWorld::give(hero, SkillGlob::BaseSkillIndex, "pierce");
    // Lucid is applied before the pierce, a skill without overcast, so the cast has nothing to
    // negate and still must use the effect up.
    EffectGlob::apply_to_unit(EffectGlob::get().create_buff_effect(nullptr, BuffType::LUCID, 6.0), hero);
    world.cast(hero, pierce, foe);
    EXPECT_FALSE(info(hero)->has_effect(EffectGlob::get_buff_key(BuffType::LUCID)))
        << "a cast of no overcast still ends Lucid";
    EXPECT_EQ(CastWorld::log_of(Category::OVERCAST),
              (std::vector<std::string>{"Hero lucid negated overcast"}));

    world.cast(hero, backstab, foe);
    EXPECT_DOUBLE_EQ(backstab->cooldown_current, 9.0);
    SkillDeck* deck = hero->get_skill_deck();
    info(hero)->tick_speed(2.0);
    EXPECT_DOUBLE_EQ(backstab->cooldown_current, 9.0) << "out of the hand nothing cools down";
    // Being given to the unit does not place a skill in the hand. Only after this push does the
    // same tick of 2.0 seconds take the cooldown from 9.0 to 7.0.
    deck->hand.push_back(backstab);
    info(hero)->tick_speed(2.0);
    EXPECT_DOUBLE_EQ(backstab->cooldown_current, 7.0);
    // Ten seconds against the 7.0 left: the cooldown stops at zero and does not go negative.
    backstab->tick_cooldown(10.0);
    EXPECT_DOUBLE_EQ(backstab->cooldown_current, 0.0);
}

TEST_F(SkillCastTest, AChiefCardCastsEveryEventAtOnceAndMarksEachUnitItHitOnce) {
    // Smite, weighed at 20 points, at chief level 1: 30. Damage 24 points: 19 damage, 0.25 on. Stagger
    // (6 + 0.25) x 0.1875 at cunning 0, plus the hit's 0.15 x 1.5. The leftover is dropped.
    ChiefCard* card = static_cast<ChiefCard*>(world.main->add_child(std::make_unique<ChiefCard>("smite")));
    ASSERT_NE(card->skill(), nullptr);
    // A single call does the whole cast; no casting, hit or ticking signal is needed.
    card->use();
    EXPECT_EQ(info(foe)->current_health, 81);
    // The damage took 19 x 1.25 = 23.75 of its 24 points, so 6.25 points go into the stagger,
    // which comes to 1.171875 + 0.225 = 1.396875.
    EXPECT_NEAR(info(foe)->current_stagger, 6.25 * 0.1875 + 0.225, 1e-9);
    EXPECT_EQ(card->skill()->event_index, 1);
    EXPECT_EQ(CastWorld::log_of(Category::SKILL_CAST),
              (std::vector<std::string>{"[color='red']Smite[/color] cast by CHIEF"}));
    UnitMapSpaceTracker* tracker = foe->get_map_space_tracker();
    int card_effects = 0;
    // The markers sit among the tracker's other children, so the cast picks them out by type. The
    // foe is struck by both the damage and the stagger, yet only one marker may be there.
    for (int i = 0; i < tracker->get_child_count(); ++i) {
        if (auto* effect = dynamic_cast<CardUiEffect*>(tracker->get_child(i))) {
            ++card_effects;
            EXPECT_EQ(effect->effect_name, "Smite");
            EXPECT_DOUBLE_EQ(effect->y_height, UnitSkeleton::DefaultModelHeight);
        }
    }
    EXPECT_EQ(card_effects, 1);
    // The card has no unit as caster, so nothing may turn up in a party member's bank.
    EXPECT_DOUBLE_EQ(info(hero)->banked_pp, 0.0);
}

TEST_F(SkillCastTest, AChiefCardsStacksLandAtOnceWhileAUnitsWaitForItsNextTicking) {
    ChiefCard* card = static_cast<ChiefCard*>(world.main->add_child(std::make_unique<ChiefCard>("amp_up")));
    card->use();
    EXPECT_TRUE(info(hero)->has_effect(EffectGlob::get_buff_key(BuffType::AMPED)));

    // Pot of Piety at level 1: 21.75 points; Heart 10.875 buys 2 stacks, 0.875 on to the heat.
    UnitRoot* monk = world.spawn("Monk", UnitTeam::PARTY, 1);
    Skill* pot = CastWorld::give(monk, 3, "pot_of_piety");
    // The ally starts with some heat so that the cooling has something to take away and shows in
    // the check.
    world.heat->set_heat(hero, 1.0);
    info(monk)->emit_casting_entered();
    pot->casting_target = eng::WeakRef<UnitRoot>(hero);
    monk->get_skill_deck()->cast_skill(pot);
    monk->get_skeleton()->skill_event.emit("hit");
    EXPECT_EQ(info(hero)->get_stat_value(UnitStat::STRENGTH), 0) << "the stacks wait for the cast to end";
    // Heat changes at the hit, while the stacks from the same event still wait. Its own 10.875
    // points and the 0.875 left by Heart make 11.75, which lower the heat by 0.235 to 0.765.
    EXPECT_NEAR(world.heat->get_heat(hero), 1.0 - 11.75 * 0.02, 1e-9) << "the blessing cools the ally";
    info(monk)->emit_casting_exited();
    EXPECT_EQ(info(hero)->get_stat_value(UnitStat::STRENGTH), 0);
    // Neither the hit nor the end of the cast gave the stacks; the caster's own ticking does. The
    // signal is sent on the monk, not on the hero who receives them.
    info(monk)->emit_ticking_entered();
    EXPECT_EQ(info(hero)->get_stat_value(UnitStat::STRENGTH), 2);
    info(monk)->emit_ticking_entered();
    EXPECT_EQ(info(hero)->get_stat_value(UnitStat::STRENGTH), 2) << "they land once";
}

TEST_F(SkillCastTest, AHitFullyResistedStaggersNoOneAndPlaysNoHitButStillHandsOnItsLeftover) {
    // Pierce: 8 points buy 6 damage and leave 0.5 points; resist 10 stops the damage.
    foe->unit_data->resist = 10;
    // The price is settled before resist is counted: 6 damage cost 7.5 of the 8 points although
    // none of it gets through, so 0.5 is banked as after a normal hit.
    Skill* pierce = CastWorld::give(hero, SkillGlob::BaseSkillIndex, "pierce");
    world.cast(hero, pierce, foe);
    EXPECT_EQ(info(foe)->current_health, 100);
    // Even the 0.15 that a damaging hit brings with it is missing, because it depends on damage
    // actually dealt.
    EXPECT_DOUBLE_EQ(info(foe)->current_stagger, 0.0);
    EXPECT_EQ(CastWorld::hits_played(foe), 0);
    EXPECT_TRUE(CastWorld::log_of(Category::STAGGER_DEALT).empty());
    EXPECT_NEAR(info(hero)->banked_pp, 0.5, 1e-9);
}

TEST_F(SkillCastTest, AHeroWithoutAPlayerTargetGetsNoneAndOthersTakeTheTargetingServicesPick) {
    Skill* pierce = CastWorld::give(foe, SkillGlob::BaseSkillIndex, "pierce");
    EXPECT_EQ(pierce->find_casting_target(), hero);
    // The type is changed on a unit already in the field, which turns its target choice over to
    // the player's targeting. The foe is still there to be picked, so the null below comes from
    // the unit type and not from a lack of enemies.
    hero->unit_data->unit_type = UnitType::HERO;
    Skill* own = CastWorld::give(hero, SkillGlob::BaseSkillIndex, "pierce");
    EXPECT_EQ(own->find_casting_target(), nullptr) << "no player targeting runs in this battle";
    world.battle->is_active = false;
    EXPECT_EQ(pierce->find_casting_target(), nullptr) << "without a battle nothing is offered";
}

TEST_F(SkillCastTest, ADamagingHitPushesItsTargetAwayFromTheCasterByTheCastersScalar) {
    struct Case {
        double scalar;
        int resist;
        double expected_push;
    };
    // Pierce deals 6 damage; resist 10 stops it and with it the push.
    const Case cases[] = {{1.0, 0, 210.0}, {2.0, 0, 420.0}, {1.0, 10, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scalar);
        UnitRoot* caster = world.spawn("Pusher", UnitTeam::PARTY);
        UnitRoot* target = world.spawn("Pushed", UnitTeam::FOE);
        // The two stand 100 apart along y with equal x, so a push directly away from the caster
        // has no x part and a positive y part.
        caster->get_unit_body()->set_global_position({0.0, 0.0});
        target->get_unit_body()->set_global_position({0.0, 100.0});
        caster->get_unit_body()->knockback_scalar = c.scalar;
        target->unit_data->resist = c.resist;
        Skill* pierce = CastWorld::give(caster, SkillGlob::BaseSkillIndex, "pierce");
        info(caster)->emit_casting_entered();
        pierce->casting_target = eng::WeakRef<UnitRoot>(target);
        caster->get_skill_deck()->cast_skill(pierce);
        caster->get_skeleton()->skill_event.emit("hit");
        // Read straight after the hit, with no world step between, so the velocity is still the
        // one the hit gave. Doubling the caster's scalar doubles it from 210 to 420.
        const eng::Vector2 push = target->get_unit_body()->get_velocity();
        EXPECT_NEAR(push.x, 0.0, 1e-9);
        EXPECT_NEAR(push.y, c.expected_push, 1e-9) << "straight away from the caster";
    }
}

}  // namespace
}  // namespace quib
