// Every buff and debuff kind as the game has always known it: the number save files store, the name skill
// libraries write, how a skill buys it and what one unit costs. The kind table must keep all of these.
#include <gtest/gtest.h>

#include <string>

#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/skill/skill_effect_sub_events.h"
#include "main/skill/sub_event_defs.h"

namespace quib {
namespace {

// Compares a hand-written table of twenty effect kinds with the running effect code, row by row in
// one looping test. A row is first checked through the key, icon and wiki helpers, then through
// the effect object built for it, and last through the buff or the debuff side of the enum names,
// stack rules and price lists. The expected values are spelled out here and not read from the
// game's own tables, so a slip there can't move the expectation along with it.
enum class Bought { STACKS, SECONDS, TICKS };

struct KindCase {
    EffectType type;
    // Restarts at 0 for each type, so a number names a kind only together with its type: 4 is
    // FLEET among the buffs and SLOW among the debuffs.
    int number;
    const char* name;
    const char* icon;
    // What one unit costs; the next field is how much that unit gives. QUICK pays 6.5 for 3.0
    // seconds, TOUGH pays 5.0 for one stack.
    double reduction_amount;
    double duration_per_reduction;
    Bought bought;
    bool deferred;
};

constexpr KindCase Kinds[] = {
    {EffectType::BUFF, 0, "TOUGH", "tough", 5.0, 1.0, Bought::STACKS, false},
    {EffectType::BUFF, 1, "QUICK", "quick", 6.5, 3.0, Bought::SECONDS, false},
    {EffectType::BUFF, 2, "AWARE", "aware", 5.0, 1.0, Bought::STACKS, false},
    {EffectType::BUFF, 3, "HEART", "heart", 5.0, 1.0, Bought::STACKS, true},
    {EffectType::BUFF, 4, "FLEET", "fleet", 5.0, 1.0, Bought::STACKS, true},
    {EffectType::BUFF, 5, "GRIN", "grin", 5.0, 1.0, Bought::STACKS, true},
    {EffectType::BUFF, 6, "WIRED", "wired", 6.5, 3.0, Bought::SECONDS, false},
    {EffectType::BUFF, 7, "IONIC", "ionic", 6.5, 3.0, Bought::SECONDS, false},
    {EffectType::BUFF, 8, "LUCID", "lucid", 6.5, 3.0, Bought::SECONDS, false},
    {EffectType::BUFF, 9, "AMPED", "amped", 12.0, 1.0, Bought::STACKS, true},
    {EffectType::DEBUFF, 0, "TOXIN", "toxin", 9.0, 1.5, Bought::TICKS, false},
    {EffectType::DEBUFF, 1, "BLEED", "bleed", 6.0, 1.0, Bought::TICKS, false},
    {EffectType::DEBUFF, 2, "OPEN", "open", 5.0, 1.0, Bought::STACKS, false},
    {EffectType::DEBUFF, 3, "WEAK", "weak", 5.0, 1.0, Bought::STACKS, false},
    {EffectType::DEBUFF, 4, "SLOW", "slow", 6.5, 3.0, Bought::SECONDS, false},
    {EffectType::DEBUFF, 5, "WARP_MIND", "warp_mind", 10.0, 1.0, Bought::STACKS, false},
    {EffectType::DEBUFF, 6, "SAPPED", "sapped", 5.0, 1.0, Bought::STACKS, false},
    {EffectType::DEBUFF, 7, "DAZED", "dazed", 5.0, 1.0, Bought::STACKS, false},
    {EffectType::DEBUFF, 8, "HAUNT", "haunt", 1.5, 2.0, Bought::TICKS, false},
    {EffectType::DEBUFF, 9, "DULLED", "dulled", 12.0, 1.0, Bought::STACKS, false},
};

TEST(EffectKindTable, EveryKindKeepsItsNumberNameIconPriceAndStackRule) {
    EXPECT_EQ(EffectGlob::BUFF_COUNT, 10);
    EXPECT_EQ(EffectGlob::DEBUFF_COUNT, 10);
    for (const KindCase& c : Kinds) {
        SCOPED_TRACE(c.name);
        const bool buff = c.type == EffectType::BUFF;
        const std::string folder = buff ? "buff" : "debuff";
        const std::string key = EffectGlob::get_effect_key(c.type, c.number);
        // Both numbers end up in the key, each closed by a bar, so renumbering the type enum or a
        // kind changes the key as well.
        EXPECT_EQ(key, std::to_string(static_cast<int>(c.type)) + "|" + std::to_string(c.number) + "|");
        EXPECT_EQ(EffectGlob::get_icon_scene_path(key),
                  "main/effect/icon/" + folder + "/" + c.icon + "/" + c.icon);
        EXPECT_EQ(EffectGlob::get_wiki_key_from_unique_key(key), c.icon);

        auto effect = EffectGlob::get().get_effect_by_type(nullptr, c.type, c.number);
        // Stops the whole test, later rows included, because the lines below dereference the
        // effect.
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->get_unique_key(), key);
        // Kinds bought in seconds and kinds bought in ticks both count as not stacking.
        EXPECT_EQ(effect->can_stack, c.bought == Bought::STACKS);
        EXPECT_EQ(effect->stack_deferred, c.deferred);

        const EffectPrice* price = nullptr;
        if (buff) {
            const auto kind = static_cast<BuffType>(c.number);
            EXPECT_EQ(EffectGlob::buff_name(kind), c.name);
            EXPECT_EQ(enum_name(kind), c.name) << "the name skill libraries write";
            EXPECT_EQ(enum_from_name<BuffType>(c.name), kind);
            EXPECT_EQ(SkillBuffSubEvent::is_stack_buff(kind), c.bought == Bought::STACKS);
            // is_stack_buff can't tell seconds from ticks, so a buff row marked TICKS by mistake
            // would pass the line above.
            EXPECT_NE(c.bought, Bought::TICKS);
            // The price list is indexed by the kind's number, so its order has to follow the enum.
            price = &SkillBuffSubEvent::DurationDict[static_cast<size_t>(c.number)];
        } else {
            const auto kind = static_cast<DebuffType>(c.number);
            EXPECT_EQ(EffectGlob::debuff_name(kind), c.name);
            EXPECT_EQ(enum_name(kind), c.name) << "the name skill libraries write";
            EXPECT_EQ(enum_from_name<DebuffType>(c.name), kind);
            EXPECT_EQ(SkillDebuffSubEvent::is_stack_debuff(kind), c.bought == Bought::STACKS);
            EXPECT_EQ(SkillDebuffSubEvent::is_tick_debuff(kind), c.bought == Bought::TICKS);
            price = &SkillDebuffSubEvent::DurationDict[static_cast<size_t>(c.number)];
        }
        EXPECT_DOUBLE_EQ(price->reduction_amount, c.reduction_amount);
        EXPECT_DOUBLE_EQ(price->duration_per_reduction, c.duration_per_reduction);
    }
    // A number past the last kind is no kind at all.
    EXPECT_EQ(EffectGlob::get().get_effect_by_type(nullptr, EffectType::BUFF, EffectGlob::BUFF_COUNT),
              nullptr);
    EXPECT_FALSE(enum_from_name<DebuffType>("POISON").has_value());
}

}  // namespace
}  // namespace quib
