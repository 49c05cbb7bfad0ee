#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/figure_data.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng::test {
namespace {

const char* const UnitFigures[] = {
    "data/figures/hero/bandits/bandito.figure.json", "data/figures/hero/brutes/brutus.figure.json",
    "data/figures/hero/jesters/jestavo.figure.json", "data/figures/hero/monks/wanderer.figure.json",
    "data/figures/hero/rangers/skriff.figure.json",  "data/figures/hero/reapers/darian.figure.json",
    "data/figures/props/target_dummy.figure.json",   "data/figures/npc/prisoner.figure.json",
    "data/figures/foe/bandit_thug.figure.json"};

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
    for (const char* dir : {"down/", "up/", "left/", "right/"})
        for (const char* name : {"idle", "move", "get_hit", "attack", "attack1", "attack2", "attack3"})
            required.push_back(std::string(dir) + name);
    for (const char* path : UnitFigures) {
        LogCapture log;
        FigureDataRef figure = FigureData::load(path);
        ASSERT_NE(figure, nullptr) << path;
        EXPECT_EQ(log.count(LogLevel::WARNING) + log.count(LogLevel::ERROR), 0u) << path;
        const SkeletonData& data = *figure->get_skeleton_data();
        for (const std::string& name : required) {
            const Animation* a = data.find_animation(name);
            ASSERT_NE(a, nullptr) << path << " lacks " << name;
            EXPECT_GT(a->duration, 0.0) << path << " " << name;
        }
        // A cast animation keys one hit per hit of the skill.
        for (const char* dir : {"down/", "left/"}) {
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(hits_of(*data.find_animation(dir + std::string("attack") + std::to_string(n))), n)
                    << path;
            EXPECT_EQ(hits_of(*data.find_animation(dir + std::string("attack"))), 1) << path;
            EXPECT_EQ(hits_of(*data.find_animation(dir + std::string("idle"))), 0) << path;
        }
    }
}

TEST(UnitFigures, APrisonerCanWearTheBanditSkinOverItsOwn) {
    FigureDataRef figure = FigureData::load("data/figures/npc/prisoner.figure.json");
    ASSERT_NE(figure, nullptr);
    const SkeletonData& data = *figure->get_skeleton_data();
    SkinRef bandit = data.find_skin("bandit");
    ASSERT_NE(bandit, nullptr);
    auto worn = std::make_shared<Skin>("prisoner_bandit");
    worn->add_skin(*data.get_default_skin());
    worn->add_skin(*bandit);
    Skeleton skeleton(figure->get_skeleton_data());
    AttachmentRef own_torso = skeleton.find_slot("torso")->attachment;
    skeleton.set_skin(worn);
    EXPECT_NE(skeleton.find_slot("torso")->attachment, own_torso);
    EXPECT_NE(skeleton.find_slot("headwear")->attachment, nullptr) << "the hood";
    EXPECT_EQ(skeleton.find_slot("thigh_l")->attachment,
              skeleton.get_attachment(data.find_slot("thigh_l"), "thigh"))
        << "what the bandit skin lacks stays the prisoner's own";
}

TEST(UnitFigures, ACastOnTheSkillTrackReportsEachHitAndOneCompletion) {
    for (const char* path : UnitFigures) {
        SkeletalSprite sprite;
        sprite.set_figure_path(path);
        ASSERT_NE(sprite.get_animation_state(), nullptr) << path;
        int hits = 0, completions = 0;
        sprite.animation_event.connect([&](const TrackEntryRef&, int track, const AnimationEvent& e) {
            hits += track == 10 && e.name == "hit";
        });
        sprite.animation_completed.connect([&](const TrackEntryRef& e, int track) {
            completions += track == 10 && !e->is_empty_animation();
        });
        AnimationState& state = *sprite.get_animation_state();
        state.set_animation(3, "left/idle", true);
        state.set_animation(10, "left/attack3", false);
        state.add_empty_animation(10, 0.01, 0.0);
        for (int i = 0; i < 180; ++i) sprite.advance(1.0 / 60);
        EXPECT_EQ(hits, 3) << path;
        EXPECT_EQ(completions, 1) << path;
        EXPECT_TRUE(state.get_current(10)->is_empty_animation()) << path;
    }
}

}  // namespace
}  // namespace eng::test
