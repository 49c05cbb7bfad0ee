#include "engine/platform/window.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"

namespace eng {

bool init_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // No timer subsystem: the game sets no SDL timers, and its thread, idle but alive at exit, could
    // crash the sanitizers' leak check after every test had passed. Ticks and delays work without it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_error(strf("[Platform] cannot start video: %s", SDL_GetError()));
        return false;
    }
    return true;
}

void keep_freed_memory() {
#if defined(__GLIBC__)
    // The software GL driver takes its frame's scratch in 64 KB blocks and frees them all at the
    // swap. With glibc's small default trim those megabytes went back to the system every frame and
    // were faulted in again, about a thousand page faults in a busy frame. Up to 32 MB freed now stays;
    // blocks of 4 MB and more (whole images) still come straight from the system and go back to it.
    static const bool kept =
        mallopt(M_TRIM_THRESHOLD, 32 << 20) == 1 && mallopt(M_MMAP_THRESHOLD, 4 << 20) == 1;
    (void)kept;
#endif
}

std::unique_ptr<Window> Window::create(const WindowSettings& s) {
    if (!init_video()) return nullptr;
    keep_freed_memory();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* w = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(s.size.x), static_cast<int>(s.size.y), flags);
    if (!w) {
        log_error(strf("[Platform] cannot open the window: %s", SDL_GetError()));
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        log_error(strf("[Platform] cannot create an OpenGL 3.3 core context: %s", SDL_GetError()));
        SDL_DestroyWindow(w);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    win->set_vsync(s.vsync);
    return win;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

void Window::set_mode(WindowMode mode) {
    switch (mode) {
        case WindowMode::FULLSCREEN: SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
        case WindowMode::BORDERLESS:
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            break;
        case WindowMode::WINDOWED:
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowBordered(window_, SDL_TRUE);
            break;
        default: return;
    }
    mode_ = mode;
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::set_vsync(bool on) {
    // Adaptive sync first where offered, then plain sync.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) {
        vsync_active_ = true;
        return;
    }
    vsync_active_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

int Window::get_refresh_rate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

Vector2i Window::get_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Vector2i Window::get_drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::make_current() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

}  // namespace eng
