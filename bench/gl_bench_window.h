#pragma once
// The hidden window and OpenGL backend the benchmarks that draw for real share: one per run, made
// on first use; none where no context can be made.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "engine/platform/window.h"
#include "engine/render/gl_backend.h"

namespace bench {

struct GlBench {
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::GlBackend> backend;

    static GlBench* get() {
        static std::unique_ptr<GlBench> bench = [] {
            eng::WindowSettings s;
            s.title = "render benchmark";
            s.hidden = true;
            s.vsync = false;
            s.resizable = false;
            auto b = std::make_unique<GlBench>();
            b->window = eng::Window::create(s);
            if (!b->window) return std::unique_ptr<GlBench>();
            b->backend = std::make_unique<eng::GlBackend>();
            if (!b->backend->is_ready()) return std::unique_ptr<GlBench>();
            return b;
        }();
        return bench.get();
    }
    // The shared window made current for a benchmark, or none, the benchmark then skipped.
    static GlBench* open(benchmark::State& state);
};

// Page faults of the calling thread so far: memory a frame touches for the first time (fresh buffer
// storage, containers grown anew) costs the main thread kernel time that instruction counts miss.
inline double thread_page_faults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_minflt + u.ru_majflt);
}

inline constexpr const char* NoGl =
    "skipped: no OpenGL 3.3 context can be made here (no display: run under xvfb-run)";

inline GlBench* GlBench::open(benchmark::State& state) {
    GlBench* gl = get();
    if (!gl) {
        state.SkipWithError(NoGl);
        return nullptr;
    }
    gl->window->make_current();
    return gl;
}

}  // namespace bench
