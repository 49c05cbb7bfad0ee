/*
 * Translates SDL events into the engine's own input events. One SDL event can give none, one or
 * several, so the main converter returns a list, and handing those events to Input is left to the
 * caller. It reads the window transform, window size and pointer position from Input, so these
 * must be up to date before pointer, wheel or touch events are converted. Between calls it
 * remembers the open controllers and the index given to each finger, so conversion has side
 * effects and each SDL event should be converted once.
 */
#include "engine/input/sdl_input.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <map>

#include "engine/input/input.h"

namespace eng {

namespace {

// The ranges are mapped by offset and rely on both sides numbering those keys consecutively. SDL
// names letters by their lower-case code: 'w' is 119, 22 past 'a', which gives 'A' + 22 = 87,
// Key::W.
Key key_from_sdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>('A' + (k - SDLK_a));
    // Digits have the same character codes on both sides, so a cast is enough.
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(k);
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so it lies outside this range and has its own case
    // below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::KP_1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_SPACE: return Key::SPACE;
        case SDLK_QUOTE: return Key::APOSTROPHE;
        case SDLK_COMMA: return Key::COMMA;
        case SDLK_MINUS: return Key::MINUS;
        case SDLK_PERIOD: return Key::PERIOD;
        case SDLK_SLASH: return Key::SLASH;
        case SDLK_SEMICOLON: return Key::SEMICOLON;
        case SDLK_EQUALS: return Key::EQUAL;
        case SDLK_LEFTBRACKET: return Key::BRACKET_LEFT;
        case SDLK_BACKSLASH: return Key::BACKSLASH;
        case SDLK_RIGHTBRACKET: return Key::BRACKET_RIGHT;
        case SDLK_BACKQUOTE: return Key::QUOTE_LEFT;
        case SDLK_ESCAPE: return Key::ESCAPE;
        case SDLK_TAB: return Key::TAB;
        case SDLK_BACKSPACE: return Key::BACKSPACE;
        case SDLK_RETURN: return Key::ENTER;
        case SDLK_KP_ENTER: return Key::KP_ENTER;
        case SDLK_INSERT: return Key::INSERT;
        case SDLK_DELETE: return Key::DELETE;
        case SDLK_PAUSE: return Key::PAUSE;
        case SDLK_PRINTSCREEN: return Key::PRINT;
        case SDLK_HOME: return Key::HOME;
        case SDLK_END: return Key::END;
        case SDLK_LEFT: return Key::LEFT;
        case SDLK_UP: return Key::UP;
        case SDLK_RIGHT: return Key::RIGHT;
        case SDLK_DOWN: return Key::DOWN;
        case SDLK_PAGEUP: return Key::PAGE_UP;
        case SDLK_PAGEDOWN: return Key::PAGE_DOWN;
        // Left and right modifiers become one key, so bindings cannot tell the sides apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::CTRL;
        case SDLK_LALT:
        case SDLK_RALT: return Key::ALT;
        case SDLK_LGUI:
        case SDLK_RGUI: return Key::META;
        case SDLK_CAPSLOCK: return Key::CAPS_LOCK;
        case SDLK_NUMLOCKCLEAR: return Key::NUM_LOCK;
        case SDLK_SCROLLLOCK: return Key::SCROLL_LOCK;
        case SDLK_APPLICATION: return Key::MENU;
        case SDLK_KP_0: return Key::KP_0;
        case SDLK_KP_MULTIPLY: return Key::KP_MULTIPLY;
        case SDLK_KP_DIVIDE: return Key::KP_DIVIDE;
        case SDLK_KP_MINUS: return Key::KP_SUBTRACT;
        case SDLK_KP_PLUS: return Key::KP_ADD;
        case SDLK_KP_PERIOD: return Key::KP_PERIOD;
        default: return Key::NONE;
    }
}

// A cast would swap two buttons: SDL numbers middle 2 and right 3, while MouseButton has right 2
// and middle 3.
MouseButton mouse_from_sdl(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return MouseButton::LEFT;
        case SDL_BUTTON_MIDDLE: return MouseButton::MIDDLE;
        case SDL_BUTTON_RIGHT: return MouseButton::RIGHT;
        case SDL_BUTTON_X1: return MouseButton::XBUTTON1;
        case SDL_BUTTON_X2: return MouseButton::XBUTTON2;
        default: return MouseButton::NONE;
    }
}

// Rebuilds the mask bit by bit for the same reason. Left and right held together are 1 + 4 = 5 in
// SDL and 1 + 2 = 3 here.
uint32_t mask_from_sdl(Uint32 state) {
    uint32_t mask = 0;
    if (state & SDL_BUTTON_LMASK) mask |= mouse_button_bit(MouseButton::LEFT);
    if (state & SDL_BUTTON_MMASK) mask |= mouse_button_bit(MouseButton::MIDDLE);
    if (state & SDL_BUTTON_RMASK) mask |= mouse_button_bit(MouseButton::RIGHT);
    if (state & SDL_BUTTON_X1MASK) mask |= mouse_button_bit(MouseButton::XBUTTON1);
    if (state & SDL_BUTTON_X2MASK) mask |= mouse_button_bit(MouseButton::XBUTTON2);
    return mask;
}

// A template so that key and mouse events share it. Each KMOD mask covers the left and right key,
// so either one sets the flag.
template <class E>
void set_modifiers(E& e, Uint16 mod) {
    e.shift = (mod & KMOD_SHIFT) != 0;
    e.ctrl = (mod & KMOD_CTRL) != 0;
    e.alt = (mod & KMOD_ALT) != 0;
    e.meta = (mod & KMOD_GUI) != 0;
}

Vector2 to_viewport(double x, double y) { return Input::get().get_window_to_viewport().xform(Vector2{x, y}); }

// A movement uses basis_xform, not xform: it has to scale with the window but must not pick up the
// offset of the view.
Vector2 to_viewport_delta(double dx, double dy) {
    return Input::get().get_window_to_viewport().basis_xform(Vector2{dx, dy});
}

// Decodes UTF-8 text, skipping malformed bytes.
std::vector<uint32_t> code_points(const char* text) {
    std::vector<uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        uint32_t cp = 0;
        int extra = 0;
        if (*s < 0x80) {
            cp = *s;
        } else if ((*s & 0xE0) == 0xC0) {
            cp = *s & 0x1F;
            extra = 1;
        } else if ((*s & 0xF0) == 0xE0) {
            cp = *s & 0x0F;
            extra = 2;
        } else if ((*s & 0xF8) == 0xF0) {
            cp = *s & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte, or one that cannot start a sequence, is skipped by
            // itself.
            ++s;
            continue;
        }
        ++s;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++s) {
            // The terminating zero is no continuation byte either, so a sequence cut short stops
            // here instead of reading past the end. The offending byte is not consumed; the outer
            // loop looks at it again as a possible start.
            if ((*s & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 =
            // 0xE9, which is "é".
            cp = (cp << 6) | (*s & 0x3F);
        }
        // Control characters and DEL are dropped, so text events carry no such codes.
        if (ok && cp >= 0x20 && cp != 0x7F) out.push_back(cp);
    }
    return out;
}

// Holds the handle of each open controller from its added event to its removed event. The key is
// SDL's instance id, which stays with a controller while it is connected.
std::map<SDL_JoystickID, SDL_GameController*>& controllers() {
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

// Sint16 reaches -32768, which would give slightly less than -1, hence the clamp. 32767 gives
// exactly 1.
double axis_value(Sint16 v) { return std::clamp(static_cast<double>(v) / 32767.0, -1.0, 1.0); }

}  // namespace

void init_sdl_input() {
    // The check keeps repeated calls from raising SDL's reference count for the subsystem.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The list is empty for event types not handled here, for input that is filtered out, and for
// controllers coming and going, which only change the table of open controllers.
std::vector<std::shared_ptr<InputEvent>> input_events_from_sdl(const SDL_Event& e) {
    std::vector<std::shared_ptr<InputEvent>> out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto ev = std::make_shared<InputEventKey>(key_from_sdl(e.key.keysym.sym), e.type == SDL_KEYDOWN,
                                                      e.key.repeat != 0);
            set_modifiers(*ev, e.key.keysym.mod);
            // Unmapped keys are dropped, because keycode NONE is how typed text is marked.
            if (ev->keycode != Key::NONE) out.push_back(ev);
            break;
        }
        case SDL_TEXTINPUT:
            // One text event may hold several characters. Each becomes a press of its own, and no
            // release follows.
            for (uint32_t cp : code_points(e.text.text)) {
                auto ev = std::make_shared<InputEventKey>(Key::NONE, true);
                ev->unicode = cp;
                set_modifiers(*ev, SDL_GetModState());
                out.push_back(ev);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as touch events
            MouseButton b = mouse_from_sdl(e.button.button);
            if (b == MouseButton::NONE) break;
            auto ev = std::make_shared<InputEventMouseButton>(b, e.type == SDL_MOUSEBUTTONDOWN,
                                                              to_viewport(e.button.x, e.button.y));
            // SDL counts on through a quick series, so a third click is flagged as well.
            ev->double_click = e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2;
            // The button event names just the button that changed, so the held set is asked from
            // SDL. Motion events bring their own.
            ev->button_mask = mask_from_sdl(SDL_GetMouseState(nullptr, nullptr));
            set_modifiers(*ev, SDL_GetModState());
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            auto ev = std::make_shared<InputEventMouseMotion>(
                to_viewport(e.motion.x, e.motion.y), to_viewport_delta(e.motion.xrel, e.motion.yrel));
            ev->button_mask = mask_from_sdl(e.motion.state);
            set_modifiers(*ev, SDL_GetModState());
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            double dx = e.wheel.preciseX;
            double dy = e.wheel.preciseY;
            // Flipped means the system reports the wheel reversed; negating restores the usual
            // directions.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            MouseButton b;
            double amount;
            // One wheel event gives one button, so the larger axis wins, vertical on a tie, and
            // the other is discarded. With x 0.25 and y -1.5 the result is WHEEL_DOWN with factor
            // 1.5.
            if (std::fabs(dy) >= std::fabs(dx)) {
                b = dy > 0 ? MouseButton::WHEEL_UP : MouseButton::WHEEL_DOWN;
                amount = std::fabs(dy);
            } else {
                b = dx > 0 ? MouseButton::WHEEL_RIGHT : MouseButton::WHEEL_LEFT;
                amount = std::fabs(dx);
            }
            // Without this, an event with no movement would come out as WHEEL_DOWN, since 0 is not
            // above 0.
            if (amount == 0.0) break;
            // The wheel sends presses only, with no release after them. The position from Input is
            // already in viewport coordinates and must not be transformed again.
            auto ev = std::make_shared<InputEventMouseButton>(b, true, Input::get().get_mouse_position());
            ev->factor = amount;
            set_modifiers(*ev, SDL_GetModState());
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MISC1) break;  // beyond the standard layout
            // The cast works because JoyButton follows SDL's order, from A at 0 to the right d-pad
            // button at 14.
            out.push_back(std::make_shared<InputEventJoypadButton>(static_cast<JoyButton>(e.cbutton.button),
                                                                   e.type == SDL_CONTROLLERBUTTONDOWN,
                                                                   e.cbutton.which));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
            out.push_back(std::make_shared<InputEventJoypadMotion>(static_cast<JoyAxis>(e.caxis.axis),
                                                                   axis_value(e.caxis.value), e.caxis.which));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here "which" is a device index, while the other controller events carry the instance
            // id, so the id is looked up from the opened pad before it is used as a key.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                auto& open = controllers();
                if (open.count(id)) {
                    SDL_GameControllerClose(pad);  // already open: drop the extra reference
                } else {
                    open[id] = pad;
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto& open = controllers();
            auto it = open.find(e.cdevice.which);
            if (it != open.end()) {
                SDL_GameControllerClose(it->second);
                open.erase(it);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Vector2 window = Input::get().get_window_size();
            // SDL gives touches as fractions of the window: 0.5 across a 1000-pixel window is
            // pixel 500, which is then mapped to the viewport.
            const Vector2 at = to_viewport(e.tfinger.x * window.x, e.tfinger.y * window.y);
            // SDL numbers fingers with large ids; the game wants small indices reused as fingers lift.
            static std::map<SDL_FingerID, int> indices;
            int index = 0;
            auto it = indices.find(e.tfinger.fingerId);
            if (it != indices.end()) {
                index = it->second;
            } else {
                // Finds the lowest free index: with fingers 0 and 2 down, used is {true, false,
                // true} and the new finger gets 1.
                std::vector<bool> used;
                for (const auto& [id, i] : indices) {
                    if (static_cast<size_t>(i) >= used.size()) used.resize(i + 1, false);
                    used[i] = true;
                }
                while (static_cast<size_t>(index) < used.size() && used[index]) ++index;
                // Only a touch down reserves the index. A motion or lift from an unknown finger
                // borrows a free one for that single event.
                if (e.type == SDL_FINGERDOWN) indices[e.tfinger.fingerId] = index;
            }
            if (e.type == SDL_FINGERMOTION) {
                out.push_back(std::make_shared<InputEventScreenDrag>(
                    index, at, to_viewport_delta(e.tfinger.dx * window.x, e.tfinger.dy * window.y)));
            } else {
                out.push_back(std::make_shared<InputEventScreenTouch>(index, e.type == SDL_FINGERDOWN, at));
                // Erased after the event is built, so the lift still carries the finger's index
                // and the next touch can reuse it.
                if (e.type == SDL_FINGERUP) indices.erase(e.tfinger.fingerId);
            }
            break;
        }
        default: break;
    }
    return out;
}

// Returns the first event, or null when there is none; further characters of a longer text event
// are discarded. It runs the full conversion, so controllers and finger indices are updated too.
std::shared_ptr<InputEvent> input_event_from_sdl(const SDL_Event& event) {
    auto events = input_events_from_sdl(event);
    return events.empty() ? nullptr : events.front();
}

void apply_sdl_mouse_mode(bool visible) {
    // Without the video subsystem, as in a headless run, the call does nothing and the requested
    // mode is not remembered here.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace eng
