/*
 * Converts key codes to names and back. Letters and digits are worked out from their character
 * codes, and the remaining keys go through one table that both directions scan from the top, so a
 * single row makes a key both printable and readable.
 */
#include "engine/input/keys.h"

#include <cctype>
#include <utility>

namespace eng {

namespace {

// A key that is neither a letter nor a digit needs a row here, or its name is empty and cannot be
// read back. Names must differ by more than case, because the first match wins.
constexpr std::pair<Key, std::string_view> NAMED[] = {
    {Key::SPACE, "Space"},
    {Key::APOSTROPHE, "Apostrophe"},
    {Key::COMMA, "Comma"},
    {Key::MINUS, "Minus"},
    {Key::PERIOD, "Period"},
    {Key::SLASH, "Slash"},
    {Key::SEMICOLON, "Semicolon"},
    {Key::EQUAL, "Equal"},
    {Key::BRACKET_LEFT, "BracketLeft"},
    {Key::BACKSLASH, "Backslash"},
    {Key::BRACKET_RIGHT, "BracketRight"},
    {Key::QUOTE_LEFT, "QuoteLeft"},
    {Key::ESCAPE, "Escape"},
    {Key::TAB, "Tab"},
    {Key::BACKSPACE, "Backspace"},
    {Key::ENTER, "Enter"},
    {Key::KP_ENTER, "Kp Enter"},
    {Key::INSERT, "Insert"},
    {Key::DELETE, "Delete"},
    {Key::PAUSE, "Pause"},
    {Key::PRINT, "Print"},
    {Key::HOME, "Home"},
    {Key::END, "End"},
    {Key::LEFT, "Left"},
    {Key::UP, "Up"},
    {Key::RIGHT, "Right"},
    {Key::DOWN, "Down"},
    {Key::PAGE_UP, "PageUp"},
    {Key::PAGE_DOWN, "PageDown"},
    {Key::SHIFT, "Shift"},
    {Key::CTRL, "Ctrl"},
    {Key::ALT, "Alt"},
    {Key::META, "Meta"},
    {Key::CAPS_LOCK, "CapsLock"},
    {Key::NUM_LOCK, "NumLock"},
    {Key::SCROLL_LOCK, "ScrollLock"},
    {Key::MENU, "Menu"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
    {Key::KP_0, "Kp 0"},
    {Key::KP_1, "Kp 1"},
    {Key::KP_2, "Kp 2"},
    {Key::KP_3, "Kp 3"},
    {Key::KP_4, "Kp 4"},
    {Key::KP_5, "Kp 5"},
    {Key::KP_6, "Kp 6"},
    {Key::KP_7, "Kp 7"},
    {Key::KP_8, "Kp 8"},
    {Key::KP_9, "Kp 9"},
    {Key::KP_MULTIPLY, "Kp Multiply"},
    {Key::KP_DIVIDE, "Kp Divide"},
    {Key::KP_SUBTRACT, "Kp Subtract"},
    {Key::KP_ADD, "Kp Add"},
    {Key::KP_PERIOD, "Kp Period"},
};

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string key_name(Key key) {
    const int code = static_cast<int>(key);
    // These codes are the characters themselves: Key::W is 87, which is 'W'.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    for (const auto& [k, name] : NAMED)
        if (k == key) return std::string(name);
    return {};
}

Key key_from_name(std::string_view name) {
    // "w" is raised to 'W' and cast directly. Other single characters fall through to the table,
    // which spells punctuation out, so "," gives NONE while "comma" gives Key::COMMA.
    if (name.size() == 1) {
        const int c = std::toupper(static_cast<unsigned char>(name[0]));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
    }
    for (const auto& [k, n] : NAMED)
        if (equal_ignoring_case(n, name)) return k;
    // An empty name also ends here, so NONE survives a trip through key_name and back.
    return Key::NONE;
}

}  // namespace eng
