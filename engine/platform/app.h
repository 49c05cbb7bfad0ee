#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/window.h"

union SDL_Event;

namespace eng {

class GlBackend;
class Renderer;
class SceneTree;

// The windowed game's main loop: events, one tree step with real time, drawing, swap, frame cap.
class App {
public:
    explicit App(WindowSettings settings = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window, the GL context and the renderer; false (logged) when that fails.
    bool init();
    bool is_initialized() const { return renderer_ != nullptr; }

    SceneTree& get_tree() { return *tree_; }
    Renderer& get_renderer() { return *renderer_; }
    GlBackend& get_backend() { return *backend_; }
    Window& get_window() { return *window_; }

    // Runs frames until the window closes or the tree quits; returns the exit code.
    int run();
    // One frame; false once the game should stop. A browser build would call this per animation frame.
    bool iterate();
    void quit(int exit_code = 0);

    // Frames a second to pace to by hand (0: none). Sync that was asked for and the driver cannot
    // give (a virtual display, some remote desktops) is paced to the screen's refresh rate.
    static int frame_cap(int max_fps, bool vsync_wanted, bool vsync_active, int refresh_rate);

    // Writes the last drawn frame as a PNG the next time a frame is drawn.
    void request_screenshot(const std::string& path) { screenshot_path_ = path; }
    // Reads the window as drawn (call after a frame, before the next) and writes it as a PNG.
    bool save_screenshot(const std::string& path);

private:
    void pump_events();
    void handle_event(const SDL_Event& event);
    void update_window_size();

    WindowSettings settings_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlBackend> backend_;
    std::unique_ptr<Renderer> renderer_;
    std::string screenshot_path_;
    uint64_t last_ticks_ = 0;
    int exit_code_ = 0;
    bool quitting_ = false;
    bool opened_sound_ = false;
};

}  // namespace eng
