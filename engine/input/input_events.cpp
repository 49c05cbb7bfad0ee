/*
 * Fills in the concrete input events and answers how they relate to actions. Each constructor here
 * first reaches the Input singleton, then sets the state kept in the base event; the two mouse
 * ones also read its canvas transform to add a world position. Stick motion passes its action
 * queries to Input::match_event, since the answer depends on bindings and deadzones, while an
 * action event just compares its own name. The as_text methods give one-line descriptions.
 */
#include "engine/input/input_events.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace eng {

namespace {

// Events answer is_action through the action map, which installs itself when first reached.
void ensure_action_map() { Input::get(); }

std::string position_text(Vector2 p) { return strf("(%g, %g)", p.x, p.y); }

}  // namespace

InputEventKey::InputEventKey(Key key, bool pressed, bool echo) : keycode(key) {
    ensure_action_map();
    set_pressed(pressed);
    set_echo(echo);
}

std::string InputEventKey::as_text() const {
    // Typed text has no key, so its code point is shown instead, padded to at least four hex
    // digits: 0x41 prints as U+0041.
    if (keycode == Key::NONE && unicode != 0) return strf("InputEventKey: text U+%04X", unicode);
    return strf("InputEventKey: %s %s%s", key_name(keycode).c_str(), is_pressed() ? "pressed" : "released",
                is_echo() ? " (echo)" : "");
}

InputEventMouseButton::InputEventMouseButton(MouseButton button, bool pressed, Vector2 position)
    : button_index(button) {
    ensure_action_map();
    set_pressed(pressed);
    set_position(position);
    // Inverts world-to-screen once, at construction, so a later camera move leaves this event's
    // world position alone. With a plain 2x zoom, viewport (100, 40) becomes world (50, 20).
    global_position = Input::get().get_canvas_transform().affine_inverse().xform(position);
}

std::string InputEventMouseButton::as_text() const {
    return strf("InputEventMouseButton: button %d %s at %s", static_cast<int>(button_index),
                is_pressed() ? "pressed" : "released", position_text(get_position()).c_str());
}

InputEventMouseMotion::InputEventMouseMotion(Vector2 position, Vector2 relative_) : relative(relative_) {
    ensure_action_map();
    set_position(position);
    // Only the position is taken to world coordinates; relative stays as the caller gave it.
    global_position = Input::get().get_canvas_transform().affine_inverse().xform(position);
}

std::string InputEventMouseMotion::as_text() const {
    return strf("InputEventMouseMotion: at %s by %s", position_text(get_position()).c_str(),
                position_text(relative).c_str());
}

InputEventJoypadButton::InputEventJoypadButton(JoyButton button, bool pressed, int device)
    : button_index(button) {
    ensure_action_map();
    set_pressed(pressed);
    set_device(device);
}

std::string InputEventJoypadButton::as_text() const {
    return strf("InputEventJoypadButton: button %d %s on device %d", static_cast<int>(button_index),
                is_pressed() ? "pressed" : "released", get_device());
}

InputEventJoypadMotion::InputEventJoypadMotion(JoyAxis axis_, double value, int device)
    : axis(axis_), axis_value(value) {
    ensure_action_map();
    set_device(device);
    // This flag just means the axis is off centre. A value of 0.1 sets it even where an action's
    // deadzone is 0.5, so ask the action queries below whether an action is pressed.
    set_pressed(value != 0.0);
}

bool InputEventJoypadMotion::is_action_pressed(std::string_view action, bool, bool exact) const {
    return Input::get().match_event(*this, action, exact).pressed;
}

bool InputEventJoypadMotion::is_action_released(std::string_view action, bool exact) const {
    Input::Match m = Input::get().match_event(*this, action, exact);
    // The matched test is needed: without it, an axis that has no binding in the action would
    // count as releasing it.
    return m.matched && !m.pressed;
}

double InputEventJoypadMotion::get_action_strength(std::string_view action, bool exact) const {
    return Input::get().match_event(*this, action, exact).strength;
}

std::string InputEventJoypadMotion::as_text() const {
    return strf("InputEventJoypadMotion: axis %d at %g on device %d", static_cast<int>(axis), axis_value,
                get_device());
}

InputEventScreenTouch::InputEventScreenTouch(int index_, bool pressed, Vector2 position) : index(index_) {
    ensure_action_map();
    set_pressed(pressed);
    set_position(position);
}

std::string InputEventScreenTouch::as_text() const {
    return strf("InputEventScreenTouch: finger %d %s at %s", index, is_pressed() ? "down" : "up",
                position_text(get_position()).c_str());
}

InputEventScreenDrag::InputEventScreenDrag(int index_, Vector2 position, Vector2 relative_)
    : index(index_), relative(relative_) {
    ensure_action_map();
    // A finger can only drag while it is down, so there is no pressed argument.
    set_pressed(true);
    set_position(position);
}

std::string InputEventScreenDrag::as_text() const {
    return strf("InputEventScreenDrag: finger %d at %s", index, position_text(get_position()).c_str());
}

InputEventAction::InputEventAction(std::string action_, bool pressed, double strength_)
    : action(std::move(action_)), strength(strength_) {
    ensure_action_map();
    set_pressed(pressed);
}

// Compares names without looking in the action map, so exact has no effect here.
bool InputEventAction::is_action(std::string_view name, bool) const { return action == name; }

double InputEventAction::get_action_strength(std::string_view name, bool) const {
    // A release reports 0 whatever strength it was built with: 0.7 reads as 0.7 when pressed and 0
    // when released.
    return action == name && is_pressed() ? strength : 0.0;
}

std::string InputEventAction::as_text() const {
    return strf("InputEventAction: %s %s", action.c_str(), is_pressed() ? "pressed" : "released");
}

}  // namespace eng
