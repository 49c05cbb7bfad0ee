/*
 * Checks the animation helpers and the nodes that start animations on a parent sprite, using one
 * small figure built from text. The direct helper tests work on the animation state of a sprite
 * already in the tree. The node tests instead assemble the sprite and its children first and add
 * them to the tree last, because entering it is what makes the nodes act. Results are read back
 * from the track entries: which animation runs, on which track, whether it loops and at what time.
 */
#include "main/helper/marrow_glob.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/figure_data.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "main/helper/marrow_sub_play.h"
#include "main/helper/marrow_sub_play_sequential.h"

namespace quib {
namespace {

// A decoration with one two-second loop on a bone, a one-second wave and a plain and a bandit look.
const char* const PropFigure = R"({
  "figure": 1, "name": "lantern",
  "bones": [{"name": "root"}, {"name": "flame", "parent": "root", "y": -30}],
  "slots": [{"name": "glow", "bone": "flame", "attachment": "glow"}],
  "skins": [
    {"name": "default", "attachments": {"glow": {"glow": {"parts": [{"points": [0,0, 4,0, 0,4], "fill": "ffcc00"}]}}}},
    {"name": "bandit", "attachments": {"glow": {"glow": {"parts": [{"points": [0,0, 6,0, 0,6], "fill": "ff0000"}]}}}}
  ],
  "animations": [
    {"name": "flicker", "duration": 2, "bones": {"flame": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 40}]}}},
    {"name": "wave", "duration": 1, "bones": {"flame": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}]}}}
  ]
})";

// Parsed on the first call and then shared by the tests, which therefore must not alter the
// figure.
eng::FigureDataRef prop_figure() {
    static const eng::FigureDataRef figure = eng::FigureData::from_text(PropFigure, "lantern.figure.json");
    return figure;
}

// The tree owns the sprites it creates, so the returned pointers are valid only while this scene
// exists.
struct PropScene {
    eng::SceneTree tree;
    eng::SkeletalSprite* add_sprite() {
        auto* sprite = tree.get_root()->create_child<eng::SkeletalSprite>();
        sprite->set_figure(prop_figure());
        return sprite;
    }
};

TEST(MarrowGlob, StartsAtRandomOrGivenPointsOfTheTimeline) {
    PropScene scene;
    eng::AnimationState& state = *scene.add_sprite()->get_animation_state();
    // The helper draws from the global generator; seeding it makes the 40 starting points, and so
    // the spread checked below, the same on each run.
    eng::global_rng().set_seed(7);
    // Both start at the opposite end of the two-second loop, so that the first entry can move
    // them.
    double lowest = 2.0, highest = 0.0;
    for (int i = 0; i < 40; ++i) {
        eng::TrackEntryRef entry = MarrowGlob::random_anim_start(state, "flicker", 2);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, state.get_current(2));
        EXPECT_TRUE(entry->get_loop());
        lowest = std::min(lowest, entry->get_track_time());
        highest = std::max(highest, entry->get_track_time());
    }
    EXPECT_GE(lowest, 0.0);
    EXPECT_LE(highest, 2.0);
    EXPECT_GT(highest - lowest, 1.0) << "copies of a prop do not move in step";

    struct Case {
        // A share of the animation's length: 0.5 of the two-second loop is 1.0 s.
        double fraction;
        double time;
    } cases[] = {{0.0, 0.0}, {0.5, 1.0}, {1.0, 2.0}};
    for (const Case& c : cases) {
        eng::TrackEntryRef entry = MarrowGlob::percent_anim_start(state, "flicker", 1, c.fraction, false);
        EXPECT_DOUBLE_EQ(entry->get_track_time(), c.time) << c.fraction;
        EXPECT_FALSE(entry->get_loop());
        // The position is set anew and not added to the start: 0.25 × 2 s gives 0.5 s in all three
        // cases.
        MarrowGlob::set_track_to_percent(entry, 0.25);
        EXPECT_DOUBLE_EQ(entry->get_track_time(), 0.5);
    }
    MarrowGlob::set_track_to_max(state, 1);
    EXPECT_DOUBLE_EQ(state.get_current(1)->get_track_time(), 2.0);

    eng::LogCapture log;
    // An unknown name gives null and must leave its track untouched, so callers have to check the
    // entry before using it.
    EXPECT_EQ(MarrowGlob::random_anim_start(state, "no_such", 3), nullptr);
    EXPECT_EQ(state.get_current(3), nullptr);
}

TEST(MarrowGlob, TellsTheEmptyAnimationApartAndLooksUpDurationsAndSkins) {
    PropScene scene;
    eng::AnimationState& state = *scene.add_sprite()->get_animation_state();
    const eng::SkeletonData& data = *prop_figure()->get_skeleton_data();
    // Runs through every animation of the figure, so one added to the text is covered without a
    // change here.
    for (const std::string& name : data.get_animation_names()) {
        eng::TrackEntryRef entry = state.set_animation(0, name, true);
        EXPECT_FALSE(MarrowGlob::is_track_empty(entry)) << name;
        EXPECT_EQ(MarrowGlob::marrow_animation_name(entry), name);
    }
    EXPECT_TRUE(MarrowGlob::is_track_empty(state.set_empty_animation(0, 0.1)));
    // A missing entry counts as empty, so a track on which nothing plays can be passed straight
    // in.
    EXPECT_TRUE(MarrowGlob::is_track_empty(nullptr));

    EXPECT_DOUBLE_EQ(MarrowGlob::anim_name_to_time(data, "flicker"), 2.0);
    EXPECT_DOUBLE_EQ(MarrowGlob::anim_name_to_time(data, "wave"), 1.0);
    eng::LogCapture log;
    EXPECT_DOUBLE_EQ(MarrowGlob::anim_name_to_time(data, "nap"), 0.0);
    // The unknown name falls back to a length of 0 and must be reported exactly once.
    EXPECT_EQ(log.count(eng::LogLevel::WARNING), 1u);

    // The result keeps the length and order of the request, with null in place of a name the
    // figure lacks. Dropping unknown names would shift "default" from index 2 to index 1.
    const auto skins = MarrowGlob::get_skins_from_array(data, {"bandit", "eyepatch", "default"});
    ASSERT_EQ(skins.size(), 3u);
    EXPECT_EQ(skins[0]->get_name(), "bandit");
    EXPECT_EQ(skins[1], nullptr);
    EXPECT_EQ(skins[2]->get_name(), "default");
}

TEST(MarrowGlob, AdvancingPhysicsStepsTheFigureInRuntimeSteps) {
    PropScene scene;
    eng::SkeletalSprite* sprite = scene.add_sprite();
    // In manual mode the sprite does not advance by itself, so the times below come from the
    // helper's steps alone.
    sprite->set_update_mode(eng::SkeletalSprite::UpdateMode::MANUAL);
    eng::TrackEntryRef entry = sprite->get_animation_state()->set_animation(0, "wave", true);
    MarrowGlob::advance_physics(sprite);
    // The default is 16 steps of 0.05 s, or 0.8 s; the 4 steps that follow add to it and bring the
    // entry to 1.0 s.
    EXPECT_NEAR(entry->get_track_time(), 16 * 0.05, 1e-9);
    MarrowGlob::advance_physics(sprite, 4);
    EXPECT_NEAR(entry->get_track_time(), 20 * 0.05, 1e-9);
    // A null sprite must be accepted and do nothing.
    MarrowGlob::advance_physics(nullptr);
}

TEST(MarrowSubPlay, StartsItsAnimationWhenReady) {
    struct Case {
        bool random;
        // A negative value means no starting point was chosen: without a random start the
        // animation then begins at 0, while 0.5 begins it at 1.0 s.
        double percentage;
        double expected_time;  // -1: anywhere in the loop
    } cases[] = {{false, -1.0, 0.0}, {false, 0.5, 1.0}, {true, -1.0, -1.0}};
    for (const Case& c : cases) {
        PropScene scene;
        // Built outside the tree so that the figure and all settings are in place before the play
        // node becomes ready and reads them.
        auto sprite = std::make_unique<eng::SkeletalSprite>();
        sprite->set_figure(prop_figure());
        auto* play = sprite->create_child<MarrowSubPlay>();
        play->animation_name = "flicker";
        play->track_id = 4;
        play->is_random_start = c.random;
        play->start_percentage = c.percentage;
        play->time_scale = 0.5;
        eng::SkeletalSprite* placed =
            static_cast<eng::SkeletalSprite*>(scene.tree.get_root()->add_child(std::move(sprite)));
        // The entry is there as soon as add_child returns. No frame has been stepped, so its time
        // is still the starting point, and the halved time scale has had no effect on it.
        eng::TrackEntryRef entry = placed->get_animation_state()->get_current(4);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->get_animation_name(), "flicker");
        EXPECT_TRUE(entry->get_loop());
        EXPECT_DOUBLE_EQ(entry->get_time_scale(), 0.5);
        if (c.expected_time >= 0.0) {
            EXPECT_DOUBLE_EQ(entry->get_track_time(), c.expected_time);
        } else {
            EXPECT_GE(entry->get_track_time(), 0.0);
            EXPECT_LE(entry->get_track_time(), 2.0);
        }
    }
}

TEST(MarrowSubPlay, WarmsUpPhysicsAndIgnoresOtherParents) {
    PropScene scene;
    auto sprite = std::make_unique<eng::SkeletalSprite>();
    sprite->set_figure(prop_figure());
    // Manual mode leaves the warm-up as the only source of movement. The track time keeps counting
    // past the one-second loop and is not wrapped, which is why it can reach 80.
    sprite->set_update_mode(eng::SkeletalSprite::UpdateMode::MANUAL);
    auto* play = sprite->create_child<MarrowSubPlay>();
    play->animation_name = "wave";
    play->is_random_start = false;
    play->do_physics = true;
    auto* placed = static_cast<eng::SkeletalSprite*>(scene.tree.get_root()->add_child(std::move(sprite)));
    // 100 warm-ups of 16 steps of 0.05 s.
    EXPECT_NEAR(placed->get_animation_state()->get_current(0)->get_track_time(), 80.0, 1e-6);

    // A parent that is not a sprite offers nothing to animate; the step passes if the node simply
    // stays idle.
    auto* plain = scene.tree.get_root()->create_child<eng::Node>();
    auto* stray = plain->create_child<MarrowSubPlay>();
    stray->animation_name = "wave";
    scene.tree.step(1.0 / 60);
}

// Only sub-plays are counted: the plain node between them takes no number, so the tracks are 2 and
// 3 without a gap.
TEST(MarrowSubPlaySequential, NumbersItsSubPlaysFromTheStartingTrack) {
    PropScene scene;
    auto sprite = std::make_unique<eng::SkeletalSprite>();
    sprite->set_figure(prop_figure());
    auto* group = sprite->create_child<MarrowSubPlaySequential>();
    group->starting_track = 2;
    auto* first = group->create_child<MarrowSubPlay>();
    first->animation_name = "flicker";
    group->create_child<eng::Node>();
    auto* second = group->create_child<MarrowSubPlay>();
    second->animation_name = "wave";
    auto* placed = static_cast<eng::SkeletalSprite*>(scene.tree.get_root()->add_child(std::move(sprite)));
    EXPECT_EQ(first->track_id, 2);
    EXPECT_EQ(second->track_id, 3);
    // The numbers are already set when add_child returns, but the animations must not have started
    // yet; a play that started earlier could use a track it was not meant for.
    EXPECT_EQ(placed->get_animation_state()->get_current(2), nullptr)
        << "the plays wait a frame for the numbers";
    scene.tree.step(1.0 / 60);
    eng::AnimationState& state = *placed->get_animation_state();
    ASSERT_NE(state.get_current(2), nullptr);
    ASSERT_NE(state.get_current(3), nullptr);
    EXPECT_EQ(state.get_current(2)->get_animation_name(), "flicker");
    EXPECT_EQ(state.get_current(3)->get_animation_name(), "wave");
    // Track 0 is where a play without a number goes, as in the warm-up test, so an entry here
    // would mean that one started before it was numbered.
    EXPECT_EQ(state.get_current(0), nullptr);
}

}  // namespace
}  // namespace quib
