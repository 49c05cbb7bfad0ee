/*
 * Loads the game's real figure files and checks that they carry what units ask of them: the
 * animations by name, the right number of hit events, and skins that can be worn as separate
 * parts. The first and last tests go through the whole path list; the prisoner test studies one
 * figure more closely. Sprites here live outside any scene tree, so the tests move them on by
 * calling advance() themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/figure_data.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/anim/skin.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng::test {
namespace {

// Each path listed here is put through both the load test and the cast test, so a new figure must
// meet the demands of both.
const char* const UnitFigures[] = {
    "data/figures/hero/bandits/bandito.figure.json", "data/figures/hero/brutes/brutus.figure.json",
    "data/figures/hero/jesters/jestavo.figure.json", "data/figures/hero/monks/wanderer.figure.json",
    "data/figures/hero/rangers/skriff.figure.json",  "data/figures/hero/reapers/darian.figure.json",
    "data/figures/foe/target_dummy.figure.json",     "data/figures/npc/prisoner.figure.json"};

// Adds up the keys of all event timelines without looking at event names, so a key for some other
// event would raise the count too.
int hits_of(const Animation& a) {
    int n = 0;
    for (const Timeline& t : a.timelines)
        if (t.type == Timeline::EVENT) n += int(t.keys.size());
    return n;
}

TEST(UnitFigures, EveryCommittedFigureLoadsWithTheAnimationsUnitsPlay) {
    std::vector<std::string> required = {"die",           "idle",       "move",        "punch_left",
                                         "punch_right",   "block_left", "block_right", "get_hit_left",
                                         "get_hit_right", "down/jump"};
    // Adds 4 directions times 7 names, such as "left/attack2", to the 10 names above, 38 in all.
    for (const char* dir : {"down/", "up/", "left/", "right/"})
        for (const char* name : {"idle", "move", "get_hit", "attack", "attack1", "attack2", "attack3"})
            required.push_back(std::string(dir) + name);
    for (const char* path : UnitFigures) {
        // Created before the load and anew for each path, so a warning is counted against the file
        // that caused it.
        LogCapture log;
        FigureDataRef figure = FigureData::load(path);
        ASSERT_NE(figure, nullptr) << path;
        EXPECT_EQ(log.count(LogLevel::WARNING) + log.count(LogLevel::ERROR), 0u) << path;
        const SkeletonData& data = *figure->get_skeleton_data();
        for (const std::string& name : required) {
            // The assertion matters for the code further down, which uses the looked-up animations
            // without checking them for null.
            const Animation* a = data.find_animation(name);
            ASSERT_NE(a, nullptr) << path << " lacks " << name;
            EXPECT_GT(a->duration, 0.0) << path << " " << name;
        }
        // A cast animation keys one hit per hit of the skill.
        for (const char* dir : {"down/", "left/"}) {
            // The digit in the name is the number of hits: "down/attack2" must hold exactly 2
            // event keys. Plain "attack" holds 1 and "idle" none.
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(hits_of(*data.find_animation(dir + std::string("attack") + std::to_string(n))), n)
                    << path;
            EXPECT_EQ(hits_of(*data.find_animation(dir + std::string("attack"))), 1) << path;
            EXPECT_EQ(hits_of(*data.find_animation(dir + std::string("idle"))), 0) << path;
        }
    }
}

TEST(UnitFigures, APrisonerWearsFacePartsOverItsOwnLookInEveryView) {
    FigureDataRef figure = FigureData::load("data/figures/npc/prisoner.figure.json");
    ASSERT_NE(figure, nullptr);
    const SkeletonData& data = *figure->get_skeleton_data();
    // Each name serves twice, as the skin that brings the part and as the slot that shows it, so
    // the two must stay the same in the figure file.
    const char* const parts[] = {"eyepatch", "balding", "brows", "scar", "ears", "nose", "black_eye"};
    SkeletalSprite bare;
    bare.set_figure(figure);
    for (const char* part : parts) {
        SkinRef skin = data.find_skin(part);
        ASSERT_NE(skin, nullptr) << part;
        EXPECT_EQ(bare.get_skeleton()->find_slot(part)->attachment, nullptr) << part << " is not worn bare";
    }
    SkeletalSprite sprite;
    sprite.set_figure(figure);
    // Built at run time from two part skins. Slots that neither part fills fall back to the
    // figure's default look, which is why the torso check below still finds an attachment.
    auto worn = std::make_shared<Skin>("bandit");
    worn->add_skin(*data.find_skin("eyepatch"));
    worn->add_skin(*data.find_skin("scar"));
    sprite.set_skin(worn);
    struct View {
        // From behind, the eyepatch still shows but the scar does not, so visibility depends on
        // the view as well as on the skin.
        const char* idle;
        bool eyepatch, scar;
    } views[] = {{"down/idle", true, true}, {"left/idle", true, true}, {"up/idle", true, false}};
    for (const View& v : views) {
        // All views play on track 3, so each replaces the one before and blends over from it.
        sprite.get_animation_state()->set_animation(3, v.idle, true);
        // Past the mix from the view before.
        for (int i = 0; i < 30; ++i) sprite.advance(1.0 / 60);
        Skeleton& skeleton = *sprite.get_skeleton();
        EXPECT_EQ(skeleton.find_slot("eyepatch")->attachment != nullptr, v.eyepatch) << v.idle;
        EXPECT_EQ(skeleton.find_slot("scar")->attachment != nullptr, v.scar)
            << v.idle << ": no face from behind";
        EXPECT_EQ(skeleton.find_slot("nose")->attachment, nullptr) << v.idle << ": a part not picked";
        EXPECT_NE(skeleton.find_slot("torso")->attachment, nullptr) << v.idle << ": the rest is its own";
    }
}

TEST(UnitFigures, ACastOnTheSkillTrackReportsEachHitAndOneCompletion) {
    for (const char* path : UnitFigures) {
        SkeletalSprite sprite;
        sprite.set_figure_path(path);
        // Setting a path returns nothing to check here, so a missing animation state is the sign
        // that the figure did not load.
        ASSERT_NE(sprite.get_animation_state(), nullptr) << path;
        int hits = 0, completions = 0;
        sprite.animation_event.connect([&](const TrackEntryRef&, int track, const AnimationEvent& e) {
            // Filtered by track, so that events from the idle on track 3 are not counted as hits
            // of the skill.
            hits += track == 10 && e.name == "hit";
        });
        sprite.animation_completed.connect([&](const TrackEntryRef& e, int track) {
            // The empty animation queued behind the attack is a track entry as well and can
            // complete in its own right, so it is left out to count the attack alone.
            completions += track == 10 && !e->is_empty_animation();
        });
        AnimationState& state = *sprite.get_animation_state();
        state.set_animation(3, "left/idle", true);
        state.set_animation(10, "left/attack3", false);
        // Queued after the attack with a mix of 0.01 seconds, it takes over track 10 when the
        // attack ends.
        state.add_empty_animation(10, 0.01, 0.0);
        // 180 steps are three seconds, which must cover the longest attack3 in the list plus the
        // change to the empty animation.
        for (int i = 0; i < 180; ++i) sprite.advance(1.0 / 60);
        EXPECT_EQ(hits, 3) << path;
        EXPECT_EQ(completions, 1) << path;
        // The track is not cleared: the empty entry stays current after the attack is over.
        EXPECT_TRUE(state.get_current(10)->is_empty_animation()) << path;
    }
}

}  // namespace
}  // namespace eng::test
