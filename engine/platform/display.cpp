/*
 * Keeps the chosen display settings in one process-wide object and passes them on to a window and
 * render backend when these are attached. Setters record first and forward second, so a choice
 * made while headless takes effect at the next attach. Pointer visibility is held by Input
 * instead.
 */
#include "engine/platform/display.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/backend.h"

namespace eng {

int anti_aliasing_samples(AntiAliasing aa) {
    switch (aa) {
        case AntiAliasing::MSAA_2X: return 2;
        case AntiAliasing::MSAA_4X: return 4;
        case AntiAliasing::MSAA_8X: return 8;
        default: return 0;
    }
}

Display& Display::get() {
    static Display display;
    return display;
}

void Display::attach(Window* window, RenderBackend* backend) {
    window_ = window;
    backend_ = backend;
    if (window_) {
        window_->set_mode(mode_);
        window_->set_vsync(vsync_);
        SDL_ShowCursor(is_pointer_visible() ? SDL_ENABLE : SDL_DISABLE);
    }
    if (backend_) backend_->set_msaa(anti_aliasing_samples(aa_));
}

// The attached pointers outlive the assignment, which would null them. Defaults are only recorded
// here: neither window nor backend is called.
void Display::reset() {
    Window* w = window_;
    RenderBackend* b = backend_;
    *this = Display();
    window_ = w;
    backend_ = b;
}

void Display::set_window_mode(WindowMode mode) {
    if (mode != WindowMode::FULLSCREEN && mode != WindowMode::BORDERLESS && mode != WindowMode::WINDOWED)
        return;
    mode_ = mode;
    if (window_) window_->set_mode(mode);
}

void Display::set_anti_aliasing(AntiAliasing aa) {
    // An unknown value, say 7, becomes OFF and so 0 samples, whereas an unknown window mode leaves
    // the current one.
    if (aa != AntiAliasing::MSAA_2X && aa != AntiAliasing::MSAA_4X && aa != AntiAliasing::MSAA_8X)
        aa = AntiAliasing::OFF;
    aa_ = aa;
    if (backend_) backend_->set_msaa(anti_aliasing_samples(aa));
}

void Display::set_vsync(bool on) {
    // Holds the request; whether the driver granted it is the window's is_vsync_active().
    vsync_ = on;
    if (window_) window_->set_vsync(on);
}

void Display::set_pointer_visible(bool visible) {
    Input::get().set_mouse_mode(visible ? MouseMode::VISIBLE : MouseMode::HIDDEN);
}

bool Display::is_pointer_visible() const { return Input::get().get_mouse_mode() == MouseMode::VISIBLE; }

void Display::set_clipboard(const std::string& text) {
    clipboard_ = text;
    if (window_) SDL_SetClipboardText(text.c_str());
}

std::string Display::get_clipboard() const {
    if (!window_) return clipboard_;
    char* text = SDL_GetClipboardText();
    // SDL owns the buffer's allocation, so the text is copied before SDL_free; a null would be
    // invalid for std::string.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void Display::set_window_title(const std::string& title) {
    if (window_) window_->set_title(title);
}

Vector2i Display::get_window_size() const {
    if (window_) return window_->get_drawable_size();
    return {1408, 792};
}

}  // namespace eng
