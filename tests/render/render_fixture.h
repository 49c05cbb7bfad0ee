#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/window.h"
#include "engine/render/canvas.h"
#include "engine/render/gl_backend.h"
#include "engine/render/image.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"

namespace eng::test {

// A node that draws whatever the test hands it and counts its redraws.
class Drawn : public Node2D {
public:
    explicit Drawn(std::function<void(Canvas&)> paint = {}) : paint_(std::move(paint)) {}
    void _draw(Canvas& canvas) override {
        ++draws;
        if (paint_) paint_(canvas);
    }
    void set_paint(std::function<void(Canvas&)> paint) {
        paint_ = std::move(paint);
        queue_redraw();
    }
    int draws = 0;

private:
    std::function<void(Canvas&)> paint_;
};

// A 10 × 10 square at the item's origin.
inline std::function<void(Canvas&)> square(Color c = {}) {
    return [c](Canvas& canvas) { canvas.draw_rect(Rect2(0, 0, 10, 10), c); };
}

// A tree drawn by the real renderer into the null backend.
struct HeadlessScene {
    SceneTree tree;
    NullBackend backend;
    Renderer renderer{backend};
    HeadlessScene() { renderer.attach(tree); }
    Node* root() { return tree.get_root(); }
    void frame() { tree.step(1.0 / 60); }
    // The draw records of one item this frame.
    std::vector<NullBackend::Record> of(const Object* item) const {
        std::vector<NullBackend::Record> out;
        for (const auto& r : backend.records())
            if (r.item_id == item->get_instance_id()) out.push_back(r);
        return out;
    }
};

// The one hidden window and OpenGL context the windowed tests share. Null when no display can be
// had; tests then skip with the reason.
struct GlContext {
    static GlContext* get();
    static const char* skip_reason() {
        return "no OpenGL 3.3 context can be made here (no display: run the tests under xvfb-run)";
    }
    void make_current();
    std::unique_ptr<Window> window;
    std::unique_ptr<GlBackend> backend;
};

// The first pixel that differs by more than a rounding step, or an empty string.
inline std::string first_difference(const Image& got, const Image& want) {
    if (got.get_size() != want.get_size()) return "the pictures differ in size";
    for (int y = 0; y < want.get_height(); ++y)
        for (int x = 0; x < want.get_width(); ++x) {
            Color a = got.get_pixel(x, y), b = want.get_pixel(x, y);
            if (std::abs(a.r - b.r) > 1.5 / 255 || std::abs(a.g - b.g) > 1.5 / 255 ||
                std::abs(a.b - b.b) > 1.5 / 255)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(int(a.r * 255 + 0.5)) + " " + std::to_string(int(a.g * 255 + 0.5)) +
                       " " + std::to_string(int(a.b * 255 + 0.5)) + ", painting gives " +
                       std::to_string(int(b.r * 255 + 0.5)) + " " + std::to_string(int(b.g * 255 + 0.5)) +
                       " " + std::to_string(int(b.b * 255 + 0.5));
        }
    return {};
}

}  // namespace eng::test

#define REQUIRE_GL()                                                \
    ::eng::test::GlContext* gl = ::eng::test::GlContext::get();     \
    if (!gl) GTEST_SKIP() << ::eng::test::GlContext::skip_reason(); \
    gl->make_current()
