#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/display.h"

struct SDL_Window;

namespace eng {

struct WindowSettings {
    std::string title = "QuibRPG";
    Vector2i size{1408, 792};
    bool resizable = true;
    bool hidden = false;  // benchmarks and tests draw without showing the window
    bool vsync = true;
    bool sound = true;  // the App opens the sound device
};

// An SDL window with an OpenGL 3.3 core context.
class Window {
public:
    // nullptr with a "[Platform] ..." line when no window or context can be had.
    static std::unique_ptr<Window> create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void set_mode(WindowMode mode);
    WindowMode get_mode() const { return mode_; }
    void set_title(const std::string& title);
    void set_vsync(bool on);
    // Whether swaps wait for the screen: false when sync is off or the driver cannot give it.
    bool is_vsync_active() const { return vsync_active_; }
    // The screen's refresh rate, 60 where the display does not say.
    int get_refresh_rate() const;
    Vector2i get_size() const;
    Vector2i get_drawable_size() const;
    void swap();
    // Makes this window's GL context the one that drawing uses (several windows: tests, tools).
    void make_current();
    SDL_Window* get_sdl_window() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    WindowMode mode_ = WindowMode::WINDOWED;
    bool vsync_active_ = false;
};

// Starts SDL's video once; false with a logged reason when there is no display.
bool init_video();

// Keeps memory freed at the end of a frame with the process, so the next frame does not fault it in
// afresh. Windows ask for it when made; calling it again changes nothing.
void keep_freed_memory();

}  // namespace eng
