#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Layout-dependent key codes: the key that produces "W" on the player's layout is Key::W.
// Printable keys carry their upper-case character code; the others sit above 0x1000.
// The numbers are stored in the key-binding settings file, so they never change.
enum class Key : int32_t {
    NONE = 0,
    SPACE = ' ',
    APOSTROPHE = '\'',
    COMMA = ',',
    MINUS = '-',
    PERIOD = '.',
    SLASH = '/',
    KEY_0 = '0',
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    SEMICOLON = ';',
    EQUAL = '=',
    A = 'A',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    BRACKET_LEFT = '[',
    BACKSLASH = '\\',
    BRACKET_RIGHT = ']',
    QUOTE_LEFT = '`',

    ESCAPE = 0x1001,
    TAB,
    BACKSPACE,
    ENTER,
    KP_ENTER,
    INSERT,
    DELETE,
    PAUSE,
    PRINT,
    HOME,
    END,
    LEFT,
    UP,
    RIGHT,
    DOWN,
    PAGE_UP,
    PAGE_DOWN,
    SHIFT,
    CTRL,
    ALT,
    META,
    CAPS_LOCK,
    NUM_LOCK,
    SCROLL_LOCK,
    MENU,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    KP_0,
    KP_1,
    KP_2,
    KP_3,
    KP_4,
    KP_5,
    KP_6,
    KP_7,
    KP_8,
    KP_9,
    KP_MULTIPLY,
    KP_DIVIDE,
    KP_SUBTRACT,
    KP_ADD,
    KP_PERIOD,
};

// The name shown and written for a key ("W", "Escape", "Space", "F1", "Kp 7"); "" for NONE.
std::string key_name(Key key);
// Key::NONE when the name is unknown; letters match in either case.
Key key_from_name(std::string_view name);

enum class MouseButton : int32_t {
    NONE = 0,
    LEFT = 1,
    RIGHT = 2,
    MIDDLE = 3,
    WHEEL_UP = 4,
    WHEEL_DOWN = 5,
    WHEEL_LEFT = 6,
    WHEEL_RIGHT = 7,
    XBUTTON1 = 8,
    XBUTTON2 = 9,
};

// Bit of a button in a mouse motion's button mask.
constexpr uint32_t mouse_button_bit(MouseButton b) {
    return b == MouseButton::NONE ? 0u : 1u << (static_cast<int>(b) - 1);
}

// Gamepad buttons and axes in the standard controller layout.
enum class JoyButton : int32_t {
    INVALID = -1,
    A = 0,
    B,
    X,
    Y,
    BACK,
    GUIDE,
    START,
    LEFT_STICK,
    RIGHT_STICK,
    LEFT_SHOULDER,
    RIGHT_SHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
};

enum class JoyAxis : int32_t {
    INVALID = -1,
    LEFT_X = 0,
    LEFT_Y,
    RIGHT_X,
    RIGHT_Y,
    TRIGGER_LEFT,
    TRIGGER_RIGHT,
};

}  // namespace eng
