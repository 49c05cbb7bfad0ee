/*
 * Builds one hidden window and GL backend on the first request and keeps the outcome, null
 * included, so a failed setup is not tried again.
 */
#include "tests/render/render_fixture.h"

#include "engine/platform/window.h"
#include "engine/render/backend.h"
#include "tests/support/hidden_window.h"

namespace eng::test {

GlContext* GlContext::get() {
    static std::unique_ptr<GlContext> ctx = [] {
        auto w = Window::create(test_support::hidden_window_settings("render tests"));
        if (!w) return std::unique_ptr<GlContext>();
        auto b = std::make_unique<GlBackend>();
        if (!b->is_ready()) return std::unique_ptr<GlContext>();
        // The struct declares window before backend, so its destruction frees the backend first.
        auto c = std::make_unique<GlContext>();
        c->window = std::move(w);
        c->backend = std::move(b);
        return c;
    }();
    return ctx.get();
}

void GlContext::make_current() {
    window->make_current();
    set_active_backend(backend.get());
}

}  // namespace eng::test
