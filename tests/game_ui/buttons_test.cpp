/*
 * Drives the nine-patch button, the close button and the interact button in a tree supplied by the
 * kit fixture, and checks their text, focus glow, tint and press animations. A test builds its
 * node, sets what must already be in place when the node enters the tree, then passes it to add
 * and works on through the pointer it gets back. Time is advanced by frame for one step and by
 * frames for a span in seconds, so the checks fall at chosen moments of an animation. Some checks
 * come straight after a call with no frame between, which makes them tests of an immediate effect.
 */
#include <gtest/gtest.h>

#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/nine_patch_rect.h"
#include "main/ui/nine_patch/interact_button.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/widget/close_menu_button.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

// The shift makes room for a full alpha byte, so 0x336699 becomes 0x336699FF, an opaque colour.
// Pass six hex digits at most: higher bits would be shifted out.
constexpr eng::Color rgb(uint32_t hex) { return eng::Color::hex((hex << 8) | 0xFF); }
constexpr eng::Color White{1, 1, 1, 1};

// Within a frame's worth of the eased step.
bool near(eng::Color a, eng::Color b) {
    // Alpha is not compared. The 0.01 limit is about two and a half steps of an 8-bit channel:
    // 0xFD against 0xFF passes, 0xFC does not.
    return std::abs(a.r - b.r) < 0.01 && std::abs(a.g - b.g) < 0.01 && std::abs(a.b - b.b) < 0.01;
}

class NinePatchButtonTest : public KitTest {};

TEST_F(NinePatchButtonTest, TheDefaultTextLeavesTheScenesTextAndAnyOtherTextShows) {
    auto plain = std::make_unique<NinePatchButton>();
    // Set before the node joins the tree and with the button text left at its default, so the
    // check shows that the default does not overwrite it.
    plain->set_text("From the scene");
    auto* kept = add(std::move(plain));
    EXPECT_EQ(kept->get_text(), "From the scene");
    EXPECT_EQ(kept->text_label()->get_text(), "From the scene");

    auto* labelled = add(std::make_unique<NinePatchButton>());
    // Here the node is already in the tree, so the new text must reach both the button and its
    // label without waiting for a frame.
    labelled->set_button_text("Continue");
    EXPECT_EQ(labelled->get_text(), "Continue");
    EXPECT_EQ(labelled->text_label()->get_text(), "Continue");
    // Left at its default size it shows 14 pixels.
    EXPECT_EQ(labelled->get_theme_font_size("font_size"), 14);
}

TEST_F(NinePatchButtonTest, TheFocusGlowLoopsThroughTheSlotsColoursAndReturnsToWhite) {
    struct Case {
        UiColor slot;
        bool override_id;
        uint32_t first, second, third;
    };
    // The last two rows expect the same three colours by different ways: one sets
    // should_override_id on an info slot, the other uses MENU_OUTER without the override.
    const Case cases[] = {
        {UiColor::BUTTON_ACCEPT, false, 0xE0FFC8, 0xB8FF96, 0xFFFFE0},
        {UiColor::BUTTON_NEUTRAL, false, 0xC8E0FF, 0x96B8FF, 0xE0F0FF},
        {UiColor::BUTTON_INFO, true, 0xFFD147, 0xFF8C1A, 0xFFEDCC},
        {UiColor::MENU_OUTER, false, 0xFFD147, 0xFF8C1A, 0xFFEDCC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ThemeGlob::slot_name(c.slot));
        auto node = std::make_unique<NinePatchButton>();
        node->set_by_id = c.slot;
        node->should_override_id = c.override_id;
        auto* button = add(std::move(node));
        button->grab_focus();
        EXPECT_TRUE(button->is_glowing());
        // A frame to start, then each step of 0.55 s ends on its colour.
        frame();
        frames(NinePatchButton::FOCUS_STEP_TIME);
        EXPECT_TRUE(near(button->frame()->get_modulate(), rgb(c.first)));
        frames(NinePatchButton::FOCUS_STEP_TIME);
        EXPECT_TRUE(near(button->frame()->get_modulate(), rgb(c.second)));
        frames(NinePatchButton::FOCUS_STEP_TIME);
        EXPECT_TRUE(near(button->frame()->get_modulate(), rgb(c.third)));
        // The checks fall about 0.55, 1.10, 1.65 and 2.20 s after the start. The fourth expects
        // the first colour, so the loop must go from the third colour to the first and not by way
        // of white.
        frames(NinePatchButton::FOCUS_STEP_TIME);
        EXPECT_TRUE(near(button->frame()->get_modulate(), rgb(c.first))) << "the loop starts again";
        // Disabling it drops the focus; the frame is white again 0.25 s later.
        button->set_disabled(true);
        EXPECT_FALSE(button->is_glowing());
        // Two extra frames on top of the 0.25 s leave room for the return to start and to finish.
        frames(NinePatchButton::FOCUS_RETURN_TIME + 2.0 / 60);
        EXPECT_TRUE(near(button->frame()->get_modulate(), White));
        // The frame after this lets the queued removal run, so the next row starts without the old
        // button.
        button->queue_free();
        frame();
    }
}

TEST_F(NinePatchButtonTest, ADisabledButtonThatGetsTheFocusDoesNotGlow) {
    auto* button = add(std::make_unique<NinePatchButton>());
    button->set_disabled(true);
    // The focus mode is set after disabling, and the focus is then given through the gui, so that
    // a missing glow is not just a button that was never offered the focus.
    button->set_focus_mode(eng::FocusMode::ALL);
    gui().set_focus(button);
    // Longer than one 0.55 s step, so a glow started by mistake would be well away from white when
    // the exact comparison is made.
    frames(0.6);
    EXPECT_FALSE(button->is_glowing());
    EXPECT_EQ(button->frame()->get_modulate(), White);
}

TEST_F(NinePatchButtonTest, TheColourRectangleCanBeHiddenAndTintedWhileShown) {
    auto node = std::make_unique<NinePatchButton>();
    node->should_override_id = true;
    node->set_rect_visible(false);
    auto* button = add(std::move(node));
    EXPECT_FALSE(button->color_rect()->is_visible());
    button->set_rect_visible(true);
    EXPECT_TRUE(button->color_rect()->is_visible());
    button->set_color_to_use(rgb(0x336699));
    EXPECT_EQ(button->color_rect()->get_self_modulate(), rgb(0x336699));
}

TEST_F(NinePatchButtonTest, PressingTheCloseButtonTwiceCompletesOnce) {
    auto* close = add(std::make_unique<CloseMenuButton>());
    int completed = 0;
    close->pressed_complete.connect([&] { ++completed; });
    close->press();
    // This press comes before any frame has run, and the next one 0.1 s into the shrink. Neither
    // may raise the count.
    close->press();
    EXPECT_TRUE(close->is_disabled());
    frames(0.1);
    close->press();
    EXPECT_EQ(completed, 0) << "the shrink runs first";
    frames(CloseMenuButton::CloseTweenTime + 0.05);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(close->get_scale().is_equal_approx(CloseMenuButton::VectorMin));
    // Gives a completion left over from the extra presses time to arrive before the last count.
    frames(0.5);
    EXPECT_EQ(completed, 1);
}

TEST_F(NinePatchButtonTest, TheInteractButtonPopsInShrinksAwayAndAShowDuringTheShrinkKeepsIt) {
    auto* interact = add(std::make_unique<InteractButton>());
    EXPECT_FALSE(interact->is_visible());
    interact->show_button();
    EXPECT_TRUE(interact->is_visible());
    frames(0.3);
    EXPECT_TRUE(interact->get_scale().is_equal_approx({1, 1}));

    interact->hide_button();
    frames(0.1);
    // Comes 0.1 s into the shrink. The wait after it is longer than the 0.4 s allowed for the
    // plain hide below, so a hide that was still pending would show.
    interact->show_button();
    frames(0.5);
    EXPECT_TRUE(interact->is_visible());
    EXPECT_TRUE(interact->get_scale().is_equal_approx({1, 1}));

    interact->hide_button();
    frames(0.4);
    EXPECT_FALSE(interact->is_visible());

    // The pop acts on the inner scale node, not on the button's own scale. After 0.13 s it is
    // above twice its size, and reset_state must bring it back to 1 without a frame passing.
    interact->on_interact();
    frames(0.13);
    EXPECT_GT(interact->scale_node()->get_scale().x, 2.0);
    interact->reset_state();
    EXPECT_EQ(interact->scale_node()->get_scale(), eng::Vector2(1, 1));
    EXPECT_FALSE(interact->is_visible());
}

TEST_F(NinePatchButtonTest, PressingTheInteractButtonActsAsTheInteractKey) {
    // The action is added first because the result is read back by its name, directly after the
    // press.
    eng::Input::get().add_action("interact");
    auto* interact = add(std::make_unique<InteractButton>());
    interact->show_button();
    interact->press();
    EXPECT_TRUE(eng::Input::get().is_action_pressed("interact"));
}

}  // namespace
}  // namespace quib::kit_test
