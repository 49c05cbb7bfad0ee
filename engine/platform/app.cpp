/*
 * Runs a windowed game: it opens the window, GL backend and renderer, then repeats frames until
 * something asks to quit. Each frame measures the elapsed time, feeds SDL events to Input and the
 * scene tree, steps the tree, which also draws, then swaps and waits if a frame cap applies.
 * Quitting only sets a flag and an exit code, which the loop checks. renderer_ doubles as the sign
 * that init succeeded.
 */
#include "engine/platform/app.h"

#include <SDL.h>

#include "engine/audio/audio_server.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/display.h"
#include "engine/render/gl_backend.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {
// A frame longer than this (a stall, a debugger stop) counts as this long.
constexpr double MaxFrameDelta = 0.25;
}  // namespace

// The tree exists from construction, so a game can fill it before init opens a window.
App::App(WindowSettings settings) : settings_(std::move(settings)), tree_(std::make_unique<SceneTree>()) {
    tree_->set_clock_mode(SceneTree::ClockMode::REAL);
}

// Teardown runs from user to used: the renderer goes before the backend it draws with, and the
// backend before the window. Display lets go of both before they are destroyed.
App::~App() {
    renderer_.reset();
    tree_.reset();
    Display::get().attach(nullptr, nullptr);
    // Closes the sound device only if this App opened it.
    if (opened_sound_) AudioServer::get().close_device();
    // Another backend may have become active since, and that one is left in place.
    if (get_active_backend() == backend_.get()) set_active_backend(nullptr);
    backend_.reset();
    window_.reset();
}

bool App::init() {
    if (renderer_) return true;
    window_ = Window::create(settings_);
    if (!window_) return false;
    backend_ = std::make_unique<GlBackend>();
    if (!backend_->is_ready()) {
        backend_.reset();
        window_.reset();
        return false;
    }
    set_active_backend(backend_.get());
    renderer_ = std::make_unique<Renderer>(*backend_);
    renderer_->set_design_size(settings_.size.to_vector2());
    renderer_->attach(*tree_);
    init_sdl_input();
    // Without a sound device the game runs on silently (the audio server logs why).
    opened_sound_ = settings_.sound && AudioServer::get().is_null() && AudioServer::get().open_device();
    Display::get().attach(window_.get(), backend_.get());
    update_window_size();
    last_ticks_ = SDL_GetPerformanceCounter();
    return true;
}

// Builds the map from window points to design coordinates. With a drawable twice the window's
// width, a viewport 1200 wide starting at x 200 and a design width of 800, the scale is 2 * 800 /
// 1200 = 1.33 and the origin -133.3, so window x 100 lands on design x 0. The lower limit of 1 on
// the viewport size avoids division by zero.
void App::update_window_size() {
    Vector2i drawable = window_->get_drawable_size();
    renderer_->set_window_size(drawable);
    // Pointer events arrive in window points; HiDPI drawables are larger than the window.
    Vector2i points = window_->get_size();
    double sx = points.x > 0 ? static_cast<double>(drawable.x) / points.x : 1.0;
    double sy = points.y > 0 ? static_cast<double>(drawable.y) / points.y : 1.0;
    Rect2 vp = renderer_->get_viewport_rect();
    Vector2 design = renderer_->get_design_size();
    Transform2D t;
    t.x = {sx * design.x / std::max(vp.size.x, 1.0), 0};
    t.y = {0, sy * design.y / std::max(vp.size.y, 1.0)};
    t.origin = {-vp.position.x * design.x / std::max(vp.size.x, 1.0),
                -vp.position.y * design.y / std::max(vp.size.y, 1.0)};
    Input::get().set_window_to_viewport(t);
    Input::get().set_window_size(points.to_vector2());
}

void App::handle_event(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        // The tree announces the quit so the game can settle before the loop ends.
        tree_->quit(0);
        quit(0);
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            update_window_size();
        return;
    }
    // One SDL event can yield several engine events; Input gets each before the tree does.
    for (auto& ev : input_events_from_sdl(e)) {
        Input::get().parse_input_event(ev);
        tree_->push_input(ev);
    }
}

void App::pump_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
}

bool App::iterate() {
    if (!renderer_ || quitting_) return false;
    uint64_t frame_start = SDL_GetPerformanceCounter();
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // A stall of 1.2 s reaches the tree as 0.25 s.
    double dt = std::min((frame_start - last_ticks_) / freq, MaxFrameDelta);
    last_ticks_ = frame_start;
    pump_events();
    // A quit among the events ends the loop without another tree step.
    if (quitting_) return false;
    Input::get().set_canvas_transform(renderer_->get_canvas_transform());
    // The tree draws through the renderer's hook at the end of its step.
    tree_->step(dt);
    // The frame is still finished and shown; the false result comes at the end.
    if (tree_->is_quit_requested()) quit(tree_->get_exit_code());
    // Read before the swap, since a GL back buffer's content is undefined afterwards.
    if (!screenshot_path_.empty()) {
        save_screenshot(screenshot_path_);
        screenshot_path_.clear();
    }
    window_->swap();
    const Display& display = Display::get();
    if (int cap = frame_cap(display.get_max_fps(), display.is_vsync(), window_->is_vsync_active(),
                            window_->get_refresh_rate());
        cap > 0) {
        double spent = (SDL_GetPerformanceCounter() - frame_start) / freq;
        double budget = 1.0 / cap;
        // With a cap of 60 the budget is 16.7 ms; after 10 ms of work the remaining 6.7 is cut to
        // a 6 ms delay.
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    return !quitting_;
}

// An explicit limit wins even when vsync works. Without one, wanted but inactive vsync gives the
// refresh rate, such as 144, or 60 if the rate is unknown.
int App::frame_cap(int max_fps, bool vsync_wanted, bool vsync_active, int refresh_rate) {
    if (max_fps > 0) return max_fps;
    if (vsync_wanted && !vsync_active) return refresh_rate > 0 ? refresh_rate : 60;
    return 0;
}

int App::run() {
    if (!init()) return 1;
    while (iterate()) {
    }
    return exit_code_;
}

void App::quit(int exit_code) {
    exit_code_ = exit_code;
    quitting_ = true;
}

bool App::save_screenshot(const std::string& path) {
    if (!backend_) return false;
    Image shot = backend_->read_screen();
    if (shot.is_empty()) {
        log_error(strf("[Platform] no frame to save as \"%s\"", path.c_str()));
        return false;
    }
    bool ok = shot.save_png(path);
    if (ok) log_info(strf("[Platform] screenshot saved to \"%s\"", path.c_str()));
    return ok;
}

}  // namespace eng
