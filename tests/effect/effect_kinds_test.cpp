// What each kind of effect is before it meets a unit: its key, name, wiki page and icon, how long
// it lasts and whether it stacks, and the cascade tiers a pile of stacks reaches.

#include "main/effect/effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "main/effect/effect_glob.h"
#include "main/effect/effect_icon.h"
#include "main/game_types.h"

namespace quib {
namespace {

// The cases sit on both sides of each threshold: tiers 1 to 4 begin at 4, 8, 13 and 19 stacks.
// From tier 1 up, the amount consumed is the threshold of the tier reached, so 12 stacks are tier
// 2 and consume 8. Below 4 the tier is 0 and the amount is 1, even for zero or negative counts,
// and there is no tier above 4 however high the pile.
TEST(EffectCascade, TiersAndConsumeByStackCount) {
    struct Case {
        int stacks;
        int tier;
        int consume;
    };
    for (const Case& c : {Case{-3, 0, 1}, Case{0, 0, 1}, Case{1, 0, 1}, Case{3, 0, 1}, Case{4, 1, 4},
                          Case{7, 1, 4}, Case{8, 2, 8}, Case{12, 2, 8}, Case{13, 3, 13}, Case{18, 3, 13},
                          Case{19, 4, 19}, Case{25, 4, 19}, Case{40, 4, 19}}) {
        EXPECT_EQ(EffectGlob::get_cascade_tier(c.stacks), c.tier) << c.stacks;
        EXPECT_EQ(EffectGlob::get_cascade_consume(c.stacks), c.consume) << c.stacks;
    }
    // A pile of 25 fires at tier 4 and keeps 6.
    EXPECT_EQ(25 - EffectGlob::get_cascade_consume(25), 6);
}

TEST(EffectKeys, KeysNamesWikiPagesAndIcons) {
    // Icon scenes name the game's own node types.
    register_game_types();
    struct Case {
        EffectType type;
        int subtype;
        const char* key;
        const char* name;
        const char* wiki;
        const char* icon;
    };
    // A key is the type's number and a bar, followed by the subtype and another bar for buffs and
    // debuffs. Kinds without a subtype are given -1 here, and the key leaves it out: STAGGERED is
    // "2|", not "2|-1|".
    const Case cases[] = {
        {EffectType::BUFF, 9, "0|9|", "Amped", "amped", "main/effect/icon/buff/amped/amped"},
        {EffectType::BUFF, 0, "0|0|", "Tough", "tough", "main/effect/icon/buff/tough/tough"},
        {EffectType::DEBUFF, 5, "1|5|", "Warp Mind", "warp_mind",
         "main/effect/icon/debuff/warp_mind/warp_mind"},
        {EffectType::DEBUFF, 0, "1|0|", "Toxin", "toxin", "main/effect/icon/debuff/toxin/toxin"},
        {EffectType::STAGGERED, -1, "2|", "Staggered", "staggered", "main/effect/icon/staggered/staggered"},
        {EffectType::HEAT_TARGET, -1, "3|", "Heat Target", "heat_target",
         "main/effect/icon/heat_target/heat_target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(EffectGlob::get_effect_key(c.type, c.subtype), c.key);
        // Goes the other way, from key to effect. The rebuilt effect must report the same type and
        // key, so a key can stand for its kind in both directions.
        auto effect = EffectGlob::get().get_effect_by_key(nullptr, c.key);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->effect_type, c.type);
        EXPECT_EQ(effect->get_unique_key(), c.key);
        EXPECT_EQ(effect->get_effect_name(), c.name);
        EXPECT_EQ(EffectGlob::get_wiki_key_from_unique_key(c.key), c.wiki);
        auto icon = EffectGlob::get_icon_inst_from_key(c.key);
        auto* effect_icon = dynamic_cast<EffectIcon*>(icon.get());
        ASSERT_NE(effect_icon, nullptr) << "the key's icon scene is packaged";
        EXPECT_EQ(effect_icon->scene_path, c.icon);
    }
    EXPECT_EQ(std::string(EffectGlob::StaggerKey), EffectGlob::get_effect_key(EffectType::STAGGERED));
    EXPECT_EQ(EffectGlob::get_buff_key(BuffType::AMPED), "0|9|");
    EXPECT_EQ(EffectGlob::get_debuff_key(DebuffType::WARP_MIND), "1|5|");

    // Text that is no effect key builds nothing and has no page.
    eng::LogCapture capture;
    // Each entry breaks the format in its own way: "0|" lacks the subtype, "0|9" the closing bar,
    // "0|10|" lies past the last buff, "2|1|" gives a subtype to a kind that has none, and "4|" is
    // no type. Parsing must be strict, since a near miss must not be read as a neighbouring
    // effect.
    for (const char* bad : {"", "x", "0|", "0|9", "0|10|", "1|-1|", "2|1|", "3", "4|", "01|x|"}) {
        EXPECT_EQ(EffectGlob::get().get_effect_by_key(nullptr, bad), nullptr) << bad;
        EXPECT_EQ(EffectGlob::get_wiki_key_from_unique_key(bad), "") << bad;
        EXPECT_EQ(EffectGlob::get_icon_inst_from_key(bad), nullptr) << bad;
    }
    // A missing icon scene is a packaging fault: an empty node stands in and the fault is logged.
    auto missing = EffectGlob::instance_icon_scene("main/effect/icon/buff/nothing/nothing");
    // Unlike a bad key, which gives null, a path with no scene behind it gives a usable node, so
    // callers can add the result to the tree either way.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(dynamic_cast<EffectIcon*>(missing.get()), nullptr);
    EXPECT_EQ(missing->get_child_count(), 0);
    EXPECT_TRUE(capture.contains("the icon scene 'main/effect/icon/buff/nothing/nothing' is missing"));
}

// Each effect's icon is its own skin of the shared icon figure, and loops once it is shown.
TEST(EffectIcons, EveryIconSceneWearsItsOwnLookAndLoops) {
    register_game_types();
    std::vector<std::string> paths;
    // Looping to the count brings a newly added kind under this test by itself. The cast relies on
    // the enumerators running from 0 without gaps.
    for (int b = 0; b < EffectGlob::BUFF_COUNT; ++b)
        paths.push_back(EffectGlob::get_icon_scene_path(EffectGlob::get_buff_key(static_cast<BuffType>(b))));
    for (int d = 0; d < EffectGlob::DEBUFF_COUNT; ++d)
        paths.push_back(
            EffectGlob::get_icon_scene_path(EffectGlob::get_debuff_key(static_cast<DebuffType>(d))));
    paths.push_back(EffectGlob::get_icon_scene_path(EffectGlob::get_effect_key(EffectType::STAGGERED)));
    paths.push_back(EffectGlob::get_icon_scene_path(EffectGlob::get_effect_key(EffectType::HEAT_TARGET)));
    // The damage sub-event's icon in skill descriptions.
    paths.push_back("main/effect/icon/damage/damage");
    // Opened before the first scene is built, so that warnings raised while loading count towards
    // the check for zero at the end.
    eng::LogCapture capture;
    eng::SceneTree tree;
    std::vector<std::string> skins;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // The tree's root owns the icon from here on and the pointer is borrowed. The icon is put
        // into a live tree because its motion is expected to be running by the checks below.
        auto* icon =
            dynamic_cast<EffectIcon*>(tree.get_root()->add_child(EffectGlob::instance_icon_scene(path)));
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->get_skeleton_data(), nullptr) << "the icon figure loads";
        // The last part of the path is the expected skin name: "main/effect/icon/damage/damage"
        // gives "damage".
        const std::string kind = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(icon->get_skin_name(), kind);
        eng::Skeleton& skeleton = *icon->get_skeleton();
        EXPECT_NE(skeleton.find_slot("glyph")->attachment, nullptr) << "its skin draws a glyph";
        EXPECT_NE(skeleton.find_slot("badge")->attachment, nullptr);
        eng::TrackEntryRef loop = icon->get_animation_state()->get_current(0);
        ASSERT_NE(loop, nullptr) << "the scene starts the icon's motion";
        EXPECT_TRUE(loop->get_loop());
        EXPECT_GT(loop->get_animation()->duration, 0.0);
        skins.push_back(icon->get_skin_name());
    }
    // std::unique only finds equal neighbours, so the names must be sorted first; it returns the
    // end of the range exactly when no name occurs twice.
    std::sort(skins.begin(), skins.end());
    EXPECT_EQ(std::unique(skins.begin(), skins.end()), skins.end()) << "no two icons look alike";
    EXPECT_EQ(capture.count(eng::LogLevel::WARNING) + capture.count(eng::LogLevel::ERROR), 0u);
}

TEST(EffectFactories, DurationsAndStackingFollowTheKind) {
    struct BuffCase {
        BuffType buff;
        // True when the kind keeps the duration passed to the factory; false when the factory sets
        // it to ENDLESS instead. In both tables this is the opposite of stacks: a kind either runs
        // out by time or piles up.
        bool given;
        bool stacks;
        bool deferred;
    };
    const BuffCase buffs[] = {
        {BuffType::TOUGH, false, true, false}, {BuffType::QUICK, true, false, false},
        {BuffType::AWARE, false, true, false}, {BuffType::HEART, false, true, true},
        {BuffType::FLEET, false, true, true},  {BuffType::GRIN, false, true, true},
        {BuffType::WIRED, true, false, false}, {BuffType::IONIC, true, false, false},
        {BuffType::LUCID, true, false, false}, {BuffType::AMPED, false, true, true},
    };
    for (const BuffCase& c : buffs) {
        // The same 4.0 goes to every kind, so an endless one shows that the argument was dropped:
        // TOUGH comes back ENDLESS, QUICK with 4.0.
        auto effect = EffectGlob::get().create_buff_effect(nullptr, c.buff, 4.0);
        SCOPED_TRACE(effect->get_effect_name());
        EXPECT_EQ(effect->buff_type, c.buff);
        EXPECT_EQ(effect->effect_type, EffectType::BUFF);
        EXPECT_EQ(effect->duration, c.given ? 4.0 : Effect::ENDLESS);
        EXPECT_EQ(effect->can_stack, c.stacks);
        EXPECT_EQ(effect->stack_deferred, c.deferred);
    }
    struct DebuffCase {
        DebuffType debuff;
        bool given;
        bool stacks;
    };
    const DebuffCase debuffs[] = {
        {DebuffType::TOXIN, true, false},  {DebuffType::BLEED, true, false},
        {DebuffType::OPEN, false, true},   {DebuffType::WEAK, false, true},
        {DebuffType::SLOW, true, false},   {DebuffType::WARP_MIND, false, true},
        {DebuffType::SAPPED, false, true}, {DebuffType::DAZED, false, true},
        {DebuffType::HAUNT, true, false},  {DebuffType::DULLED, false, true},
    };
    for (const DebuffCase& c : debuffs) {
        auto effect = EffectGlob::get().create_debuff_effect(nullptr, c.debuff, 4.0);
        SCOPED_TRACE(effect->get_effect_name());
        EXPECT_EQ(effect->debuff_type, c.debuff);
        EXPECT_EQ(effect->effect_type, EffectType::DEBUFF);
        EXPECT_EQ(effect->duration, c.given ? 4.0 : Effect::ENDLESS);
        EXPECT_EQ(effect->can_stack, c.stacks);
        // Deferred stacks occur only among the buffs, and there only for HEART, FLEET, GRIN and
        // AMPED.
        EXPECT_FALSE(effect->stack_deferred);
    }
    // A source is remembered by reference and by class name.
    auto node = std::make_unique<eng::Node>("Chief");
    auto sourced = EffectGlob::get().create_buff_effect(node.get(), BuffType::QUICK, 1.0);
    EXPECT_EQ(sourced->source.get(), node.get());
    // This is the name of the class and not the node's own name "Chief". Kept as text, it can
    // still be reported after the source itself has been freed.
    EXPECT_EQ(sourced->source_class_name, "Node");
}

}  // namespace
}  // namespace quib
