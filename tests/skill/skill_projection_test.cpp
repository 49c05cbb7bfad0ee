/*
 * Builds sub-event definitions by hand and checks the card text and leftover points that
 * SkillProjection returns for them. Small builders fix the kind, target and weight, so that a case
 * mainly varies the points going in. One call turns points plus an incoming remainder into a
 * Result holding text and a new remainder, and the caller hands that remainder to the next call.
 * The tests share no state and need no scene tree.
 */
#include "main/skill/projection/skill_projection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "main/skill/sub_event_defs.h"

namespace quib {
namespace {

// total_weight is the share of the points this sub-event takes: at 0.5, 43.5 points count as
// 21.75. It defaults to the full share so that cases can state their points directly.
std::shared_ptr<SkillSubEventDef> sub_event(SubEventType kind, Hitmask hitmask, double total_weight = 1.0) {
    std::shared_ptr<SkillSubEventDef> def = make_sub_event_def(kind, 1.0);
    def->hitmask = hitmask;
    def->total_weight = total_weight;
    return def;
}

std::shared_ptr<SkillSubEventDef> buff(BuffType kind, Hitmask hitmask) {
    auto def = sub_event(SubEventType::BUFF, hitmask);
    // static_cast checks nothing at run time, so this relies on make_sub_event_def building a
    // BuffSubEventDef for BUFF. The debuff and heat builders below depend on the same pairing of
    // kind and type.
    static_cast<BuffSubEventDef&>(*def).buff_type = kind;
    return def;
}

std::shared_ptr<SkillSubEventDef> debuff(DebuffType kind, Hitmask hitmask) {
    auto def = sub_event(SubEventType::DEBUFF, hitmask);
    static_cast<DebuffSubEventDef&>(*def).debuff_type = kind;
    return def;
}

// raises only picks the sign on the card: the same 10 points read +0.20 or -0.20.
std::shared_ptr<SkillSubEventDef> heat(bool raises) {
    auto def = sub_event(SubEventType::HEAT, Hitmask::ENEMY);
    static_cast<HeatSubEventDef&>(*def).increase_heat = raises;
    return def;
}

TEST(SkillProjection, TargetWordsNameEachHitmask) {
    EXPECT_EQ(SkillProjection::hitmask_to_english(Hitmask::SELF), "self");
    EXPECT_EQ(SkillProjection::hitmask_to_english(Hitmask::FRIEND), "ally");
    EXPECT_EQ(SkillProjection::hitmask_to_english(Hitmask::OTHER_FRIEND), "ally");
    EXPECT_EQ(SkillProjection::hitmask_to_english(Hitmask::ENEMY), "foe");
    EXPECT_EQ(SkillProjection::hitmask_to_english(Hitmask::ALL_FRIENDS), "all allies");
    EXPECT_EQ(SkillProjection::hitmask_to_english(Hitmask::OTHER_FRIENDS), "all allies");
    EXPECT_EQ(SkillProjection::hitmask_to_english(Hitmask::ALL_ENEMIES), "all foes");
    // A value that matches none of the targets above gives empty text, not a default word.
    EXPECT_EQ(SkillProjection::hitmask_to_english(static_cast<Hitmask>(42)), "");
}

struct Case {
    const char* what;
    std::shared_ptr<SkillSubEventDef> def;
    double points;
    double remainder_in;
    std::string text;
    double remainder_out;
};

TEST(SkillProjection, EverySubEventKindReadsAsThePlayerSeesIt) {
    // The numbers follow from what one unit costs. Damage costs 1.25 points, so 21.75 buys 17 for
    // 21.25 and leaves 0.5. For a whole side the points are first divided by three: 7.25 each buys
    // 5 for 6.25, and the 1.0 left returns three times, as 3.0. An AMPED stack costs 12, a BLEED
    // tick 6, an OPEN or TOUGH stack 5. BLEED on all foes with 15 points has 5 each, short of a
    // tick, yet still gets one and leaves nothing.
    const Case cases[] = {
        {"a foe's damage", sub_event(SubEventType::DAMAGE, Hitmask::ENEMY), 21.75, 0.0, "17 dmg to foe", 0.5},
        {"damage to a whole side is split three ways and carried back whole",
         sub_event(SubEventType::DAMAGE, Hitmask::ALL_ENEMIES), 21.75, 0.0, "5 dmg to all foes", 3.0},
        {"the carried points join the sub-event's own", sub_event(SubEventType::DAMAGE, Hitmask::ENEMY),
         20.75, 1.0, "17 dmg to foe", 0.5},
        {"a share of the points", sub_event(SubEventType::DAMAGE, Hitmask::ENEMY, 0.5), 43.5, 0.0,
         "17 dmg to foe", 0.5},
        {"stagger", sub_event(SubEventType::STAGGER, Hitmask::ENEMY), 8.0, 0.0, "1.50 stagger to foe", 0.0},
        {"raised heat", heat(true), 10.0, 0.0, "+0.20 heat to foe", 0.0},
        {"lowered heat", heat(false), 10.0, 0.0, "-0.20 heat to foe", 0.0},
        {"a stacking buff", buff(BuffType::AMPED, Hitmask::SELF), 30.0, 0.0, "x2 to self", 6.0},
        {"a timed buff", buff(BuffType::QUICK, Hitmask::FRIEND), 14.0, 0.0, "6.0s to ally", 1.0},
        {"a tick debuff", debuff(DebuffType::BLEED, Hitmask::ENEMY), 13.0, 0.0, "2 ticks to foe", 1.0},
        {"one tick", debuff(DebuffType::BLEED, Hitmask::ENEMY), 7.0, 0.0, "1 tick to foe", 1.0},
        {"no tick on one foe", debuff(DebuffType::BLEED, Hitmask::ENEMY), 5.0, 0.0, "0 ticks to foe", 5.0},
        {"a whole side still gets one tick", debuff(DebuffType::BLEED, Hitmask::ALL_ENEMIES), 15.0, 0.0,
         "1 tick to all foes", 0.0},
        {"a stacking debuff", debuff(DebuffType::OPEN, Hitmask::ENEMY), 11.0, 0.0, "x2 to foe", 1.0},
        {"a timed debuff", debuff(DebuffType::SLOW, Hitmask::ENEMY), 13.0, 0.0, "6.0s to foe", 0.0},
        {"a stacking buff on all allies", buff(BuffType::TOUGH, Hitmask::ALL_FRIENDS), 33.0, 0.0,
         "x2 to all allies", 3.0},
    };
    for (const Case& c : cases) {
        const SkillProjection::Result result =
            SkillProjection::project_sub_event(*c.def, c.points, c.remainder_in);
        EXPECT_EQ(result.text, c.text) << c.what;
        // Remainders come out of floating-point arithmetic, hence the tolerance; the text must
        // match exactly.
        EXPECT_NEAR(result.remainder, c.remainder_out, 1e-9) << c.what;
    }
}

// Where the card reads differently from what the cast then does.
TEST(SkillProjection, DisplayRulesDifferFromTheCastWhereTheyShould) {
    // Less than one damage shows "0 dmg" and carries every point on; a firing one carries only what it got.
    SkillProjection::Result tiny =
        SkillProjection::project_sub_event(*sub_event(SubEventType::DAMAGE, Hitmask::ENEMY), 1.0, 0.0);
    // 1.0 is below the 1.25 points that one damage costs.
    EXPECT_EQ(tiny.text, "0 dmg to foe");
    EXPECT_NEAR(tiny.remainder, 1.0, 1e-9);

    // Stagger and heat carry nothing on, even when they convert nothing.
    EXPECT_EQ(
        SkillProjection::project_sub_event(*sub_event(SubEventType::STAGGER, Hitmask::ENEMY, 0.0), 10.0, 2.0)
            .remainder,
        0.0);
    EXPECT_EQ(SkillProjection::project_sub_event(*heat(true), 0.0, 0.0).remainder, 0.0);

    // A camera sub-event resets the carry, so the buff after it starts from nothing.
    for (SubEventType camera :
         {SubEventType::CAMERA_SHAKE, SubEventType::CAMERA_ZOOM_PUNCH, SubEventType::CAMERA_FOCUS}) {
        const SkillProjection::Result shake =
            SkillProjection::project_sub_event(*sub_event(camera, Hitmask::ENEMY, 0.0), 21.75, 3.5);
        // The 3.5 carried in is lost here, along with this sub-event's own points.
        EXPECT_EQ(shake.text, "");
        EXPECT_EQ(shake.remainder, 0.0);
    }

    // A side-wide timed buff that buys nothing shows "0.0s" and carries its points back whole.
    SkillProjection::Result thin =
        SkillProjection::project_sub_event(*buff(BuffType::QUICK, Hitmask::ALL_FRIENDS), 9.0, 0.0);
    // 9.0 over three allies is 3.0 each, too little for any time. Unlike a BLEED tick on a whole
    // side, no minimum is granted, so nothing is spent.
    EXPECT_EQ(thin.text, "0.0s to all allies");
    EXPECT_NEAR(thin.remainder, 9.0, 1e-9);
}

// Follows one remainder through three calls, each given the result of the call before, to show
// that the reset reaches past the camera itself.
TEST(SkillProjection, ACameraBetweenDamageAndBuffHandsTheBuffNothing) {
    double remainder = 0.0;
    SkillProjection::Result hit = SkillProjection::project_sub_event(
        *sub_event(SubEventType::DAMAGE, Hitmask::ENEMY, 0.5), 43.5, remainder);
    EXPECT_NEAR(hit.remainder, 0.5, 1e-9);
    SkillProjection::Result shake = SkillProjection::project_sub_event(
        *sub_event(SubEventType::CAMERA_SHAKE, Hitmask::ENEMY, 0.0), 43.5, hit.remainder);
    SkillProjection::Result amp =
        SkillProjection::project_sub_event(*buff(BuffType::AMPED, Hitmask::SELF), 23.5, shake.remainder);
    // With the half point the damage left, 24 points would have bought a second stack.
    EXPECT_EQ(amp.text, "x1 to self");
    // At 12 points a stack, 23.5 buys one and leaves 11.5.
    EXPECT_NEAR(amp.remainder, 11.5, 1e-9);
}

}  // namespace
}  // namespace quib
