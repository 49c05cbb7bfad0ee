/*
 * Feeds hand-made events to the Input singleton and checks what polling and event matching then
 * report. Parsing an event changes the held state at once, while the just-pressed and
 * just-released flags are read after a tree step, which begins the frame they last for. Pushing an
 * event through the tree is a separate path that runs the node callbacks and the UI hook. The
 * singleton outlives each test, so the fixture resets it before and after and rebuilds the same
 * set of actions.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because one test calls SetUp again for each of its rows; keys
        // still held from the row before would otherwise count in the next.
        input.reset();
        // Actions must exist before they are bound, since binding an event to an unknown name adds
        // nothing.
        for (const char* a : {"move_up", "move_down", "move_left", "move_right", "interact", "targeted_move"})
            input.add_action(a);
        // The false is the pressed flag. A binding describes which key belongs to the action, not
        // its state, so it matches presses and releases alike.
        input.action_add_event("move_up", std::make_shared<InputEventKey>(Key::W, false));
        input.action_add_event("move_up", std::make_shared<InputEventKey>(Key::UP, false));
        input.action_add_event("move_down", std::make_shared<InputEventKey>(Key::S, false));
        input.action_add_event("move_left", std::make_shared<InputEventKey>(Key::A, false));
        input.action_add_event("move_right", std::make_shared<InputEventKey>(Key::D, false));
        // A stick binding is an axis with a direction: the sign picks the half, so LEFT_X serves
        // move_left at -1 and move_right at 1.
        input.action_add_event("move_left", std::make_shared<InputEventJoypadMotion>(JoyAxis::LEFT_X, -1.0));
        input.action_add_event("move_right", std::make_shared<InputEventJoypadMotion>(JoyAxis::LEFT_X, 1.0));
        // Up is the negative half of the axis, in line with y growing downward.
        input.action_add_event("move_up", std::make_shared<InputEventJoypadMotion>(JoyAxis::LEFT_Y, -1.0));
        input.action_add_event("move_down", std::make_shared<InputEventJoypadMotion>(JoyAxis::LEFT_Y, 1.0));
        input.action_add_event("interact", std::make_shared<InputEventKey>(Key::E, false));
        input.action_add_event("interact",
                               std::make_shared<InputEventMouseButton>(MouseButton::RIGHT, false));
        input.action_add_event("interact", std::make_shared<InputEventJoypadButton>(JoyButton::A, false));
        input.action_add_event("targeted_move",
                               std::make_shared<InputEventMouseButton>(MouseButton::LEFT, false));
    }
    void TearDown() override { input.reset(); }

    // Parses the event without pushing it through the tree, so the polled state changes but no
    // node callback runs.
    void key(Key k, bool pressed, bool echo = false) {
        input.parse_input_event(InputEventKey(k, pressed, echo));
    }
    void axis(JoyAxis a, double v) { input.parse_input_event(InputEventJoypadMotion(a, v)); }
    // Moves on by one frame; the just-pressed and just-released flags change here.
    void step() { tree.step(1.0 / 60); }

    // Holds the three answers for one action, so that a single comparison states all of them and a
    // stray extra flag fails the test too. The defaulted equality is what EXPECT_EQ uses.
    struct Seen {
        bool pressed, just_pressed, just_released;
        bool operator==(const Seen&) const = default;
    };
    Seen seen(const char* action) const {
        return {input.is_action_pressed(action), input.is_action_just_pressed(action),
                input.is_action_just_released(action)};
    }

    SceneTree tree;
    // A reference to the shared instance, not a copy: whatever a test leaves in it would be met by
    // the next one.
    Input& input = Input::get();
};

TEST_F(InputTest, JustPressedAndJustReleasedLastExactlyOneFrame) {
    key(Key::W, true);
    step();
    EXPECT_EQ(seen("move_up"), (Seen{true, true, false}));
    step();
    EXPECT_EQ(seen("move_up"), (Seen{true, false, false}));
    key(Key::W, false);
    step();
    EXPECT_EQ(seen("move_up"), (Seen{false, false, true}));
    step();
    EXPECT_EQ(seen("move_up"), (Seen{false, false, false}));

    // A tap that starts and ends between two frames is still seen for one frame.
    key(Key::W, true);
    key(Key::W, false);
    step();
    // The key is already up, so the action is not held although both edges are reported. Code that
    // polls the held state alone would miss such a tap.
    EXPECT_EQ(seen("move_up"), (Seen{false, true, true}));
    step();
    EXPECT_EQ(seen("move_up"), (Seen{false, false, false}));
}

TEST_F(InputTest, APollDuringTheFrameUpdateSeesTheFramesPresses) {
    // Polls from inside the step, so the flag has to be set before the nodes are processed and
    // dropped again before the next frame processes them.
    struct Poller : Node {
        std::vector<bool> just;
        void _process(double) override { just.push_back(Input::get().is_action_just_pressed("interact")); }
    };
    auto* poller = tree.get_root()->create_child<Poller>();
    step();
    key(Key::E, true);
    step();
    step();
    // One entry for each step. The press is parsed between the first and the second, so the second
    // entry alone is true.
    EXPECT_EQ(poller->just, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, AnActionStaysHeldWhileAnyOfItsBindingsIs) {
    key(Key::W, true);
    step();
    key(Key::UP, true);
    step();
    EXPECT_EQ(seen("move_up"), (Seen{true, false, false})) << "a second key does not press again";
    // Releasing W reports no release of the action because UP is still down; that edge comes when
    // the last held binding is let go.
    key(Key::W, false);
    step();
    EXPECT_EQ(seen("move_up"), (Seen{true, false, false}));
    key(Key::UP, false);
    step();
    EXPECT_EQ(seen("move_up"), (Seen{false, false, true}));
}

TEST_F(InputTest, KeyRepeatsAreEchoesThatPressNothingNew) {
    key(Key::E, true);
    step();
    step();
    // The third argument marks the event as an echo. The two steps before it let the first press's
    // flag run out, so a just-pressed seen now could come only from the repeat.
    InputEventKey repeat(Key::E, true, true);
    input.parse_input_event(repeat);
    step();
    EXPECT_EQ(seen("interact"), (Seen{true, false, false}));
    EXPECT_TRUE(repeat.is_echo());
    EXPECT_TRUE(repeat.is_action("interact"));
    // Matching the action ignores the echo flag, but asking for a press refuses echoes unless the
    // second argument allows them.
    EXPECT_FALSE(repeat.is_action_pressed("interact"));
    EXPECT_TRUE(repeat.is_action_pressed("interact", true));
    EXPECT_FALSE(repeat.is_action("move_up"));
    // A name that was not added simply does not match.
    EXPECT_FALSE(InputEventKey(Key::E, true).is_action("no_such_action"));
}

TEST_F(InputTest, MovementVectorNeverExceedsLengthOne) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        double stick_x;
        Vector2 expected;
    };
    // Right and down together would give (1, 1) with length 1.414; scaled back to length 1, each
    // part is the square root of 0.5, about 0.707.
    const double d = std::sqrt(0.5);
    // The stick is rescaled from the edge of the deadzone at 0.5: 0.75 gives (0.75 - 0.5) / (1 -
    // 0.5) = 0.5, and 0.3 counts as nothing. A key and a full stick on the same action give 1, not
    // 2.
    const Case cases[] = {
        {"nothing held", {}, 0.0, {0, 0}},
        {"right", {Key::D}, 0.0, {1, 0}},
        {"up", {Key::W}, 0.0, {0, -1}},
        {"diagonal", {Key::D, Key::S}, 0.0, {d, d}},
        {"opposites cancel", {Key::A, Key::D}, 0.0, {0, 0}},
        {"stick inside the deadzone", {}, 0.3, {0, 0}},
        {"stick halfway past the deadzone", {}, 0.75, {0.5, 0}},
        {"stick fully over", {}, 1.0, {1, 0}},
        {"key and stick together", {Key::D}, 1.0, {1, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (Key k : c.keys) key(k, true);
        // A stick value of zero means that the row sends no stick event at all.
        if (c.stick_x != 0.0) axis(JoyAxis::LEFT_X, c.stick_x);
        // No step is needed before this call, because the vector is read from the held state and
        // not from the per-frame flags.
        Vector2 v = input.get_vector("move_left", "move_right", "move_up", "move_down");
        EXPECT_NEAR(v.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(v.y, c.expected.y, 1e-9) << c.name;
        // The tiny slack is for rounding when the diagonal is scaled to length one.
        EXPECT_LE(v.length(), 1.0 + 1e-12) << c.name;
    }
}

TEST_F(InputTest, AStickPressesTheActionOfItsDirectionAndReleasesTheOther) {
    InputEventJoypadMotion right(JoyAxis::LEFT_X, 0.8);
    input.parse_input_event(right);
    EXPECT_TRUE(input.is_action_pressed("move_right"));
    // The strength is the plain axis value. The movement vector would turn the same 0.8 into (0.8
    // - 0.5) / 0.5 = 0.6.
    EXPECT_NEAR(input.get_action_strength("move_right"), 0.8, 1e-9);
    EXPECT_FALSE(input.is_action_pressed("move_left"));
    EXPECT_TRUE(right.is_action_pressed("move_right"));
    EXPECT_TRUE(right.is_action_released("move_left")) << "the other direction belongs to the axis too";
    EXPECT_NEAR(right.get_action_strength("move_right"), 0.8, 1e-9);

    // The stick jumps from one side to the other without an event near the centre, so this single
    // event must both release move_right and press move_left.
    axis(JoyAxis::LEFT_X, -0.9);
    EXPECT_FALSE(input.is_action_pressed("move_right"));
    EXPECT_TRUE(input.is_action_pressed("move_left"));
    axis(JoyAxis::LEFT_X, -0.2);
    EXPECT_FALSE(input.is_action_pressed("move_left")) << "back inside the deadzone";
    // The deadzone decides about actions; the axis itself still reports the raw -0.2.
    EXPECT_NEAR(input.get_joy_axis(0, JoyAxis::LEFT_X), -0.2, 1e-9);
}

TEST_F(InputTest, InjectedActionsPressLikeTheirKeys) {
    // Presses the action by name, with no key event behind it; the edges still follow the frame
    // steps like those of a real key.
    input.action_press("interact");
    step();
    EXPECT_EQ(seen("interact"), (Seen{true, true, false}));
    input.action_release("interact");
    step();
    EXPECT_EQ(seen("interact"), (Seen{false, false, true}));

    // An action event carries the name itself, so it matches that action without looking at keys
    // and does not match others.
    InputEventAction press("interact", true);
    input.parse_input_event(press);
    EXPECT_TRUE(press.is_action_pressed("interact"));
    EXPECT_FALSE(press.is_action("move_up"));
    EXPECT_TRUE(input.is_action_pressed("interact"));
    input.parse_input_event(InputEventAction("interact", false));
    EXPECT_FALSE(input.is_action_pressed("interact"));

    input.action_press("no_such_action");
    EXPECT_FALSE(input.is_action_pressed("no_such_action"));
}

TEST_F(InputTest, AnInjectedActionReachesUnhandledInputAsTheBoundKeyWould) {
    // Notes each press that gets as far as the unhandled stage, whichever kind of event brought
    // it.
    struct Area : Node {
        std::vector<std::string> got;
        void _unhandled_input(InputEvent& e) override {
            if (e.is_action_pressed("interact")) got.push_back(e.as_text());
        }
    };
    auto* area = tree.get_root()->create_child<Area>();
    input.inject_action(tree, "interact");
    // Held by a shared pointer because the tree takes the event that way, while parsing takes a
    // reference to the same object.
    auto key_press = std::make_shared<InputEventKey>(Key::E, true);
    input.parse_input_event(*key_press);
    tree.push_input(key_press);
    // One entry comes from the injected action and one from the pushed key. Parsing the key adds
    // none, so a third would mean that an event was delivered twice.
    ASSERT_EQ(area->got.size(), 2u);
    step();
    EXPECT_TRUE(input.is_action_just_pressed("interact"));
}

TEST_F(InputTest, DispatchStagesStopAtTheEventMarkedHandled) {
    std::vector<std::string> log;
    // The log pointer must be set before the first event is pushed, as both callbacks write
    // through it without a check.
    struct Listener : Node {
        std::vector<std::string>* log = nullptr;
        Key consume_at_input = Key::NONE;
        void _input(InputEvent& e) override {
            log->push_back("input");
            // The cast gives null for events that are not keys, hence the test of k before its
            // keycode is read.
            auto* k = dynamic_cast<InputEventKey*>(&e);
            if (k && k->keycode == consume_at_input) get_tree()->set_input_as_handled();
        }
        void _unhandled_input(InputEvent&) override { log->push_back("unhandled"); }
    };
    auto* listener = tree.get_root()->create_child<Listener>();
    listener->log = &log;
    listener->consume_at_input = Key::ESCAPE;
    Key consume_in_ui = Key::ENTER;
    // The hook refers to local variables of this test, so it may be called only while the test
    // body is running.
    tree.ui_input_hook = [&](InputEvent& e) {
        log.push_back("ui");
        auto* k = dynamic_cast<InputEventKey*>(&e);
        if (k && k->keycode == consume_in_ui) tree.set_input_as_handled();
    };
    struct Case {
        Key key;
        std::vector<std::string> stages;
    };
    // Stages run in the order input, ui, unhandled, and the one that marks the event is the last
    // to see it. ENTER comes after ESCAPE and still passes the input stage, so the mark belongs to
    // one event and does not carry over.
    const Case cases[] = {
        {Key::W, {"input", "ui", "unhandled"}},
        {Key::ESCAPE, {"input"}},
        {Key::ENTER, {"input", "ui"}},
    };
    for (const Case& c : cases) {
        log.clear();
        tree.push_input(std::make_shared<InputEventKey>(c.key, true));
        EXPECT_EQ(log, c.stages) << key_name(c.key);
    }
}

TEST_F(InputTest, RebindingAKeyKeepsTheMouseAndGamepadBindings) {
    // Picks the bindings to drop by their type, so only keyboard ones go and the mouse and gamepad
    // ones stay as they are.
    for (const auto& binding : input.action_get_events("interact"))
        if (dynamic_cast<InputEventKey*>(binding.get())) input.action_erase_event("interact", *binding);
    // Letter keys use their ASCII codes, so 70 is F, as the check against Key::F below confirms.
    input.action_add_event("interact", std::make_shared<InputEventKey>(static_cast<Key>(70), false));

    EXPECT_FALSE(InputEventKey(Key::E, true).is_action("interact"));
    EXPECT_TRUE(InputEventKey(Key::F, true).is_action("interact"));
    EXPECT_TRUE(InputEventMouseButton(MouseButton::RIGHT, true).is_action("interact"));
    // The press comes from device 1 although the binding names no device, and it still matches.
    EXPECT_TRUE(InputEventJoypadButton(JoyButton::A, true, 1).is_action("interact"));
    // The three are the new key, the right mouse button and the pad's A button.
    EXPECT_EQ(input.action_get_events("interact").size(), 3u);

    // The same binding twice is kept once; erasing every binding leaves the action.
    input.action_add_event("interact", std::make_shared<InputEventKey>(Key::F, false));
    EXPECT_EQ(input.action_get_events("interact").size(), 3u);
    input.action_erase_events("interact");
    EXPECT_TRUE(input.has_action("interact"));
    EXPECT_TRUE(input.action_get_events("interact").empty());
    // Binding to an unknown name does not create the action.
    input.action_add_event("nowhere", std::make_shared<InputEventKey>(Key::F, false));
    EXPECT_FALSE(input.has_action("nowhere"));
}

TEST_F(InputTest, ModifiersOnABindingMustBeHeld) {
    input.add_action("quick_save");
    auto binding = std::make_shared<InputEventKey>(Key::S, false);
    binding->ctrl = true;
    input.action_add_event("quick_save", binding);
    InputEventKey plain(Key::S, true);
    InputEventKey with_ctrl(Key::S, true);
    with_ctrl.ctrl = true;
    // By default a binding's modifiers are a minimum: Ctrl with Shift still satisfies a Ctrl
    // binding. Passing true asks for an exact match, which the extra Shift breaks.
    InputEventKey with_more(Key::S, true);
    with_more.ctrl = with_more.shift = true;
    EXPECT_FALSE(plain.is_action("quick_save"));
    EXPECT_TRUE(with_ctrl.is_action("quick_save"));
    EXPECT_TRUE(with_more.is_action("quick_save"));
    EXPECT_FALSE(with_more.is_action("quick_save", true));
    EXPECT_TRUE(plain.is_action("move_down")) << "plain bindings accept any modifiers";
}

TEST_F(InputTest, MouseButtonsAndTheWheel) {
    input.add_action("zoom_in");
    input.action_add_event("zoom_in", std::make_shared<InputEventMouseButton>(MouseButton::WHEEL_UP, false));
    // A button event carries the pointer position too, so the mouse position changes without any
    // motion event.
    input.parse_input_event(InputEventMouseButton(MouseButton::LEFT, true, {10, 20}));
    EXPECT_TRUE(input.is_action_pressed("targeted_move"));
    EXPECT_TRUE(input.is_mouse_button_pressed(MouseButton::LEFT));
    EXPECT_EQ(input.get_mouse_position(), (Vector2{10, 20}));

    // A wheel notch presses and releases at once.
    input.parse_input_event(InputEventMouseButton(MouseButton::WHEEL_UP, true));
    step();
    EXPECT_EQ(seen("zoom_in"), (Seen{false, true, true}));
    EXPECT_FALSE(input.is_mouse_button_pressed(MouseButton::WHEEL_UP));

    // Once the left button is up the mask is zero, which also shows that the wheel notch left no
    // bit behind.
    input.parse_input_event(InputEventMouseButton(MouseButton::LEFT, false, {12, 20}));
    EXPECT_FALSE(input.is_action_pressed("targeted_move"));
    EXPECT_EQ(input.get_mouse_button_mask(), 0u);
}

TEST_F(InputTest, ThePointerInWorldCoordinatesFollowsTheCamera) {
    // A camera at (500, 300) zoomed 2x: world = screen / 2 + (500, 300) - half the view.
    Transform2D world_to_screen({2, 0}, {0, 2}, {-1000 + 704, -600 + 396});
    // The transform takes world to screen and is inverted for the pointer. Its origin is (-296,
    // -204), so (500, 300) becomes (1000 - 296, 600 - 204) = (704, 396), the point used below.
    input.set_canvas_transform(world_to_screen);
    InputEventMouseMotion motion({704, 396});
    input.parse_input_event(motion);
    EXPECT_EQ(input.get_mouse_position(), (Vector2{704, 396}));
    Vector2 world = input.get_global_mouse_position();
    EXPECT_NEAR(world.x, 500, 1e-9);
    EXPECT_NEAR(world.y, 300, 1e-9);
    // Parsing also writes the world position into the caller's event.
    EXPECT_NEAR(motion.global_position.x, 500, 1e-9);
    // Moving 2 right and 4 down on the screen is half as much in the world at 2x zoom, which gives
    // (501, 302).
    input.parse_input_event(InputEventMouseMotion({706, 400}));
    EXPECT_NEAR(input.get_global_mouse_position().x, 501, 1e-9);
    EXPECT_NEAR(input.get_global_mouse_position().y, 302, 1e-9);
}

TEST_F(InputTest, KeysAndPadButtonsReportTheirOwnState) {
    // Neither of these inputs is bound to an action; their raw state is tracked all the same.
    key(Key::SHIFT, true);
    input.parse_input_event(InputEventJoypadButton(JoyButton::START, true, 2));
    EXPECT_TRUE(input.is_key_pressed(Key::SHIFT));
    EXPECT_TRUE(input.is_joy_button_pressed(2, JoyButton::START));
    // Button state is kept for each device, so a press on pad 2 does not show on pad 0.
    EXPECT_FALSE(input.is_joy_button_pressed(0, JoyButton::START));
    EXPECT_TRUE(input.is_anything_pressed());
    key(Key::SHIFT, false);
    input.parse_input_event(InputEventJoypadButton(JoyButton::START, false, 2));
    // This turns false once both the key and the pad button are up.
    EXPECT_FALSE(input.is_anything_pressed());
}

TEST(KeyNames, NamesAndCodesAreStableForTheSettingsFile) {
    struct Case {
        Key key;
        const char* name;
        int code;
    };
    // The literal codes hold the numbers in place, so reordering the enum would fail here. The
    // rows that take their code from the enum itself are there for the names, checked in both
    // directions.
    const Case cases[] = {
        {Key::W, "W", 87},
        {Key::KEY_1, "1", 49},
        {Key::SPACE, "Space", 32},
        {Key::ESCAPE, "Escape", 0x1001},
        {Key::F1, "F1", static_cast<int>(Key::F1)},
        {Key::KP_7, "Kp 7", static_cast<int>(Key::KP_7)},
        {Key::KP_PERIOD, "Kp Period", static_cast<int>(Key::KP_PERIOD)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_name(c.key), c.name);
        EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
        EXPECT_EQ(static_cast<int>(c.key), c.code) << c.name;
    }
    // Lookup by name ignores letter case, and a name that fits no key gives NONE.
    EXPECT_EQ(key_from_name("w"), Key::W);
    EXPECT_EQ(key_from_name("escape"), Key::ESCAPE);
    EXPECT_EQ(key_from_name("Hyper"), Key::NONE);
    EXPECT_EQ(key_from_name(""), Key::NONE);
    EXPECT_EQ(key_name(Key::NONE), "");
}

}  // namespace
}  // namespace eng
