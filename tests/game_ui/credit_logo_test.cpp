/*
 * Runs both credit logo styles in a bare scene tree and checks how their animation tracks take
 * turns and that their figures stay drawn and in place. A test adds a logo, steps one frame, and
 * then reads the skeleton and the animation state through the logo. Two tracks loop while
 * one-shots play on tracks 2 to 4, and last_track tells which of those was started latest. Tests
 * that cover both styles remove the first logo before adding the second.
 */
#include "main/save/slot_select/credit_logo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/track_entry.h"
#include "engine/core/scene_tree.h"
#include "main/glob.h"

namespace quib {
namespace {

// The figure runtime's names clash with the input module's, so this fixture keeps to the tree.
class CreditLogoTest : public ::testing::Test {
protected:
    // The tree takes ownership and the caller gets a borrowed pointer, which must not be used once
    // the node has been queued for removal and a frame has run.
    template <class T>
    T* add(std::unique_ptr<T> node) {
        return static_cast<T*>(tree.get_root()->add_child(std::move(node)));
    }
    void frame() { tree.step(1.0 / 60); }
    eng::SceneTree tree;
};

TEST_F(CreditLogoTest, BothLogosLoopTwoTracksAndKeepOneRandomOneShotNeverTheSameTrackTwice) {
    for (CreditLogo::Style style : {CreditLogo::PAVO, CreditLogo::MARROW}) {
        CreditLogo* logo = add(std::make_unique<CreditLogo>(style));
        frame();
        ASSERT_NE(logo->get_skeleton(), nullptr) << CreditLogo::figure_path(style);
        eng::AnimationState& state = *logo->get_animation_state();
        for (int track : {CreditLogo::SPIN, CreditLogo::MW}) {
            ASSERT_NE(state.get_current(track), nullptr) << track;
            EXPECT_TRUE(state.get_current(track)->get_loop());
        }
        std::set<int> tracks;
        int last = -1;
        int changes = 0;
        // This is 2400 frames, or 40 s. More than 20 changes means at least 21, so on average a
        // new one-shot starts within about 1.9 s.
        for (int i = 0; i < 60 * 40; ++i) {
            frame();
            if (logo->last_track() != last) {
                EXPECT_NE(logo->last_track(), last);
                last = logo->last_track();
                tracks.insert(last);
                ++changes;
            }
        }
        EXPECT_GT(changes, 20) << "one-shot after one-shot";
        // An exact match: all three one-shot tracks must have been used, and no other track may
        // have been reported.
        EXPECT_EQ(tracks, (std::set<int>{2, 3, 4}));
        logo->queue_free();
        frame();
    }
}

TEST_F(CreditLogoTest, TheRuntimesLogoFadesAFinishedTrackAndItsFadeStartsNothing) {
    CreditLogo* logo = add(std::make_unique<CreditLogo>(CreditLogo::MARROW));
    frame();
    eng::AnimationState& state = *logo->get_animation_state();
    const int first = logo->last_track();
    ASSERT_GE(first, 2) << "the runtime's logo starts its first one-shot at once";
    // Taken before the completion is emitted, because the logo then puts an empty animation on
    // this track and get_current no longer returns the shot.
    eng::TrackEntryRef shot = state.get_current(first);
    // The fade's completion alone changes nothing.
    eng::TrackEntryRef fade = state.set_empty_animation(first == 2 ? 3 : 2, 0.0);
    // The fade sits on a track other than the first: 2 gives 3, while 3 or 4 gives 2. Both
    // completions are emitted by hand with no frame between, so the logo's answer to each is seen
    // separately.
    logo->animation_completed.emit(fade, first == 2 ? 3 : 2);
    EXPECT_EQ(logo->last_track(), first);
    logo->animation_completed.emit(shot, first);
    EXPECT_NE(logo->last_track(), first);
    ASSERT_NE(state.get_current(first), nullptr);
    EXPECT_TRUE(state.get_current(first)->is_empty_animation()) << "the finished track fades out";
}

TEST_F(CreditLogoTest, TheLogosFiguresDrawTheirBodies) {
    for (CreditLogo::Style style : {CreditLogo::PAVO, CreditLogo::MARROW}) {
        CreditLogo* logo = add(std::make_unique<CreditLogo>(style));
        frame();
        const char* body = style == CreditLogo::PAVO ? "head" : "bone";
        const eng::Bone* bone = logo->get_skeleton()->find_bone(body);
        ASSERT_NE(bone, nullptr);
        // Both ends start from the real first height; starting from 0 would stretch the range, as
        // the bone sits near -32.
        double lowest = bone->get_world_position().y, highest = lowest;
        for (int i = 0; i < 60 * 8; ++i) {
            frame();
            for (const eng::Slot& slot : logo->get_skeleton()->slots())
                ASSERT_NE(slot.attachment, nullptr) << slot.data->name << " frame " << i;
            lowest = std::min(lowest, bone->get_world_position().y);
            highest = std::max(highest, bone->get_world_position().y);
            // Over 8 s the bone must keep its height between -42 and -22, its x within 10 of 0 and
            // its scale between 0.8 and 1.2. An assertion ends the test at the first bad frame
            // instead of reporting up to 480 of them.
            ASSERT_NEAR(bone->get_world_position().y, -32, 10) << body << " frame " << i;
            ASSERT_NEAR(bone->get_world_position().x, 0, 10) << body << " frame " << i;
            ASSERT_NEAR(bone->world.get_scale().x, 1, 0.2) << body << " frame " << i;
            ASSERT_NEAR(bone->world.get_scale().y, 1, 0.2) << body << " frame " << i;
        }
        // A figure standing still would pass the limits above, so the distance travelled is
        // checked as well.
        EXPECT_GT(highest - lowest, 1.5) << body << " bobs on its keyed offsets";
        logo->queue_free();
        frame();
    }
}

}  // namespace
}  // namespace quib
