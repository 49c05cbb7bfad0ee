#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {

class Window;
class RenderBackend;

// Numbers as the display settings store them.
enum class WindowMode { FULLSCREEN = 0, BORDERLESS = 1, WINDOWED = 2 };
enum class AntiAliasing { OFF = 0, MSAA_2X = 1, MSAA_4X = 2, MSAA_8X = 3 };
int anti_aliasing_samples(AntiAliasing aa);

// The process's display services. Headless (no window), settings are kept and reported but change
// nothing on screen, so the game's settings code runs the same in tests.
class Display {
public:
    static Display& get();

    void set_window_mode(WindowMode mode);
    WindowMode get_window_mode() const { return mode_; }
    void set_anti_aliasing(AntiAliasing aa);
    AntiAliasing get_anti_aliasing() const { return aa_; }

    // 0 means no cap.
    void set_max_fps(int fps) { max_fps_ = fps < 0 ? 0 : fps; }
    int get_max_fps() const { return max_fps_; }
    void set_vsync(bool on);
    bool is_vsync() const { return vsync_; }

    // The input's mouse mode is the one record of it, so a window opened later keeps the choice.
    void set_pointer_visible(bool visible);
    bool is_pointer_visible() const;

    // The system clipboard while a window exists; an in-process one headless.
    void set_clipboard(const std::string& text);
    std::string get_clipboard() const;

    void set_window_title(const std::string& title);
    // The window's drawable size in pixels (the design size headless).
    Vector2i get_window_size() const;

    // The platform layer connects the live window and backend; nullptr detaches.
    void attach(Window* window, RenderBackend* backend);
    Window* get_window() const { return window_; }
    void reset();

private:
    Display() = default;
    Window* window_ = nullptr;
    RenderBackend* backend_ = nullptr;
    WindowMode mode_ = WindowMode::WINDOWED;
    AntiAliasing aa_ = AntiAliasing::OFF;
    std::string clipboard_;
    int max_fps_ = 0;
    bool vsync_ = true;
};

}  // namespace eng
