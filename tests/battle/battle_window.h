#pragma once
// The arena's battle drawn in a real window, for tests that look at the battle's screens. The shots
// go to the temporary folder (QUIB_SHOT_DIR overrides it).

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
#include "tests/support/shot_window.h"

namespace quib::test {

class BattleWindow {
public:
    BattleWindow() = default;

    // False when no window can be opened here; the arena then does not exist.
    bool open(uint64_t seed, eng::Vector2 camera_at, int heroes = 3, int foes = 4) {
        if (!window.open(eng::Color(0.16, 0.15, 0.13, 1))) return false;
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
        window.save(name);
    }

    test_support::ShotWindow window;
    eng::App& app = window.app;
    std::unique_ptr<BattleArena> arena;
};

}  // namespace quib::test
