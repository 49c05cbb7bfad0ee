#pragma once
// A hidden real window for tests that look at the game's screens. The shots go to the temporary
// folder (QUIB_SHOT_DIR overrides it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "tests/support/test_user_dir.h"

namespace test_support {

class ShotWindow {
public:
    ShotWindow() : app(settings()) {}

    // False when no window can be opened here (the tests then run under xvfb-run).
    bool open(eng::Color clear) {
        if (!app.init()) return false;
        app.get_renderer().set_clear_color(clear);
        return true;
    }

    // Saves the frame last drawn under `name` and checks that it reads back.
    void save(const char* name) {
        const char* dir_env = std::getenv("QUIB_SHOT_DIR");
        const std::filesystem::path dir = dir_env ? dir_env : std::filesystem::temp_directory_path();
        const std::string path = (dir / name).string();
        EXPECT_TRUE(app.save_screenshot(path)) << path;
        app.get_window().swap();
        EXPECT_FALSE(eng::Image::load(path).is_empty()) << path;
    }

    TestUserDir user_dir;
    eng::App app;

private:
    static eng::WindowSettings settings() {
        eng::WindowSettings s;
        s.hidden = true;
        s.vsync = false;
        return s;
    }
};

}  // namespace test_support
