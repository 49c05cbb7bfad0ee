/*
 * Fills SDL event structures by hand and checks the engine events they are translated into,
 * without opening a window. The translation reads the window size and the window-to-viewport
 * transform from the Input singleton, so tests set those first and the fixture resets them. Events
 * with no counterpart come back as null, and one text event can yield several key events.
 */
#include "engine/input/sdl_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace eng {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::get().reset(); }
    void TearDown() override { Input::get().reset(); }

    static SDL_Event key_event(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        // SDL_Event is a union, so it is zeroed first: fields that are not set below then read as
        // 0 rather than as leftover bytes.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, and the id
    // can be any number.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Gives null both for a null event and for one of another type, so a single ASSERT_TRUE on the
    // result covers the two failures.
    template <class T>
    static std::shared_ptr<T> as(const std::shared_ptr<InputEvent>& e) {
        return std::dynamic_pointer_cast<T>(e);
    }
};

TEST_F(SdlInputTest, KeysFollowTheLayoutsKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    // The lookup goes by the key symbol, which follows the keyboard layout, and not by the
    // physical position. The right shift key is reported as plain SHIFT.
    const Case cases[] = {{SDLK_w, Key::W},           {SDLK_z, Key::Z},          {SDLK_0, Key::KEY_0},
                          {SDLK_ESCAPE, Key::ESCAPE}, {SDLK_F12, Key::F12},      {SDLK_KP_0, Key::KP_0},
                          {SDLK_KP_9, Key::KP_9},     {SDLK_RSHIFT, Key::SHIFT}, {SDLK_RETURN, Key::ENTER}};
    for (const Case& c : cases) {
        auto k = as<InputEventKey>(input_event_from_sdl(key_event(SDL_KEYDOWN, c.sym)));
        ASSERT_TRUE(k) << c.sym;
        EXPECT_EQ(k->keycode, c.key) << c.sym;
        EXPECT_TRUE(k->is_pressed());
        EXPECT_FALSE(k->is_echo());
    }
    auto repeat = as<InputEventKey>(input_event_from_sdl(key_event(SDL_KEYDOWN, SDLK_w, true)));
    ASSERT_TRUE(repeat);
    EXPECT_TRUE(repeat->is_echo());
    auto up = as<InputEventKey>(input_event_from_sdl(key_event(SDL_KEYUP, SDLK_w)));
    ASSERT_TRUE(up);
    EXPECT_FALSE(up->is_pressed());
    // A key without an engine counterpart gives null, not an event with an empty key code.
    EXPECT_EQ(input_event_from_sdl(key_event(SDL_KEYDOWN, SDLK_AUDIOPLAY)), nullptr);
}

TEST_F(SdlInputTest, TypedTextArrivesOneCharacterAtATime) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text holds UTF-8 characters of one, two and three bytes, then a lone 0xFF, a byte that
    // cannot occur in UTF-8. That last byte yields no event, hence three and not four.
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "a\xC3\xA9\xE2\x9C\x93\xFF");
    auto events = input_events_from_sdl(e);
    ASSERT_EQ(events.size(), 3u);
    const uint32_t expected[] = {'a', 0xE9, 0x2713};
    for (size_t i = 0; i < 3; ++i) {
        auto k = as<InputEventKey>(events[i]);
        ASSERT_TRUE(k);
        // Typed characters travel in the unicode field with no key code, which tells them apart
        // from key presses.
        EXPECT_EQ(k->keycode, Key::NONE);
        EXPECT_EQ(k->unicode, expected[i]);
    }
}

TEST_F(SdlInputTest, PointerPositionsAreMappedIntoTheViewport) {
    // A window twice the design size.
    Input::get().set_window_to_viewport(Transform2D({0.5, 0}, {0, 0.5}, {0, 0}));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 200;
    e.button.y = 100;
    e.button.clicks = 2;
    auto b = as<InputEventMouseButton>(input_event_from_sdl(e));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->button_index, MouseButton::RIGHT);
    // Halving (200, 100) gives (100, 50); the click count of 2 becomes the double-click flag.
    EXPECT_EQ(b->get_position(), (Vector2{100, 50}));
    EXPECT_TRUE(b->double_click);

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 40;
    m.motion.y = 60;
    m.motion.xrel = 4;
    m.motion.yrel = -2;
    m.motion.state = SDL_BUTTON_LMASK;
    auto motion = as<InputEventMouseMotion>(input_event_from_sdl(m));
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->get_position(), (Vector2{20, 30}));
    // The movement is scaled like the position, so (4, -2) window pixels become (2, -1).
    EXPECT_EQ(motion->relative, (Vector2{2, -1}));
    EXPECT_EQ(motion->button_mask, mouse_button_bit(MouseButton::LEFT));

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    // The sign picks the wheel button and the size becomes the factor: -2 is WHEEL_DOWN with
    // factor 2, so the factor stays positive.
    w.wheel.preciseY = -2.0f;
    auto wheel = as<InputEventMouseButton>(input_event_from_sdl(w));
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->button_index, MouseButton::WHEEL_DOWN);
    EXPECT_EQ(wheel->factor, 2.0);
}

TEST_F(SdlInputTest, FingersGetSmallIndicesThatAreReusedWhenLifted) {
    // The size turns fractions into pixels: (0.1, 0.9) of 1000 by 500 is (100, 450). The looser
    // tolerance below allows for 0.1f and 0.9f being floats.
    Input::get().set_window_size({1000, 500});
    auto first = as<InputEventScreenTouch>(input_event_from_sdl(finger(SDL_FINGERDOWN, 9001, 0.1f, 0.9f)));
    auto second = as<InputEventScreenTouch>(input_event_from_sdl(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(second->index, 1);
    EXPECT_NEAR(first->get_position().x, 100, 1e-3);
    EXPECT_NEAR(first->get_position().y, 450, 1e-3);
    // The drag carries the id 77 again and must find the index given when that finger went down.
    auto drag = as<InputEventScreenDrag>(input_event_from_sdl(finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f)));
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->index, 1);
    auto lifted = as<InputEventScreenTouch>(input_event_from_sdl(finger(SDL_FINGERUP, 9001, 0.1f, 0.9f)));
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->index, 0);
    EXPECT_FALSE(lifted->is_pressed());
    // Id 5 takes index 0, freed by the finger just lifted, while id 77 still holds index 1.
    auto third = as<InputEventScreenTouch>(input_event_from_sdl(finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f)));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->index, 0);
    // Lifts the two fingers still down, so that no index is left taken when the test ends.
    input_event_from_sdl(finger(SDL_FINGERUP, 77, 0, 0));
    input_event_from_sdl(finger(SDL_FINGERUP, 5, 0, 0));
}

TEST_F(SdlInputTest, GamepadButtonsAndSticks) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    b.cbutton.which = 3;
    auto button = as<InputEventJoypadButton>(input_event_from_sdl(b));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->button_index, JoyButton::DPAD_LEFT);
    EXPECT_EQ(button->get_device(), 3);

    struct Case {
        Sint16 raw;
        double value;
    };
    // The raw range is uneven, yet both ends must reach full deflection. The tolerance accepts
    // either 32767 or 32768 as divisor: 16384 / 32767 is 0.500015.
    for (const Case& c : {Case{32767, 1.0}, Case{-32768, -1.0}, Case{0, 0.0}, Case{16384, 0.5}}) {
        SDL_Event a{};
        a.type = SDL_CONTROLLERAXISMOTION;
        a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        a.caxis.value = c.raw;
        auto motion = as<InputEventJoypadMotion>(input_event_from_sdl(a));
        ASSERT_TRUE(motion);
        EXPECT_EQ(motion->axis, JoyAxis::LEFT_Y);
        EXPECT_NEAR(motion->axis_value, c.value, 1e-4) << c.raw;
    }

    SDL_Event quit{};
    // Quitting is not input, so callers have to expect null here and deal with the event
    // themselves.
    quit.type = SDL_QUIT;
    EXPECT_EQ(input_event_from_sdl(quit), nullptr);
}

}  // namespace
}  // namespace eng
