#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/input_event.h"
#include "engine/input/keys.h"

namespace eng {

// Modifier keys held when a key or pointer event happened.
class InputEventWithModifiers : public InputEvent {
public:
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool has_modifiers() const { return shift || ctrl || alt || meta; }
};

// A key press, release or repeat (echo). A typed character arrives as a press with `unicode` set
// and keycode NONE, since text and keys come separately from the platform.
class InputEventKey : public InputEventWithModifiers {
public:
    InputEventKey() = default;
    InputEventKey(Key key, bool pressed, bool echo = false);
    Key keycode = Key::NONE;
    uint32_t unicode = 0;
    std::string as_text() const override;
};

class InputEventMouse : public InputEventWithModifiers {
public:
    uint32_t button_mask = 0;  // mouse_button_bit() of each held button
    // The pointer in world coordinates through the canvas transform at the time of the event.
    Vector2 global_position;
};

class InputEventMouseButton : public InputEventMouse {
public:
    InputEventMouseButton() = default;
    InputEventMouseButton(MouseButton button, bool pressed, Vector2 position = {});
    MouseButton button_index = MouseButton::NONE;
    // Wheel steps for wheel "buttons" (1 per notch).
    double factor = 1.0;
    bool double_click = false;
    std::string as_text() const override;
};

class InputEventMouseMotion : public InputEventMouse {
public:
    InputEventMouseMotion() = default;
    explicit InputEventMouseMotion(Vector2 position, Vector2 relative = {});
    Vector2 relative;
    std::string as_text() const override;
};

class InputEventJoypadButton : public InputEvent {
public:
    InputEventJoypadButton() = default;
    InputEventJoypadButton(JoyButton button, bool pressed, int device = 0);
    JoyButton button_index = JoyButton::INVALID;
    std::string as_text() const override;
};

// A stick or trigger moved; -1..1 (triggers 0..1). Pressed when past the action's deadzone in the
// direction its binding names.
class InputEventJoypadMotion : public InputEvent {
public:
    InputEventJoypadMotion() = default;
    InputEventJoypadMotion(JoyAxis axis, double value, int device = 0);
    JoyAxis axis = JoyAxis::INVALID;
    double axis_value = 0.0;
    bool is_action_pressed(std::string_view action, bool allow_echo = false,
                           bool exact = false) const override;
    bool is_action_released(std::string_view action, bool exact = false) const override;
    double get_action_strength(std::string_view action, bool exact = false) const override;
    std::string as_text() const override;
};

// A finger touching or leaving the screen; `index` tells the fingers apart.
class InputEventScreenTouch : public InputEvent {
public:
    InputEventScreenTouch() = default;
    InputEventScreenTouch(int index, bool pressed, Vector2 position);
    int index = 0;
    bool double_tap = false;
    std::string as_text() const override;
};

class InputEventScreenDrag : public InputEvent {
public:
    InputEventScreenDrag() = default;
    InputEventScreenDrag(int index, Vector2 position, Vector2 relative);
    int index = 0;
    Vector2 relative;
    std::string as_text() const override;
};

// An action pressed or released by the game itself (an on-screen button standing in for a key).
class InputEventAction : public InputEvent {
public:
    InputEventAction() = default;
    InputEventAction(std::string action, bool pressed, double strength = 1.0);
    std::string action;
    double strength = 1.0;
    bool is_action(std::string_view name, bool exact = false) const override;
    double get_action_strength(std::string_view name, bool exact = false) const override;
    std::string as_text() const override;
};

}  // namespace eng
