/*
 * Checks how the mouse cursor chooses its loop from the contexts stacked in CursorGlob, and how
 * clicks, buttons and links feed into it. The fixture puts one cursor in the tree; tests then push
 * and pop contexts and read the cursor's loop, its pending loop and its tracks. A push returns a
 * handle and a pop takes it, so entries can leave in any order while the top one decides the loop.
 * Leaving a loop other than idle first plays it backwards, which is why tests settle before they
 * read the new loop.
 */
#include <gtest/gtest.h>

#include "main/targeting/targeting_glob.h"
#include "main/ui/cursor/mouse_cursor.h"
#include "main/ui/cursor_glob.h"
#include "main/ui/glyph/glyph_art.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

class CursorTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        auto node = std::make_unique<MouseCursor>();
        // Turned off before the node enters the tree, so the real pointer has no part in the
        // results.
        node->follow_pointer = false;
        cursor = add(std::move(node));
    }
    // Lets a reverse run out.
    void settle() { frames(1.5); }
    const std::string& loop() const { return cursor->current_loop(); }
    CursorGlob& glob = CursorGlob::get();
    // Borrowed: add hands the node itself over to the fixture.
    MouseCursor* cursor = nullptr;
};

TEST_F(CursorTest, LeavingIdleIsAtOnceAndEveryOtherChangeReversesFirst) {
    EXPECT_EQ(loop(), "idle");
    const int hover = glob.push_context(CursorGlob::HOVER);
    EXPECT_EQ(loop(), "hover");
    EXPECT_FALSE(cursor->is_reversing());
    glob.pop_context(hover);
    EXPECT_TRUE(cursor->is_reversing());
    // The main track still holds hover, now running backwards. Idle takes over as a looping entry
    // once that run is out, as the checks after settle show.
    EXPECT_EQ(cursor->get_current(MouseCursor::MAIN)->animation, "hover");
    EXPECT_TRUE(cursor->get_current(MouseCursor::MAIN)->reverse);
    settle();
    EXPECT_FALSE(cursor->is_reversing());
    EXPECT_EQ(loop(), "idle");
    EXPECT_TRUE(cursor->get_current(MouseCursor::MAIN)->loop);
}

TEST_F(CursorTest, ADialogueOverAHoveredButtonShowsBusyUntilItEnds) {
    const int hover = glob.push_context(CursorGlob::HOVER);
    const int busy = glob.push_context(CursorGlob::BUSY);
    EXPECT_TRUE(cursor->is_reversing());
    EXPECT_EQ(cursor->pending_loop(), "busy");
    settle();
    EXPECT_EQ(loop(), "busy");
    // Hover lies below busy here, so removing it leaves the top as it was and must not start a
    // reverse.
    glob.pop_context(hover);
    EXPECT_EQ(glob.top_context(), CursorGlob::BUSY);
    EXPECT_FALSE(cursor->is_reversing()) << "the same loop again changes nothing";
    // A handle nobody holds changes nothing.
    glob.pop_context(999);
    EXPECT_EQ(glob.stack_size(), 1u);
    EXPECT_EQ(loop(), "busy");
    glob.pop_context(busy);
    settle();
    EXPECT_EQ(loop(), "idle");
}

TEST_F(CursorTest, PoppingAnEntryBelowTheTopLeavesTheLoopAndTargetingFollowsItsSignals) {
    TargetingGlob::get().targeting_started.emit();
    EXPECT_EQ(loop(), "targeting");
    const int hover = glob.push_context(CursorGlob::HOVER);
    settle();
    EXPECT_EQ(loop(), "hover");
    TargetingGlob::get().targeting_ended.emit();
    EXPECT_FALSE(cursor->is_reversing());
    EXPECT_EQ(loop(), "hover");
    // With targeting already gone from beneath, this empties the stack. Ending on idle proves it:
    // a targeting entry left behind would have brought its loop back.
    glob.pop_context(hover);
    settle();
    EXPECT_EQ(loop(), "idle");
}

TEST_F(CursorTest, AClickFlashesOnItsOwnTrackWithoutDisturbingAReverse) {
    glob.push_context(CursorGlob::DRAGGING);
    // The first push leaves idle at once, so this second one is what starts a reverse for the
    // click to land in.
    glob.push_context(CursorGlob::HOVER);
    ASSERT_TRUE(cursor->is_reversing());
    glob.flash_click();
    ASSERT_NE(cursor->get_current(MouseCursor::FLASH), nullptr);
    EXPECT_EQ(cursor->get_current(MouseCursor::FLASH)->animation, MouseCursor::CLICK_ANIM);
    EXPECT_TRUE(cursor->is_reversing());
    // Long enough for the flash to end, with settle still to come for the reverse on the main
    // track.
    frames(0.4);
    EXPECT_EQ(cursor->get_current(MouseCursor::FLASH), nullptr) << "the flash mixes out to nothing";
    settle();
    EXPECT_EQ(loop(), "hover");
}

TEST_F(CursorTest, WithoutItsFiguresTheCursorIgnoresChangesThenStartsIdle) {
    auto node = std::make_unique<MouseCursor>();
    node->load_data_on_ready = false;
    node->follow_pointer = false;
    // A second cursor beside the fixture's one. It has no figure data yet, so the push and the
    // click below must leave it with no loop and no flash.
    MouseCursor* late = add(std::move(node));
    glob.push_context(CursorGlob::HOVER);
    glob.flash_click();
    EXPECT_EQ(late->current_loop(), "");
    EXPECT_EQ(late->get_current(MouseCursor::FLASH), nullptr);
    // Hover is still on the stack at this point, yet the cursor starts on idle.
    late->set_sprite_data(glyph_art::make_cursor_data());
    EXPECT_EQ(late->current_loop(), "idle") << "it does not catch up with the stack";
}

TEST_F(CursorTest, HoveringAButtonOrALinkHoldsOneHoverEntry) {
    auto* button = add(std::make_unique<NinePatchButton>());
    glob.attach_hover_to(*button);
    button->mouse_entered.emit();
    EXPECT_EQ(glob.top_context(), CursorGlob::HOVER);
    button->mouse_exited.emit();
    EXPECT_EQ(glob.stack_size(), 0u);

    auto* label = add(std::make_unique<QuibTextLabel>("[url=wiki]Heat[/url]"));
    glob.attach_meta_hover_to(*label);
    label->meta_hover_started.emit("wiki");
    // A repeated start with no end between must not add a second entry; otherwise the single end
    // below would leave one behind.
    label->meta_hover_started.emit("wiki");
    EXPECT_EQ(glob.stack_size(), 1u);
    label->meta_hover_ended.emit("wiki");
    EXPECT_EQ(glob.stack_size(), 0u);
    // A hovered button that goes takes its entry with it.
    button->mouse_entered.emit();
    // No mouse_exited is emitted this time, so the entry has to go with the button itself, once
    // the frame has carried out the removal.
    button->queue_free();
    frame();
    EXPECT_EQ(glob.stack_size(), 0u);
}

}  // namespace
}  // namespace quib::kit_test
