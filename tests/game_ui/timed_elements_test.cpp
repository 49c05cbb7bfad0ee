/*
 * Runs self-timed interface elements frame by frame and checks what they show and when they remove
 * themselves. Elements are handed to the tree through add(), and simulated time then moves in
 * sixtieths of a second to just before and just after an expected end. Weak references tell
 * whether an element still exists, since a plain pointer would dangle once it has been freed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "main/ui/info_boxes.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/save_indicator.h"
#include "main/ui/transition.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

class TimedElementsTest : public KitTest {
protected:
    // Steps whole frames up to `seconds` after the start, counting from `elapsed`.
    void until(double seconds) {
        // The small margin absorbs rounding in the summed sixtieths; without it a sum a hair below
        // the target would run one frame too many.
        while (elapsed + 1e-9 < seconds) {
            frame();
            elapsed += 1.0 / 60;
        }
    }
    // Raised only after a frame has run, so a handler called during that frame reads a time one
    // frame (about 0.017 s) early.
    double elapsed = 0;
};

TEST_F(TimedElementsTest, ALongTransitionDarkensOnceAtItsPeakAndAShortOneNever) {
    struct Case {
        bool is_short;
        int signals;
        double gone_after;
    };
    for (const Case& c : {Case{false, 1, 1.1}, Case{true, 0, 0.8}}) {
        // The fixture lives through both cases, so the clock has to restart for the second
        // transition.
        elapsed = 0;
        auto t = std::make_unique<Transition>();
        t->is_short = c.is_short;
        int darkened = 0;
        double darkened_at = -1;
        t->transition_darkening_complete.connect([&] {
            ++darkened;
            darkened_at = elapsed;
        });
        eng::WeakRef<Transition> ref(add(std::move(t)));
        if (c.is_short) {
            EXPECT_EQ(ref->rect()->get_modulate().a, 1.0) << "covered from the first frame";
        }
        // Brackets the removal: the long transition must still exist at 1.05 s and be gone by 1.15
        // s.
        until(c.gone_after - 0.05);
        EXPECT_TRUE(ref.is_valid()) << c.is_short;
        until(c.gone_after + 0.05);
        EXPECT_FALSE(ref.is_valid()) << c.is_short;
        EXPECT_EQ(darkened, c.signals);
        if (c.signals) {
            EXPECT_NEAR(darkened_at, Transition::TweenTime, 0.04);
        }
    }
}

TEST_F(TimedElementsTest, ATextBoxEndsWhereItBeganTransparentThenIsGone) {
    auto box = std::make_unique<TextInfoBox>();
    box->set_text_to_use("Hello");
    TextInfoBox* b = add(std::move(box));
    eng::WeakRef<TextInfoBox> ref(b);
    const double start_x = b->panel()->get_position().x;
    double last_x = 0;
    // Starts opaque so that the final check for 0 fails if the exit handler never runs.
    double last_alpha = 1;
    // The last state is read while the box is leaving, because b must not be used once the box is
    // freed.
    b->tree_exiting.connect([&] {
        last_x = b->panel()->get_position().x;
        last_alpha = b->panel()->get_modulate().a;
    });
    until(6.5);
    ASSERT_TRUE(ref.is_valid());
    until(6.7);
    EXPECT_FALSE(ref.is_valid());
    EXPECT_DOUBLE_EQ(last_x, start_x) << "600 pixels left of its resting place";
    EXPECT_DOUBLE_EQ(last_alpha, 0.0);
}

TEST_F(TimedElementsTest, ATopBoxShowsOnlyItsPresetsBranch) {
    struct Case {
        TopInfoBox::Preset preset;
        const char* shown;
    };
    for (const Case& c : {Case{TopInfoBox::NONE, ""}, Case{TopInfoBox::MOVE, "MoveBranch"},
                          Case{TopInfoBox::INTERACT, "InteractBranch"}}) {
        auto box = std::make_unique<TopInfoBox>();
        box->selected_preset = c.preset;
        TopInfoBox* b = add(std::move(box));
        for (eng::Node* child : b->branch_holder()->get_children()) {
            EXPECT_EQ(static_cast<eng::CanvasItem*>(child)->is_visible(), child->get_name() == c.shown)
                << child->get_name();
        }
        // Removal is only queued here; the frame that follows lets it happen before the next
        // preset's box is added.
        b->queue_free();
        frame();
    }
}

TEST_F(TimedElementsTest, ASaveIndicatorFadesAwayAndAFailedOneSaysSoAndStaysLonger) {
    eng::WeakRef<SaveIndicator> plain(add(std::make_unique<SaveIndicator>()));
    SaveIndicator* failed = add(std::make_unique<SaveIndicator>());
    failed->show_failed();
    eng::WeakRef<SaveIndicator> failed_ref(failed);
    EXPECT_TRUE(failed->failed_label()->is_visible());
    EXPECT_EQ(failed->failed_label()->get_text(), "Save failed");
    until(1.7);
    EXPECT_FALSE(plain.is_valid());
    ASSERT_TRUE(failed_ref.is_valid()) << "the failure stays up to be read";
    // The failed indicator gets its hold time on top of the time by which the plain one had to be
    // gone.
    until(1.7 + SaveIndicator::FailedHoldTime);
    EXPECT_FALSE(failed_ref.is_valid());
}

}  // namespace
}  // namespace quib::kit_test
