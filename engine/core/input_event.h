#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

// Base of key, mouse, gamepad, touch and action events (engine/input defines them). Whether an
// event matches an action is answered by the action map the input module installs.
class InputEvent {
public:
    InputEvent() = default;
    virtual ~InputEvent() = default;

    bool is_pressed() const { return pressed_; }
    void set_pressed(bool on) { pressed_ = on; }
    bool is_released() const { return !pressed_; }
    // A repeat sent while a key is held.
    bool is_echo() const { return echo_; }
    void set_echo(bool on) { echo_ = on; }

    int get_device() const { return device_; }
    void set_device(int device) { device_ = device; }

    // Pointer events carry a screen position; others have none.
    bool has_position() const { return has_position_; }
    Vector2 get_position() const { return position_; }
    void set_position(Vector2 p) {
        position_ = p;
        has_position_ = true;
    }

    // `exact` ignores bindings that match only through extra modifier keys.
    virtual bool is_action(std::string_view action, bool exact = false) const;
    virtual bool is_action_pressed(std::string_view action, bool allow_echo = false,
                                   bool exact = false) const;
    virtual bool is_action_released(std::string_view action, bool exact = false) const;
    // Press strength of an analogue action binding, 0 or 1 for digital ones.
    virtual double get_action_strength(std::string_view action, bool exact = false) const;

    virtual std::string as_text() const { return "InputEvent"; }

private:
    Vector2 position_;
    int device_ = 0;
    bool pressed_ = false;
    bool echo_ = false;
    bool has_position_ = false;
};

// The action map's answer to "does this event belong to that action".
using ActionMatcher = std::function<bool(const InputEvent& event, std::string_view action, bool exact)>;
void set_action_matcher(ActionMatcher matcher);

}  // namespace eng
