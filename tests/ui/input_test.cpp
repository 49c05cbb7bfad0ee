/*
 * Sends pointer, key, action and stick events through the interface and checks which control gets
 * them. The pointer tests follow a press from the top-most control down to the game's unhandled
 * input, the button tests count presses and toggles, and the focus tests watch the one focus owner
 * that the gui keeps. Where containers place the children, a frame is run first, because
 * directional focus moves and clicks depend on the laid-out rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

// A control that notes the pointer events it sees.
class Probe : public Control {
public:
    // With accept set, the probe takes each mouse button event it sees, press or release; without
    // it, the events go on as the control's mouse filter says.
    explicit Probe(std::string name, bool accept = false) : accept_(accept) { set_name(name); }
    void _gui_input(InputEvent& e) override {
        auto* mb = dynamic_cast<InputEventMouseButton*>(&e);
        if (!mb) return;
        // Only presses are recorded, so a full click counts once. The position is local to this
        // control.
        if (mb->is_pressed()) presses.push_back(mb->get_position());
        if (accept_) accept_event();
    }
    std::vector<Vector2> presses;

private:
    bool accept_;
};

using PointerTest = UiTest;

TEST_F(PointerTest, APressReachesTheTopMostControlFirstAndStopsWhereItIsTaken) {
    struct Case {
        MouseFilter top;
        bool top_accepts;
        int bottom_presses;
        bool reaches_game;
    };
    // In the first row the STOP filter alone ends the event although the probe does not accept it.
    // In the second the press falls through to the control below, whose own filter then keeps it
    // from the game. In the third the filter would let it pass, but accepting it ends it.
    const Case cases[] = {
        {MouseFilter::STOP, false, 0, false},
        {MouseFilter::IGNORE, false, 1, false},
        {MouseFilter::PASS, true, 0, false},
    };
    for (const Case& c : cases) {
        auto* bottom = add<Probe>("Bottom");
        bottom->set_rect({0, 0, 200, 200});
        auto* top = add<Probe>("Top", c.top_accepts);
        top->set_rect({50, 50, 100, 100});
        top->set_mouse_filter(c.top);
        bool unhandled = false;
        // Stands in for the game: it sees only what no control has taken. The flag has no starting
        // value, so it must be set before the first click.
        struct Catcher : Node {
            bool* flag;
            void _unhandled_input(InputEvent&) override { *flag = true; }
        };
        auto* catcher = add<Catcher>();
        catcher->flag = &unhandled;
        click({60, 70});
        EXPECT_EQ(int(bottom->presses.size()), c.bottom_presses) << int(c.top);
        EXPECT_EQ(top->presses.size(), c.top == MouseFilter::IGNORE ? 0u : 1u);
        if (!top->presses.empty()) {
            // The click at (60, 70) less the control's corner at (50, 50).
            EXPECT_EQ(top->presses[0], Vector2(10, 20)) << "positions are local";
        }
        EXPECT_EQ(unhandled, c.reaches_game);
        // The controls would otherwise lie in the way of the next case, and the catcher points at
        // a flag that ends with this round of the loop.
        bottom->free();
        top->free();
        catcher->free();
    }
}

TEST_F(PointerTest, PassLetsAParentSeeWhatAChildLeavesAndAPressOutsideEverythingReachesTheGame) {
    auto* parent = add<Probe>("Parent");
    parent->set_rect({0, 0, 200, 200});
    auto* child = parent->create_child<Probe>("Child");
    child->set_rect({10, 10, 50, 50});
    child->set_mouse_filter(MouseFilter::PASS);
    // The child passes the press on without taking it, so both see it, each in its own
    // coordinates: (10, 10) for the child and (20, 20) for the parent at the origin.
    click({20, 20});
    EXPECT_EQ(child->presses.size(), 1u);
    ASSERT_EQ(parent->presses.size(), 1u);
    EXPECT_EQ(parent->presses[0], Vector2(20, 20));

    bool unhandled = false;
    struct Catcher : Node {
        bool* flag;
        void _unhandled_input(InputEvent&) override { *flag = true; }
    };
    add<Catcher>()->flag = &unhandled;
    // No control lies at this point, so the press is left for the catcher.
    click({500, 500});
    EXPECT_TRUE(unhandled);
}

TEST_F(PointerTest, HoverMovesBetweenStackedControlsWithEnterAndExit) {
    auto* under = add<Control>();
    under->set_rect({0, 0, 300, 300});
    auto* over = add<Control>();
    over->set_rect({100, 100, 100, 100});
    // The label covers the whole of its parent. If it took the pointer, the parent would not be
    // the hovered control and the log below would differ.
    auto* label = over->create_child<Label>("text that ignores the pointer");
    label->set_rect({0, 0, 100, 100});
    std::vector<std::string> seen;
    under->mouse_entered.connect([&] { seen.push_back("under+"); });
    under->mouse_exited.connect([&] { seen.push_back("under-"); });
    over->mouse_entered.connect([&] { seen.push_back("over+"); });
    over->mouse_exited.connect([&] { seen.push_back("over-"); });
    move_mouse({10, 10});
    move_mouse({150, 150});
    // A move within the same control, which must add nothing to the log.
    move_mouse({151, 150});
    move_mouse({500, 500});
    EXPECT_EQ(seen, (std::vector<std::string>{"under+", "under-", "over+", "over-"}));
    EXPECT_FALSE(over->is_hovered());
    EXPECT_EQ(gui().get_hovered(), nullptr);
    move_mouse({150, 150});
    seen.clear();
    over->hide();
    // The control underneath also covers (150, 150), yet it is not entered here: the log holds the
    // exit alone right after the hide.
    EXPECT_EQ(seen, std::vector<std::string>{"over-"}) << "hiding the hovered control ends its hover";
}

TEST_F(PointerTest, RootsComingAndGoingInAnyOrderAllFollowTheScreenAndThePointer) {
    // Floating numbers and popups are roots of their own: many come and go, some are adopted by
    // another control, and every one still standing must follow the screen and take the pointer.
    std::vector<WeakRef<Control>> roots;
    for (int i = 0; i < 60; ++i) {
        auto* c = add<Control>();
        c->set_anchors_and_offsets_preset(LayoutPreset::FULL_RECT);
        roots.emplace_back(c);
    }
    // The indices come in no order and include the first and the last, so removal from either end
    // and from the middle is covered. None of them is among the three reparented next.
    for (int i : {7, 3, 59, 0, 31, 32, 58, 12, 45, 44}) roots[size_t(i)]->free();
    auto* holder = add<Control>();
    for (int i : {1, 20, 57}) roots[size_t(i)]->reparent(holder);
    for (int i = 0; i < 5; ++i) {
        auto* c = add<Control>();
        c->set_anchors_and_offsets_preset(LayoutPreset::FULL_RECT);
        roots.emplace_back(c);
    }
    gui().set_viewport_size({640, 360});
    // Only roots are resized to the viewport here, so freed entries and the three adopted ones are
    // passed over.
    int standing = 0;
    for (auto& ref : roots) {
        Control* c = ref.get();
        if (!c || c->get_parent() == holder) continue;
        ++standing;
        EXPECT_EQ(c->get_size(), Vector2(640, 360));
    }
    // 60 made, 10 freed, 3 adopted and 5 added leave 52. The holder and the probe are not in the
    // list.
    EXPECT_EQ(standing, 60 - 10 - 3 + 5);

    auto* top = add<Probe>("Top", true);
    top->set_anchors_and_offsets_preset(LayoutPreset::FULL_RECT);
    mouse_button({100, 100}, true);
    mouse_button({100, 100}, false);
    frame();
    EXPECT_EQ(top->presses.size(), 1u) << "the newest root is on top";
}

TEST_F(PointerTest, ClippingHidesChildrenOutsideTheParentFromThePointer) {
    auto* clip = add<Control>();
    clip->set_rect({0, 0, 100, 100});
    clip->set_clip_contents(true);
    clip->set_mouse_filter(MouseFilter::IGNORE);
    auto* child = clip->create_child<Probe>("Child");
    child->set_rect({50, 50, 100, 100});
    // This point lies inside the child's own rectangle, which runs from 50 to 150, but outside the
    // parent's 100 x 100 clip. The next click, at (60, 60), is inside both.
    click({120, 120});
    EXPECT_TRUE(child->presses.empty());
    click({60, 60});
    EXPECT_EQ(child->presses.size(), 1u);
}

using ButtonTest = UiTest;

TEST_F(ButtonTest, PressOnReleaseOrOnDownAndNeverWhileDisabled) {
    auto* b = add<Button>("Go");
    b->set_rect({0, 0, 100, 30});
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    mouse_button({10, 10}, true);
    // By default the press counts on release, so holding the button down only marks it as held.
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(b->is_held());
    mouse_button({10, 10}, false);
    EXPECT_EQ(presses, 1);
    // Released outside: no press.
    mouse_button({10, 10}, true);
    mouse_button({300, 10}, false);
    EXPECT_EQ(presses, 1);
    // In this mode the count goes up on the way down, and the release that follows must not add a
    // second press.
    b->set_action_mode(BaseButton::ActionMode::BUTTON_PRESS);
    mouse_button({10, 10}, true);
    EXPECT_EQ(presses, 2);
    mouse_button({10, 10}, false);
    EXPECT_EQ(presses, 2);
    b->set_disabled(true);
    click({10, 10});
    // A disabled button must ignore the action as well as the pointer, so both are tried before
    // the count is compared.
    b->grab_focus();
    press_action("ui_accept");
    EXPECT_EQ(presses, 2);
    b->set_disabled(false);
    b->grab_focus();
    press_action("ui_accept");
    EXPECT_EQ(presses, 3);
}

TEST_F(ButtonTest, ToggleGroupsKeepOnePressedAndSettingWithoutSignalIsSilent) {
    auto group = std::make_shared<ButtonGroup>();
    std::vector<Button*> buttons;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto* b = add<Button>("Tab " + std::to_string(i));
        b->set_rect({i * 100.0, 0, 90, 30});
        b->set_button_group(group);
        // The index is captured by value because the loop variable is gone when the signal fires;
        // the log is shared by reference.
        b->toggled.connect([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        buttons.push_back(b);
    }
    click({10, 10});
    click({110, 10});
    // The order matters: the old button reports its release before the new one reports that it is
    // on.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(group->get_pressed_button(), buttons[1]);
    int pressed = 0;
    buttons[1]->pressed.connect([&] { ++pressed; });
    click({110, 10});
    EXPECT_TRUE(buttons[1]->is_pressed()) << "the pressed one of a group stays pressed";
    // The second click still sends pressed, though it changes no toggle state.
    EXPECT_EQ(pressed, 1);
    log.clear();
    // The group's rule holds without signals too: button 1 is let go silently when button 2 goes
    // down.
    buttons[2]->set_pressed_no_signal(true);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(buttons[1]->is_pressed());
    EXPECT_EQ(group->get_pressed_button(), buttons[2]);
}

using FocusTest = UiTest;

TEST_F(FocusTest, TheUiActionsMoveFocusBetweenNeighboursAndInTreeOrder) {
    // A 3 x 2 grid of buttons.
    std::vector<Button*> b;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            auto* btn = add<Button>(std::to_string(row * 3 + col));
            btn->set_rect({col * 120.0, row * 60.0, 100, 40});
            b.push_back(btn);
        }
    // Button 3, at the left of the second row, now takes focus from a click only, so the actions
    // have to step over it.
    b[3]->set_focus_mode(FocusMode::CLICK);
    struct Step {
        const char* action;
        int expected;
    };
    b[0]->grab_focus();
    // The buttons are numbered 0 1 2 above 3 4 5, which is also their tree order. Directions stop
    // at the grid's edge, so right from 2 stays at 2. Next and previous follow the tree and skip
    // 3: from 2 forward to 4, and back to 2.
    const Step steps[] = {
        {"ui_right", 1}, {"ui_right", 2},      {"ui_right", 2},      {"ui_down", 5},
        {"ui_left", 4},  {"ui_left", 4},  // 3 takes focus from the pointer only
        {"ui_up", 1},    {"ui_focus_next", 2}, {"ui_focus_next", 4}, {"ui_focus_prev", 2},
    };
    for (const Step& s : steps) {
        press_action(s.action);
        Control* f = gui().get_focus_owner();
        EXPECT_TRUE(b[size_t(s.expected)]->has_focus())
            << s.action << " should reach " << s.expected << ", not " << (f ? f->get_name() : "none");
    }
    b[5]->grab_focus();
    press_action("ui_focus_next");
    EXPECT_TRUE(b[0]->has_focus()) << "next wraps round";
    // Straight below button 0 lies 3, which the actions can't focus; the explicit neighbour sends
    // the move to 5 instead.
    b[0]->set_focus_neighbor(Side::BOTTOM, b[5]);
    press_action("ui_down");
    EXPECT_TRUE(b[5]->has_focus()) << "an explicit neighbour wins";
    click({130, 10});
    EXPECT_TRUE(b[1]->has_focus()) << "a click focuses";
}

TEST_F(FocusTest, AHeldStickMovesTheFocusOncePerPush) {
    std::vector<Button*> b;
    for (int i = 0; i < 4; ++i) {
        auto* btn = add<Button>(std::to_string(i));
        btn->set_rect({0, i * 50.0, 100, 40});
        b.push_back(btn);
    }
    b[0]->grab_focus();
    // The input state is updated before the tree gets the event, the order in which both learn of
    // a stick movement here.
    auto stick = [&](double y) {
        auto e = std::make_shared<InputEventJoypadMotion>(JoyAxis::LEFT_Y, y);
        Input::get().parse_input_event(*e);
        tree.push_input(e);
    };
    // The values waver but never fall back to rest, so the whole series is one push and moves the
    // focus by one button.
    for (double y : {0.3, 0.6, 0.8, 1.0, 0.9}) stick(y);
    EXPECT_TRUE(b[1]->has_focus());
    // Letting the stick back to 0.1 ends the push, so the next one counts again.
    stick(0.1);
    stick(0.7);
    EXPECT_TRUE(b[2]->has_focus());
    // Swinging straight from 0.7 to -0.8 is a new push in the other direction, without a rest in
    // between.
    stick(-0.8);
    EXPECT_TRUE(b[1]->has_focus());
}

TEST_F(FocusTest, AFocusTrapKeepsFocusInsideThePopupAndGivesItBackAfter) {
    auto* outside = add<Button>("Outside");
    outside->set_rect({0, 0, 100, 30});
    auto* popup = add<VBoxContainer>();
    popup->set_position({300, 300});
    auto* first = popup->create_child<Button>("First");
    auto* second = popup->create_child<Button>("Second");
    frame();
    outside->grab_focus();
    gui().push_focus_trap(popup);
    EXPECT_TRUE(first->has_focus()) << "the trap takes the focus to its first control";
    // While the trap stands, neither code nor a click can move the focus outside it; both are
    // tried here.
    outside->grab_focus();
    EXPECT_TRUE(first->has_focus());
    click({10, 10});
    EXPECT_TRUE(first->has_focus());
    press_action("ui_focus_next");
    EXPECT_TRUE(second->has_focus());
    press_action("ui_focus_next");
    EXPECT_TRUE(first->has_focus()) << "movement wraps inside the trap";
    press_action("ui_up");
    EXPECT_TRUE(first->has_focus()) << "nothing above inside the trap";
    // The focus returns to the button that held it before the trap was pushed.
    gui().remove_focus_trap(popup);
    EXPECT_TRUE(outside->has_focus());
}

TEST_F(FocusTest, WithNothingFocusedTheKeysStartAtTheHomeScreensEndsOrStayTheGames) {
    // Stands outside the home screen and comes first in the tree, so it would be a likely wrong
    // choice if the home were not respected.
    auto* hud = add<Button>("Hud");
    hud->set_rect({0, 0, 100, 30});
    auto* screen = add<VBoxContainer>();
    screen->set_position({300, 300});
    auto* hidden = screen->create_child<Button>("Hidden");
    hidden->hide();
    auto* first = screen->create_child<Button>("First");
    screen->create_child<Button>("Middle");
    auto* last = screen->create_child<Button>("Last");
    frame();
    for (const char* action : {"ui_focus_next", "ui_down", "ui_focus_prev"}) {
        press_action(action);
        EXPECT_EQ(gui().get_focus_owner(), nullptr) << action << " stays the game's without a home screen";
    }
    // From now on a focus move with no owner starts inside this screen: going back begins at its
    // last button, the other three actions at its first visible one. The hidden button is passed
    // over.
    gui().set_focus_home(screen);
    const struct {
        const char* action;
        Control* expected;
    } cases[] = {{"ui_focus_next", first}, {"ui_down", first}, {"ui_left", first}, {"ui_focus_prev", last}};
    for (const auto& c : cases) {
        // Each case must start with no focus owner, or the action would move on from the button
        // the case before it reached.
        gui().release_focus();
        press_action(c.action);
        EXPECT_EQ(gui().get_focus_owner(), c.expected) << c.action;
    }
    gui().release_focus();
    press_action("ui_accept");
    EXPECT_EQ(gui().get_focus_owner(), nullptr) << "only a focus move starts the focus";
    screen->hide();
    press_action("ui_focus_next");
    EXPECT_EQ(gui().get_focus_owner(), nullptr) << "a hidden home takes nothing";
}

TEST_F(FocusTest, HidingOrFreeingTheFocusedControlReleasesTheFocus) {
    auto* a = add<Button>("A");
    int exits = 0;
    a->focus_exited.connect([&] { ++exits; });
    a->grab_focus();
    a->hide();
    EXPECT_EQ(gui().get_focus_owner(), nullptr);
    // Hiding lets go of the focus exactly once, with its signal; the second half checks that
    // freeing a control leaves no stale owner behind.
    EXPECT_EQ(exits, 1);
    auto* b = add<Button>("B");
    b->grab_focus();
    b->free();
    EXPECT_EQ(gui().get_focus_owner(), nullptr);
}

}  // namespace
}  // namespace eng::test
