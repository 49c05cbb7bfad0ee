#include <gtest/gtest.h>

#include <string>

#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"
#include "main/battle/interface/battle_interface.h"
#include "main/battle/interface/unit_sheet/unit_sheet_popup.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/ui/ui_glob.h"
#include "tests/battle/battle_window.h"

namespace quib::test {
namespace {

// The battle at its start, mid-battle with a foe inspected, and at the popup of a lost battle.
TEST(BattleInAWindow, StartInspectAndDefeatOnScreen) {
    BattleWindow window;
    if (!window.open(3, {300.0, 0.0})) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    BattleArena& arena = *window.arena;
    auto frames = [&](double seconds) { window.frames(seconds); };
    auto shot = [&](const char* name) { window.shot(name); };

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
    EXPECT_TRUE(BattleGlob::get().is_battle_paused());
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
