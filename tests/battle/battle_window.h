#pragma once
// The arena's battle drawn in a real window, for tests that look at the battle's screens. Set
// QUIB_SHOT_DIR to keep the shots.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "tests/battle/battle_arena.h"
#include "tests/support/hidden_window.h"
#include "tests/support/shot_path.h"
#include "tests/support/test_user_dir.h"

namespace quib::test {

class BattleWindow {
public:
    BattleWindow() : app(test_support::hidden_window_settings()) {}

    // False when no window can be opened here; the arena then does not exist.
    bool open(uint64_t seed, eng::Vector2 camera_at, int heroes = 3, int foes = 4) {
        if (!app.init()) return false;
        app.get_renderer().set_clear_color(eng::Color(0.16, 0.15, 0.13, 1));
        arena = std::make_unique<BattleArena>(seed, heroes, foes);
        arena->camera->set_position(camera_at);
        app.get_renderer().attach(arena->world.tree);
        return true;
    }

    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) arena->world.step(1.0 / 60.0);
    }

    // Draws one more frame and saves it under `name`.
    void shot(const char* name) {
        arena->world.step(1.0 / 60.0);
        const std::string path = test_support::shot_path(name);
        EXPECT_TRUE(app.save_screenshot(path)) << path;
        app.get_window().swap();
        EXPECT_FALSE(eng::Image::load(path).is_empty()) << path;
    }

    test_support::TestUserDir user_dir;
    eng::App app;
    std::unique_ptr<BattleArena> arena;

private:
};

}  // namespace quib::test
