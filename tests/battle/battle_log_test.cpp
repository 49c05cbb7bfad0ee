/*
 * Builds battle log entries through the BattleLogInfo factories and compares their text and their
 * structured fields with literal expectations. The fixture supplies a hero, a foe and a
 * LoggedSkill owned by the hero, so an entry made from that skill gets its source from the skill's
 * owner. Some tests read an entry at once. Others free both units before the first read, which
 * shows that the text does not need living units. The remaining tests check the unit links, the
 * effect type numbers and the queries on an entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/battle/battle_log_info.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/unit/damage_packet.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

using Category = BattleLogInfo::Category;

class BattleLogTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the world has to stay first: both units are
    // spawned from it, and the skill below takes the finished hero pointer.
    test::BattleWorld world;
    UnitRoot* hero = world.spawn("Bandito", UnitTeam::PARTY, {}, UnitType::HERO);
    UnitRoot* foe = world.spawn("Spikeclops", UnitTeam::FOE);
    // The display name appears in the log text, while the library name ends up in an entry's
    // skill_name. The last argument is the owner, from which entries take their source.
    LoggedSkill fire_bolt{nullptr, "Fire Bolt", "fire_bolt", hero};
};

TEST_F(BattleLogTest, FactoriesWriteTheLineAndTheFieldsOfTheirEvent) {
    struct Case {
        const char* name;
        // Each entry is built only when the loop calls this, so a failure during building is also
        // reported under the name of its case.
        std::function<BattleLogInfo::Ptr()> make;
        Category category;
        std::string text;
        std::string source_name;
        double value;
    };
    // The source name is empty where the factory gets neither a skill nor a source unit;
    // initiative names the rolling unit itself. Losses and decreases keep a positive value, so
    // losing 3 AGI still stores 3.0 and only the wording tells the direction. For initiative the
    // value is the roll: 17 is stored, while 3.375 is shown as +3.38 and 0.75 as 75.0%. The
    // escaped bytes are the UTF-8 form of the right arrow, and the space after them ends the last
    // hex escape.
    const Case cases[] = {
        {"skill cast", [&] { return BattleLogInfo::skill_cast(fire_bolt, hero, "Bandito"); },
         Category::SKILL_CAST, "[color='red']Fire Bolt[/color] cast by Bandito", "Bandito", 0.0},
        {"stagger dealt", [&] { return BattleLogInfo::stagger_dealt(foe, 1.5, fire_bolt); },
         Category::STAGGER_DEALT, "Spikeclops staggered for 1.5 from Fire Bolt", "Bandito", 1.5},
        {"stagger recover", [&] { return BattleLogInfo::stagger_recover(foe); }, Category::STAGGER_RECOVER,
         "Spikeclops recovered from Stagger", "", 0.0},
        {"buff applied", [&] { return BattleLogInfo::buff_applied(hero, BuffType::TOUGH, 2.0, fire_bolt); },
         Category::BUFF_APPLIED, "Bandito buffed with TOUGH for 2.0s from Fire Bolt", "Bandito", 2.0},
        {"debuff applied",
         [&] { return BattleLogInfo::debuff_applied(foe, DebuffType::OPEN, 0.15, fire_bolt); },
         Category::DEBUFF_APPLIED, "Spikeclops debuffed with OPEN for 0.15s from Fire Bolt", "Bandito", 0.15},
        {"stat gained",
         [&] { return BattleLogInfo::buff_stat(hero, BuffType::QUICK, UnitStat::AGILITY, 3, "AGI", true); },
         Category::EFFECT_STAT, "Bandito gained 3 AGI", "", 3.0},
        {"stat lost",
         [&] { return BattleLogInfo::buff_stat(hero, BuffType::QUICK, UnitStat::AGILITY, 3, "AGI", false); },
         Category::EFFECT_STAT, "Bandito lost 3 AGI", "", 3.0},
        {"heat up", [&] { return BattleLogInfo::heat(foe, 0.2, true, fire_bolt); }, Category::HEAT,
         "Spikeclops heat increased by 0.2 from Fire Bolt", "Bandito", 0.2},
        {"heat down", [&] { return BattleLogInfo::heat(foe, 0.2, false, fire_bolt); }, Category::HEAT,
         "Spikeclops heat decreased by 0.2 from Fire Bolt", "Bandito", 0.2},
        {"first of four in initiative", [&] { return BattleLogInfo::initiative(hero, 17, 1, 3.375, 0.75); },
         Category::INITIATIVE, "Bandito initiative roll: 17 (rank 1) \xe2\x86\x92 +3.38 speed (75.0% max)",
         "Bandito", 17.0},
        {"last of four in initiative", [&] { return BattleLogInfo::initiative(foe, 2, 4, 0.0, 0.0); },
         Category::INITIATIVE, "Spikeclops initiative roll: 2 (rank 4) \xe2\x86\x92 +0.0 speed (0.0% max)",
         "Spikeclops", 2.0},
        {"tick from a unit",
         [&] { return BattleLogInfo::debuff_tick(foe, hero, DebuffType::HAUNT, 4.0, "haunt"); },
         Category::EFFECT_TICK, "haunt", "Bandito", 4.0},
        {"tick from no unit",
         [&] { return BattleLogInfo::buff_tick(hero, nullptr, BuffType::AWARE, 1.0, "aware"); },
         Category::EFFECT_TICK, "aware", "", 1.0},
        {"stack", [&] { return BattleLogInfo::effect_stack(foe, 3, "3 stacks"); }, Category::EFFECT_STACK,
         "3 stacks", "", 3.0},
        {"overcast", [&] { return BattleLogInfo::overcast(hero, "negated"); }, Category::OVERCAST, "negated",
         "", 0.0},
        {"activate", [&] { return BattleLogInfo::debuff_activate(foe, DebuffType::SLOW, "slowed"); },
         Category::EFFECT_ACTIVATE, "slowed", "", 0.0},
        {"expire", [&] { return BattleLogInfo::buff_expire(hero, BuffType::IONIC, "ionic over"); },
         Category::EFFECT_EXPIRE, "ionic over", "", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleLogInfo::Ptr info = c.make();
        EXPECT_EQ(info->category, c.category);
        EXPECT_EQ(info->display_string(), c.text);
        EXPECT_EQ(info->source_name, c.source_name);
        EXPECT_DOUBLE_EQ(info->value, c.value);
    }
}

TEST_F(BattleLogTest, ALineFirstReadAfterItsUnitsAreGoneReadsAsWhenItWasLogged) {
    // The packet carries 12 but the factory below is given 9, and the expected line says 9: the
    // log reports the amount passed to it, not the packet's own.
    DamagePacket hit(hero, 12, DamagePacket::DamageType::DIRECT, nullptr, "Fire Bolt");
    const BattleLogInfo::Ptr entries[] = {
        BattleLogInfo::skill_cast(fire_bolt, hero, "Bandito"),
        BattleLogInfo::damage(foe, hit, 9),
        BattleLogInfo::debuff_applied(foe, DebuffType::OPEN, 0.15, fire_bolt),
        BattleLogInfo::initiative(foe, 2, 4, 0.0, 0.0),
    };
    // Both units must go before the first display_string call. An earlier read would hide a line
    // that still looks up its unit when it is read. The fixture's two pointers dangle from here on
    // and are not used again.
    hero->free();
    foe->free();
    const char* lines[] = {
        "[color='red']Fire Bolt[/color] cast by Bandito",
        "Spikeclops damaged for 9 from Fire Bolt",
        "Spikeclops debuffed with OPEN for 0.15s from Fire Bolt",
        "Spikeclops initiative roll: 2 (rank 4) \xe2\x86\x92 +0.0 speed (0.0% max)",
    };
    for (size_t i = 0; i < std::size(entries); ++i) {
        EXPECT_EQ(entries[i]->display_string(), lines[i]);
        // The second read catches text that is right when first built but changed or used up by
        // that read.
        EXPECT_EQ(entries[i]->display_string(), lines[i]) << "read again";
    }
}

TEST_F(BattleLogTest, AUnitsEffectLinesReadAfterItIsGoneAsWhenTheyWereLogged) {
    // Two stacks of Fleet land on the hero, then its Fleet ends; nobody reads the log until the hero is gone.
    UnitInfo* info = hero->get_unit_info();
    // Copied into a string of its own because the expected lines are put together after the hero
    // has been freed.
    const std::string info_name = info->get_name();
    // Adding the same buff twice raises one stack count, to 1 and then to 2, and each addition
    // logs its own "effect added" line.
    for (int i = 0; i < 2; ++i)
        info->add_effect(EffectGlob::get().create_buff_effect(foe, BuffType::FLEET, Effect::ENDLESS));
    // One removal by key ends the whole effect, so the log shows a single loss of 2 stacks and not
    // two losses of 1.
    info->remove_effect_by_key(EffectGlob::get_buff_key(BuffType::FLEET));
    // Keeping only these two categories, in log order, lets the full list be compared exactly even
    // if the battle logs entries of other kinds in between. The text is not read here, since the
    // units are still alive.
    std::vector<BattleLogInfo::Ptr> effect_lines;
    for (const BattleLogInfo::Ptr& entry : world.battle->battle_log)
        if (entry->category == Category::EFFECT_STACK || entry->category == Category::SYSTEM)
            effect_lines.push_back(entry);
    hero->free();
    foe->free();

    // The order is part of the check: on adding, the system line comes before the stack line,
    // while on ending, the stack loss comes before the "effect ended" line.
    const std::vector<std::string> expected{
        info_name + " effect added [color='blue']Fleet[/color]",
        "Bandito gained stack (1) of Fleet",
        info_name + " effect added [color='blue']Fleet[/color]",
        "Bandito gained stack (2) of Fleet",
        "Bandito lost 2 stack(s) of Fleet",
        info_name + " effect ended Fleet",
    };
    std::vector<std::string> read;
    for (const BattleLogInfo::Ptr& entry : effect_lines) read.push_back(entry->display_string());
    EXPECT_EQ(read, expected);
    for (size_t i = 0; i < effect_lines.size(); ++i)
        EXPECT_EQ(effect_lines[i]->display_string(), read[i]) << i;
    // The stack lines keep their count and the name of the unit they were about.
    ASSERT_EQ(effect_lines.size(), expected.size());
    // The size assertion above must come first, as these lines index the vector directly. Index 3
    // is the "gained stack (2)" line, hence the value 2.0 below.
    EXPECT_EQ(effect_lines[0]->category, Category::SYSTEM);
    EXPECT_EQ(effect_lines[3]->category, Category::EFFECT_STACK);
    EXPECT_DOUBLE_EQ(effect_lines[3]->value, 2.0);
    EXPECT_EQ(effect_lines[3]->target_name, "Bandito");
}

// Checks both ends of an entry made from a skill: the owner becomes the source, the unit passed in
// becomes the target, and involves_unit answers true for either.
TEST_F(BattleLogTest, SkillEntriesNameTheSkillByItsLibraryNameAndItsOwnerAsSource) {
    auto info = BattleLogInfo::debuff_applied(foe, DebuffType::WEAK, 3.0, fire_bolt);
    EXPECT_EQ(info->skill_name, "fire_bolt");
    EXPECT_EQ(info->source_unit.get(), hero);
    EXPECT_EQ(info->target_unit.get(), foe);
    EXPECT_EQ(info->target_name, "Spikeclops");
    // The query takes a plain int, so the enum value has to be cast.
    EXPECT_TRUE(info->has_debuff(static_cast<int>(DebuffType::WEAK)));
    EXPECT_TRUE(info->involves_unit(hero));
    EXPECT_TRUE(info->involves_unit(foe));

    // A skill owned by something that is no unit (a chief card) leaves the source empty.
    auto card = std::make_unique<eng::Node>("ChiefCard");
    // The owner here is a bare node and not a UnitRoot. The skill gets a raw pointer to it, and
    // the card stays alive until the test ends.
    LoggedSkill chief_skill{nullptr, "Rally", "rally", card.get()};
    auto from_card = BattleLogInfo::buff_applied(hero, BuffType::AMPED, 1.0, chief_skill);
    EXPECT_EQ(from_card->source_unit.get(), nullptr);
    EXPECT_EQ(from_card->source_name, "");
}

// Goes through three origins of damage: an effect without a source unit, a hit known only by its
// label, and a real Skill object.
TEST_F(BattleLogTest, DamageEntriesNameTheirOriginKind) {
    auto bleed = std::make_shared<DebuffEffect>(DebuffType::BLEED, nullptr, 3.0);
    // With no attacker in the packet, the entry can take its debuff type only from the effect
    // passed as origin, and its source stays empty.
    DamagePacket tick(nullptr, 4, DamagePacket::DamageType::DOT, bleed.get(), "Bleed");
    auto from_bleed = BattleLogInfo::damage(foe, tick, 4);
    EXPECT_EQ(from_bleed->display_string(), "Spikeclops damaged for 4 from Bleed");
    EXPECT_EQ(from_bleed->debuff_type, static_cast<int>(DebuffType::BLEED));
    // Buff and debuff types are separate fields, and -1 means none. Zero would not do, because 0
    // is itself a buff index.
    EXPECT_EQ(from_bleed->buff_type, -1);
    EXPECT_EQ(from_bleed->skill.get(), nullptr);
    EXPECT_EQ(from_bleed->source_name, "");
    EXPECT_EQ(from_bleed->source_unit.get(), nullptr);

    DamagePacket hit(hero, 12, DamagePacket::DamageType::DIRECT, nullptr, "Fire Bolt");
    auto from_hero = BattleLogInfo::damage(foe, hit, 9);
    EXPECT_EQ(from_hero->display_string(), "Spikeclops damaged for 9 from Fire Bolt");
    EXPECT_EQ(from_hero->source_unit.get(), hero);
    EXPECT_EQ(from_hero->source_name, "Bandito");
    EXPECT_DOUBLE_EQ(from_hero->value, 9.0);

    // A hit from a skill names it by its library name, as its stagger and cast entries do.
    std::unique_ptr<Skill> stab = SkillGlob::get().get_skill(SkillGlob::BaseSkillIndex, "stab", hero);
    // Stops the test here if the library has no such skill, since the pointer is dereferenced on
    // the next line.
    ASSERT_NE(stab, nullptr);
    // The packet is labelled with the display name, yet the entry must report "stab", so
    // skill_name has to come from the origin object and not from the label.
    DamagePacket stabbed(hero, 5, DamagePacket::DamageType::DIRECT, stab.get(), stab->display_name);
    auto from_stab = BattleLogInfo::damage(foe, stabbed, 5);
    EXPECT_EQ(from_stab->skill.get(), stab.get());
    EXPECT_EQ(from_stab->skill_name, "stab");
    // Both factories must give the same name, or damage and stagger from one skill could not be
    // matched by skill_name.
    EXPECT_EQ(from_stab->skill_name, BattleLogInfo::stagger_dealt(foe, 1.0, stab->logged())->skill_name);
}

TEST_F(BattleLogTest, SystemEntriesTargetOnlyAGivenUnitAndBuffQueriesFailWithoutABuff) {
    auto bare = BattleLogInfo::system("round over");
    EXPECT_EQ(bare->target_unit.get(), nullptr);
    EXPECT_EQ(bare->target_name, "");
    // Starts at 0 on purpose: an entry whose buff type defaulted to 0 would wrongly claim to have
    // the first buff.
    for (int buff = 0; buff < EffectGlob::BUFF_COUNT; ++buff) EXPECT_FALSE(bare->has_buff(buff));
    // The entry has no target, so a bare pointer comparison would find null equal to null. Asking
    // about no unit has to answer false.
    EXPECT_FALSE(bare->involves_unit(nullptr));

    // The target comes from the second argument; the entry above, made from text alone, has none.
    auto about_foe = BattleLogInfo::system("Spikeclops died", foe);
    EXPECT_EQ(about_foe->target_unit.get(), foe);
    EXPECT_EQ(about_foe->target_name, "Spikeclops");
    EXPECT_TRUE(about_foe->has_category(Category::SYSTEM));
}

}  // namespace
}  // namespace quib
