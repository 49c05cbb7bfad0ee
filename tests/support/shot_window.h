#pragma once
// A hidden real window for tests that look at the game's screens. Set QUIB_SHOT_DIR to keep the shots.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "tests/support/hidden_window.h"
#include "tests/support/shot_path.h"
#include "tests/support/test_user_dir.h"

namespace test_support {

class ShotWindow {
public:
    ShotWindow() : app(hidden_window_settings()) {}

    // False when no window can be opened here (the tests then run under xvfb-run).
    bool open(eng::Color clear) {
        if (!app.init()) return false;
        app.get_renderer().set_clear_color(clear);
        return true;
    }

    // Saves the frame last drawn under `name` and checks that it reads back.
    void save(const char* name) {
        const std::string path = shot_path(name);
        EXPECT_TRUE(app.save_screenshot(path)) << path;
        app.get_window().swap();
        EXPECT_FALSE(eng::Image::load(path).is_empty()) << path;
    }

    TestUserDir user_dir;
    eng::App app;

private:
};

}  // namespace test_support
