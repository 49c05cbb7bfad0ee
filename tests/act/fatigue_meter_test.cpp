/*
 * Drives a fatigue readout from an act tracker inside a service world: the tests change the
 * tracker's fatigue, advance time by hand, and read the label, bar, tint and scale. Text and bar
 * value are compared straight after a change, while the motion needs stepped time to show. A
 * tracker is started before the meter is added, so the first reading already comes from it.
 */
#include "main/ui/fatigue_meter.h"

#include <gtest/gtest.h>

#include "main/act/act_tracker.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib {
namespace {

using test_clock::Frame;

class FatigueMeterTest : public ::testing::Test {
protected:
    // The world's node takes ownership, so the returned pointer is good while the meter stays in
    // the tree. One frame passes before a test looks at it.
    FatigueMeter* add_meter() {
        auto* m = static_cast<FatigueMeter*>(world.main->add_child(std::make_unique<FatigueMeter>()));
        world.step(Frame);
        return m;
    }
    test::ServiceWorld world;
};

TEST_F(FatigueMeterTest, WithoutATrackerTheMeterReadsZeroOfTheCap) {
    FatigueMeter* m = add_meter();
    EXPECT_EQ(m->label()->get_text(), "FATIGUE: 0/10");
    EXPECT_EQ(m->bar()->get_max(), 10);
    EXPECT_EQ(m->bar()->get_value(), 0);
}

TEST_F(FatigueMeterTest, ARiseShakesAndFlashesWarmAFallHopsAndFlashesCool) {
    ActTracker* tracker = world.start_act();
    tracker->fatigue = 3;
    FatigueMeter* m = add_meter();
    ASSERT_EQ(m->label()->get_text(), "FATIGUE: 3/10");

    tracker->add_fatigue(1);
    EXPECT_EQ(m->label()->get_text(), "FATIGUE: 4/10");
    EXPECT_EQ(m->bar()->get_value(), 4);
    world.step(0.03);
    EXPECT_LT(m->bar()->get_position().x, 0.0) << "shaken sideways";
    EXPECT_GT(m->get_modulate().r, 1.0) << "a warm flash";
    EXPECT_GT(m->bar()->get_scale().y, 1.0) << "stretched";
    // Forty frames outlast the animation; position and tint must then be exactly at rest, with no
    // leftover offset.
    world.step(Frame, 40);
    EXPECT_FALSE(m->is_animating());
    EXPECT_EQ(m->bar()->get_position(), eng::Vector2(0, 0));
    EXPECT_EQ(m->get_modulate(), eng::Color(1, 1, 1, 1));

    tracker->add_fatigue(-4);
    EXPECT_EQ(m->label()->get_text(), "FATIGUE: 0/10");
    world.step(0.1);
    EXPECT_LT(m->bar()->get_position().y, 0.0) << "a hop";
    EXPECT_GT(m->get_modulate().g, 1.0) << "a cool flash";
    EXPECT_LT(m->bar()->get_scale().y, 1.0) << "squashed";
}

TEST_F(FatigueMeterTest, AnAnnouncedValueTheMeterAlreadyShowsPlaysNothing) {
    ActTracker* tracker = world.start_act();
    tracker->fatigue = 5;
    FatigueMeter* m = add_meter();
    // Emitted by hand with the value already on show, 5 of 10, so there is no difference to
    // animate.
    ActGlob::get().fatigue_changed.emit(5, 10);
    EXPECT_FALSE(m->is_animating());
    EXPECT_EQ(m->label()->get_text(), "FATIGUE: 5/10");
}

TEST_F(FatigueMeterTest, AChangeDuringAnAnimationStartsFromRest) {
    ActTracker* tracker = world.start_act();
    FatigueMeter* m = add_meter();
    tracker->add_fatigue(2);
    world.step(0.06);
    // Fatigue goes from 0 to 2 to 1. No time is stepped afterwards, so the change itself has to
    // restore the rest pose.
    tracker->add_fatigue(-1);
    EXPECT_EQ(m->bar()->get_position(), eng::Vector2(0, 0)) << "the shake was cut short";
    EXPECT_EQ(m->bar()->get_scale(), eng::Vector2(1, 1));
    EXPECT_EQ(m->previous_fatigue(), 1);
}

}  // namespace
}  // namespace quib
