/*
 * Draws the widget gallery in a real window with the OpenGL backend, once with the default theme
 * and once with the parchment one. The scene tree's steps drive the attached renderer, and the
 * finished screen is read back as an image and sampled for anything but the clear colour. Where no
 * window or no OpenGL 3.3 context can be had, the test is skipped instead of failing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/window.h"
#include "engine/render/gl_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "tests/ui/widget_gallery.h"

namespace eng::test {
namespace {

// The gallery of every widget in a real window, in the default and the parchment theme; with
// QUIB_UI_SHOT_DIR set, each frame is saved there as a PNG to look at.
TEST(WidgetGalleryWindow, DrawsEveryWidgetInBothThemes) {
    WindowSettings settings;
    settings.title = "QuibRPG interface kit";
    settings.vsync = false;
    settings.sound = false;
    auto window = Window::create(settings);
    if (!window) GTEST_SKIP() << "no window can be opened here (run under xvfb-run)";
    GlBackend backend;
    if (!backend.is_ready()) GTEST_SKIP() << "no OpenGL 3.3 context";
    window->make_current();
    // The active backend is a plain pointer to this local object, so it is set back to null at the
    // end of the test.
    set_active_backend(&backend);
    SceneTree tree;
    Renderer renderer(backend);
    renderer.set_window_size(window->get_drawable_size());
    renderer.set_clear_color(Color(0.06, 0.06, 0.08));
    renderer.attach(tree);
    auto* screen = static_cast<Control*>(build_widget_gallery(tree.get_root()));
    if (auto* b = screen->find_child("FocusedButton")) static_cast<Control*>(b)->grab_focus();

    const char* dir = std::getenv("QUIB_UI_SHOT_DIR");
    struct Look {
        const char* name;
        ThemeRef theme;
        Color clear;
    };
    // A null theme leaves the screen on the default look. Each clear colour is also the background
    // the sampling compares against.
    const Look looks[] = {{"default", nullptr, Color(0.06, 0.06, 0.08)},
                          {"parchment", make_parchment_theme(), Color(0.78, 0.70, 0.56)}};
    for (const Look& look : looks) {
        screen->set_theme(look.theme);
        renderer.set_clear_color(look.clear);
        for (int i = 0; i < 3; ++i) {
            tree.step(1.0 / 60);
            window->swap();
        }
        Image shot = backend.read_screen();
        ASSERT_FALSE(shot.is_empty());
        // Something other than the clear colour is drawn across the screen.
        int drawn = 0;
        // Looks at one pixel in each 16 x 16 block. An image of 1280 x 720, for example, would
        // give 80 x 45 = 3600 samples, of which more than 200 have to differ.
        for (int y = 0; y < shot.get_height(); y += 16)
            for (int x = 0; x < shot.get_width(); x += 16)
                if (!shot.get_pixel(x, y).is_equal_approx(look.clear)) ++drawn;
        EXPECT_GT(drawn, 200) << look.name;
        if (dir) shot.save_png(std::string(dir) + "/ui_gallery_" + look.name + ".png");
    }
    set_active_backend(nullptr);
}

}  // namespace
}  // namespace eng::test
