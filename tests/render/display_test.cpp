/*
 * Drives the process-wide display first without a window, where settings are only remembered or
 * handed to a backend, and then with a real SDL window, where the results are read back from SDL
 * itself. The fixture detaches and resets the shared state around each of its tests, so they can
 * run in any order. The last test needs no display: it checks the frame cap as a plain function of
 * its arguments.
 */
#include "engine/platform/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string_view>

#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// The display is one per process: every test starts detached with the defaults and leaves it so.
struct DisplayTest : ::testing::Test {
    Display& display = Display::get();
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    void clean() {
        // Detaching comes before the reset because the headless test's backend is a local, already
        // destroyed when TearDown runs, and no default should be passed on to it.
        display.attach(nullptr, nullptr);
        display.reset();
        // The pointer's visibility and Input's mouse mode are one record, so a hidden pointer
        // could otherwise reach the next test.
        Input::get().reset();
    }
};

TEST_F(DisplayTest, HeadlessSettingsAreKeptAndPassedToTheBackend) {
    NullBackend backend;
    display.attach(nullptr, &backend);
    EXPECT_EQ(display.get_window_mode(), WindowMode::WINDOWED);
    EXPECT_EQ(display.get_anti_aliasing(), AntiAliasing::OFF);

    display.set_window_mode(WindowMode::BORDERLESS);
    EXPECT_EQ(display.get_window_mode(), WindowMode::BORDERLESS);
    display.set_window_mode(static_cast<WindowMode>(7));
    EXPECT_EQ(display.get_window_mode(), WindowMode::BORDERLESS) << "an unknown mode changes nothing";

    struct Case {
        int stored;
        AntiAliasing mode;
        int samples;
    };
    // Unlike an unknown window mode, which leaves the old one in place, an unknown value here
    // falls back to OFF. The 9 comes right after MSAA_8X so that keeping the old mode would show
    // up as a failure.
    for (Case c :
         {Case{0, AntiAliasing::OFF, 0}, Case{1, AntiAliasing::MSAA_2X, 2}, Case{2, AntiAliasing::MSAA_4X, 4},
          Case{3, AntiAliasing::MSAA_8X, 8}, Case{9, AntiAliasing::OFF, 0}, Case{-1, AntiAliasing::OFF, 0}}) {
        display.set_anti_aliasing(static_cast<AntiAliasing>(c.stored));
        EXPECT_EQ(display.get_anti_aliasing(), c.mode) << "stored " << c.stored;
        EXPECT_EQ(backend.get_msaa(), c.samples) << "stored " << c.stored;
    }

    display.set_max_fps(-5);
    EXPECT_EQ(display.get_max_fps(), 0) << "a negative cap means no cap";
    display.set_max_fps(30);
    EXPECT_EQ(display.get_max_fps(), 30);
}

TEST_F(DisplayTest, HeadlessClipboardAndPointerStayInTheProcess) {
    display.set_clipboard("Quib ✓ ★");
    EXPECT_EQ(display.get_clipboard(), "Quib ✓ ★");
    display.set_pointer_visible(false);
    EXPECT_FALSE(display.is_pointer_visible());
    EXPECT_EQ(Input::get().get_mouse_mode(), MouseMode::HIDDEN) << "one record of the pointer";
    Input::get().set_mouse_mode(MouseMode::VISIBLE);
    EXPECT_TRUE(display.is_pointer_visible());
}

TEST_F(DisplayTest, TheWindowTakesEachModeAndBorderlessIsAWindowWithoutFrame) {
    REQUIRE_GL();
    // Without a display SDL can still make a GL context off-screen, but such windows have no frame to lose.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The null check must come first, since SDL returns null when no video driver is running and a
    // string_view cannot be built from that.
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")
        GTEST_SKIP() << "window modes need a windowing system (run under xvfb-run)";
    display.attach(gl->window.get(), gl->backend.get());
    SDL_Window* w = gl->window->get_sdl_window();
    // Asks SDL afresh at each call, because the flags change with every mode set below.
    auto flags = [w] { return SDL_GetWindowFlags(w); };

    display.set_window_mode(WindowMode::BORDERLESS);
    EXPECT_TRUE(flags() & SDL_WINDOW_BORDERLESS);
    EXPECT_FALSE(flags() & SDL_WINDOW_FULLSCREEN);
    display.set_window_mode(WindowMode::FULLSCREEN);
    // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and includes the SDL_WINDOW_FULLSCREEN
    // bit, so the whole mask is compared; a plain truth test would also accept ordinary
    // fullscreen.
    EXPECT_EQ(flags() & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    display.set_window_mode(WindowMode::WINDOWED);
    EXPECT_FALSE(flags() & SDL_WINDOW_FULLSCREEN);
    EXPECT_FALSE(flags() & SDL_WINDOW_BORDERLESS);
    EXPECT_EQ(gl->window->get_mode(), WindowMode::WINDOWED);

    display.set_anti_aliasing(AntiAliasing::MSAA_4X);
    // Only a range is checked, as a driver may offer fewer samples than the 4 asked for.
    EXPECT_GT(gl->backend->get_msaa(), 0);
    EXPECT_LE(gl->backend->get_msaa(), 4);
    display.set_anti_aliasing(AntiAliasing::OFF);
    EXPECT_EQ(gl->backend->get_msaa(), 0);
}

TEST_F(DisplayTest, WithAWindowTheSystemClipboardAndPointerAreUsed) {
    REQUIRE_GL();
    display.attach(gl->window.get(), gl->backend.get());
    display.set_clipboard("copied ➤ 42");
    // SDL allocates this string for the caller, who has to release it with SDL_free.
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "copied ➤ 42");
    SDL_free(text);
    // Set behind the display's back, so a copy remembered from set_clipboard would give the wrong
    // text.
    SDL_SetClipboardText("pasted → in");
    EXPECT_EQ(display.get_clipboard(), "pasted → in");

    display.set_pointer_visible(false);
    // SDL_QUERY reports the cursor's state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // A window attached later keeps the hidden pointer.
    display.attach(nullptr, nullptr);
    display.attach(gl->window.get(), gl->backend.get());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    display.set_pointer_visible(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(FramePacing, AnExplicitCapWinsAndSyncTheDriverCannotGiveIsPacedToTheScreen) {
    struct Case {
        const char* what;
        int max_fps;
        bool wanted, active;
        int refresh;
        int cap;
    };
    // A cap of 0 means no limit. A max_fps above 0 is returned as it is, even when sync works.
    // Otherwise a cap is needed only when sync is wanted but not active: it is the refresh rate,
    // 75 for a 75 Hz screen, or 60 when the rate is reported as 0.
    const Case cases[] = {
        {"sync works: the swap waits", 0, true, true, 144, 0},
        {"sync off and no cap: as fast as it goes", 0, false, false, 60, 0},
        {"a virtual display without sync", 0, true, false, 75, 75},
        {"no refresh rate known", 0, true, false, 0, 60},
        {"the cap of a browser build", 30, true, true, 60, 30},
        {"a cap with sync missing", 30, true, false, 144, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::frame_cap(c.max_fps, c.wanted, c.active, c.refresh), c.cap) << c.what;
}

}  // namespace
}  // namespace eng::test
