/*
 * Drives ModalPopup inside the KitTest scene: popups are added, opened and closed, input is
 * injected, and the focus owner, the popup stack and the cancel flag are read back. Modal popups
 * share one static stack, so the order of open() calls decides which popup answers cancel, a
 * backdrop press and a stray focus. Checks of where a popup puts the focus run frame() first,
 * because the popup may settle it only then. The last tests cover the info popup, which frees its
 * display on close, and the UiGlob helpers for buttons, markup and input glyphs.
 */
#include "main/ui/modal_popup.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/margin_container.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/input_mouse.h"
#include "main/ui/glyph/key_control_node.h"
#include "main/ui/modal_info_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/ui_glob.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

// Popups over a screen with one button of its own, as the slot-select screen's licence popup sits.
class ModalPopupTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        outside = add(std::make_unique<eng::Button>("Outside"));
        outside->set_position({10, 10});
        outside->set_size({100, 40});
        // The button holds the focus before any popup opens, so it is the control that must have
        // the focus again once the popups are gone.
        outside->grab_focus();
        frame();
    }
    // A popup holding two buttons, First and Second.
    ModalPopup* popup(const char* name) {
        auto p = std::make_unique<ModalPopup>();
        p->set_name(name);
        // The children are made in this order, so First is the default focus when none is set.
        // Both buttons share one rectangle, which does no harm here because the tests reach them
        // by name and by focus, and their clicks land elsewhere.
        for (const char* b : {"First", "Second"}) {
            auto* button = p->create_child<eng::Button>(b);
            button->set_name(b);
            button->set_position({600, 300});
            button->set_size({100, 40});
        }
        return add(std::move(p));
    }
    // Finds the button by the node name given in popup(), not by its text, and returns it as a
    // Control so that it compares directly with focused().
    eng::Control* button_of(ModalPopup* p, const char* name) { return p->get_node_as<eng::Control>(name); }
    eng::Control* focused() { return gui().get_focus_owner(); }

    eng::Button* outside = nullptr;
};

TEST_F(ModalPopupTest, OneCancelClosesOnlyTheTopPopupAndIsConsumedForThatFrameOnly) {
    ModalPopup* a = popup("A");
    ModalPopup* b = popup("B");
    a->open();
    b->open();
    frame();
    EXPECT_EQ(ModalPopup::stack(), (std::vector<ModalPopup*>{a, b}));
    // The press and the release are sent apart so that the checks between them run in the frame of
    // the press. The frame() after the release starts a new one, where the flag must be down
    // again; otherwise the next cancel would look already used.
    eng::Input::get().inject_action(tree, "ui_cancel", true);
    EXPECT_FALSE(b->is_open());
    EXPECT_TRUE(a->is_open());
    EXPECT_TRUE(ModalPopup::cancel_consumed_this_frame());
    eng::Input::get().inject_action(tree, "ui_cancel", false);
    frame();
    EXPECT_FALSE(ModalPopup::cancel_consumed_this_frame());
    // With b gone, a is the top popup, so a second cancel closes it and empties the stack.
    press_action("ui_cancel");
    EXPECT_FALSE(a->is_open());
    EXPECT_FALSE(ModalPopup::any_open());
    frame();
    EXPECT_EQ(focused(), outside) << "the focus from before the first popup comes back";
}

TEST_F(ModalPopupTest, AnUndismissableTopPopupKeepsEveryPopupOpenAndTheCancelUnconsumed) {
    ModalPopup* a = popup("A");
    ModalPopup* b = popup("B");
    // The flag is set on the top popup only. A popup that refuses the cancel still blocks it for
    // those beneath, so a stays open although its own flag would let it close.
    b->close_on_ui_cancel = false;
    a->open();
    b->open();
    press_action("ui_cancel");
    EXPECT_TRUE(a->is_open());
    EXPECT_TRUE(b->is_open());
    EXPECT_FALSE(ModalPopup::cancel_consumed_this_frame());
}

TEST_F(ModalPopupTest, ClosingAPopupBelowTheTopLeavesTheTopInCharge) {
    ModalPopup* a = popup("A");
    ModalPopup* b = popup("B");
    a->open();
    b->open();
    frame();
    // The lower popup leaves the stack {a, b} from below, which must give {b}. Closing it must
    // neither close b nor hand the focus back to the screen while b is open.
    a->close();
    EXPECT_EQ(ModalPopup::stack(), std::vector<ModalPopup*>{b});
    outside->grab_focus();
    frame();
    EXPECT_EQ(focused(), button_of(b, "First")) << "the top popup still traps the focus";
    press_action("ui_cancel");
    EXPECT_FALSE(b->is_open());
}

TEST_F(ModalPopupTest, OnlyTheTopPopupsBackdropClosesAndNoBackdropClickReachesBeneath) {
    ModalPopup* a = popup("A");
    ModalPopup* b = popup("B");
    int outside_presses = 0;
    // Counts presses that get past both backdrops. The clicks below are the only ones sent, so any
    // count above 0 is a leak.
    outside->pressed.connect([&] { ++outside_presses; });
    a->open();
    b->open();
    frame();
    // The lower backdrop is covered by the upper one; its own handler ignores a press while not on top.
    click({5, 700});
    frame();
    EXPECT_FALSE(b->is_open());
    EXPECT_TRUE(a->is_open());
    // The point (20, 20) lies inside the outside button, which spans (10, 10) to (110, 50).
    // Without a backdrop taking the press, the counter would rise.
    click({20, 20});
    frame();
    EXPECT_FALSE(a->is_open());
    EXPECT_EQ(outside_presses, 0) << "a press on a backdrop reaches nothing beneath it";
}

TEST_F(ModalPopupTest, ANonModalPopupIsNeverOnTheStackNorTrapsNorClosesOnCancelOrBackdrop) {
    ModalPopup* a = popup("A");
    a->set_modal_enabled(false);
    a->open();
    frame();
    EXPECT_FALSE(ModalPopup::any_open());
    // The backdrop node still exists on a non-modal popup, but it is fully transparent and ignores
    // the mouse, so the click at (20, 20) below cannot close the popup.
    EXPECT_EQ(a->backdrop()->get_color(), eng::Color(0, 0, 0, 0));
    EXPECT_EQ(a->backdrop()->get_mouse_filter(), eng::MouseFilter::IGNORE);
    EXPECT_EQ(focused(), outside) << "no focus trap";
    press_action("ui_cancel");
    click({20, 20});
    frame();
    EXPECT_TRUE(a->is_open());
}

TEST_F(ModalPopupTest, TheDefaultFocusIsTheSetControlElseTheFirstFocusableElseUnchanged) {
    ModalPopup* a = popup("A");
    a->open();
    frame();
    EXPECT_EQ(focused(), button_of(a, "First"));
    a->close();
    frame();
    // Set while the popup is closed, so the next open() has to choose Second over First.
    a->set_default_focus(button_of(a, "Second"));
    a->open();
    frame();
    EXPECT_EQ(focused(), button_of(a, "Second"));
    // Focus moved by the player to the screen beneath comes back in the same frame.
    outside->grab_focus();
    frame();
    EXPECT_EQ(focused(), button_of(a, "Second"));
    // The focus now sits on a control that is neither the default nor the one from before open(),
    // so the check below tells a remembered focus from either of them.
    button_of(a, "First")->grab_focus();
    a->close();
    frame();
    EXPECT_EQ(focused(), outside) << "the focus from before open, wherever it moved inside";

    ModalPopup* bare = add(std::make_unique<ModalPopup>());
    outside->grab_focus();
    bare->open();
    frame();
    EXPECT_EQ(focused(), outside) << "nothing focusable: the focus stays";
}

TEST_F(ModalPopupTest, AnInfoPopupHidesAnEmptyHolderAndFreesItsDisplayOnClose) {
    auto* info = add(std::make_unique<ModalInfoPopup>());
    // Without a factory there is nothing to display, so the holder is hidden rather than left as
    // an empty gap.
    info->configure("Title", "Words");
    EXPECT_FALSE(info->display_holder()->is_visible());
    EXPECT_EQ(info->get_default_focus(), info->close_button());
    info->configure("Title", "Words", [] { return std::make_unique<eng::Control>(); });
    EXPECT_TRUE(info->display_holder()->is_visible());
    // A weak reference can be asked after close() whether the node still exists; a raw pointer to
    // a freed node could not tell.
    eng::WeakRef<eng::Node> display(info->display_instance());
    ASSERT_TRUE(display.is_valid());
    info->open();
    frame();
    info->close();
    frame();
    EXPECT_FALSE(display.is_valid());
    EXPECT_EQ(info->display_instance(), nullptr);
}

TEST_F(ModalPopupTest, ADisabledButtonLetsClicksThroughAndTakesNoFocusUntilEnabledAgain) {
    // One call changes the disabled state, the visibility, the mouse filter and the focus mode.
    // enable_button has to put all four back, and the grab_focus() at the end shows that the focus
    // mode is among them.
    UiGlob::disable_button(*outside, true);
    EXPECT_TRUE(outside->is_disabled());
    EXPECT_FALSE(outside->is_visible());
    EXPECT_EQ(outside->get_mouse_filter(), eng::MouseFilter::IGNORE);
    EXPECT_EQ(outside->get_focus_mode(), eng::FocusMode::NONE);
    UiGlob::enable_button(*outside, true);
    EXPECT_FALSE(outside->is_disabled());
    EXPECT_TRUE(outside->is_visible());
    EXPECT_EQ(outside->get_mouse_filter(), eng::MouseFilter::STOP);
    outside->grab_focus();
    EXPECT_EQ(focused(), outside);
}

TEST_F(ModalPopupTest, TheFacadesFactoriesFillTheirFieldsAndTheMarkupWrapsAsAsked) {
    EXPECT_EQ(UiGlob::color_wrap("abc", "ff0000"),
              "[color='ff0000'][outline_color='ff0000']abc[/outline_color][/color]");
    EXPECT_EQ(UiGlob::font_size_wrap("abc", 24), "[font_size='24']abc[/font_size]");
    auto key = UiGlob::get_input_key("spacebar");
    EXPECT_EQ(key->key_skin_name, "spacebar");
    EXPECT_EQ(UiGlob::get_input_mouse(InputMouse::RIGHT)->mouse_to_use, InputMouse::RIGHT);
    // Taken before the move, which leaves key empty. Finding the same address in the holder shows
    // that it took over the node itself and made no new one.
    InputKey* raw = key.get();
    KeyControlNode* holder = add(UiGlob::wrap_input_key_with_holder(std::move(key)));
    EXPECT_EQ(holder->key_inst(), raw);
    auto [center, inner] = UiGlob::get_centered_control({120, 40});
    EXPECT_EQ(center->get_custom_minimum_size(), eng::Vector2(120, 40));
    // The inner control is already a child of the centring one, so adding the outer node to a
    // scene brings both.
    EXPECT_EQ(inner->get_parent(), center.get());
}

}  // namespace
}  // namespace quib::kit_test
