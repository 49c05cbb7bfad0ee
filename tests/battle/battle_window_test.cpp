#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"
#include "main/battle/interface/battle_interface.h"
#include "main/battle/interface/unit_inspect/unit_inspect_popup.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/ui/ui_glob.h"
#include "tests/battle/battle_arena.h"
#include "tests/support/test_user_dir.h"

namespace quib::test {
namespace {

// The arena's battle drawn in a real window: at its start, mid-battle with a foe inspected, and at
// the popup of a lost battle. The shots go to the temporary folder (QUIB_SHOT_DIR overrides it).
TEST(BattleInAWindow, StartInspectAndDefeatOnScreen) {
    eng::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    eng::App app(settings);
    if (!app.init()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    app.get_renderer().set_clear_color(eng::Color(0.16, 0.15, 0.13, 1));
    test_support::TestUserDir user_dir;
    BattleArena arena(3);
    // Between the two sides, so both are in view as they close in.
    arena.camera->set_position({300.0, 0.0});
    app.get_renderer().attach(arena.world.tree);
    const char* dir_env = std::getenv("QUIB_SHOT_DIR");
    const std::filesystem::path dir = dir_env ? dir_env : std::filesystem::temp_directory_path();
    auto frames = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) arena.world.step(1.0 / 60.0);
    };
    auto shot = [&](const char* name) {
        arena.world.step(1.0 / 60.0);
        const std::string path = (dir / name).string();
        EXPECT_TRUE(app.save_screenshot(path)) << path;
        app.get_window().swap();
        EXPECT_FALSE(eng::Image::load(path).is_empty()) << path;
    };

    arena.start();
    frames(1.3);
    shot("quib_battle_start.png");
    ASSERT_TRUE(BattleGlob::get().is_active());
    ASSERT_NE(arena.world.battle->battle_interface.get(), nullptr);

    frames(2.5);
    UnitRoot* foe = arena.foes.front();
    foe->get_unit_info()->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::TOXIN, Effect::ENDLESS));
    foe->get_unit_info()->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::OPEN, 4.0));
    foe->get_unit_info()->add_effect(EffectGlob::get().create_buff_effect(nullptr, BuffType::QUICK, 6.5));
    UnitInspectPopup* popup = UiGlob::get().show_unit_inspect(*foe);
    frames(0.5);
    shot("quib_battle_inspect.png");
    EXPECT_TRUE(BattleGlob::get().is_battle_paused);
    popup->close();
    frames(0.5);

    // The party falls; the root scene's defeat handler would show the popup from the first slain hero.
    for (UnitRoot* hero : arena.heroes) {
        UnitInfo* info = hero->get_unit_info();
        info->killed_by_name = "Spikeclops";
        info->killed_by_skill_name = "Bite";
        info->current_health = 0;
        info->set_to_dead();
    }
    EXPECT_FALSE(BattleGlob::get().is_active());
    frames(0.5);
    ASSERT_NE(BattleDefeatPopup::show_popup("Spikeclops", "Bite"), nullptr);
    frames(0.5);
    shot("quib_battle_lost.png");
}

}  // namespace
}  // namespace quib::test
