#include "tests/battle/battle_window.h"

#include <gtest/gtest.h>

#include <string>

#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"
#include "main/battle/interface/battle_interface.h"
#include "main/battle/interface/unit_plate/unit_plate.h"
#include "main/battle/interface/unit_sheet/unit_sheet_popup.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/ui/ui_glob.h"

namespace quib::test {
namespace {

// The battle at its start, mid-battle with a foe inspected, and at the popup of a lost battle.
TEST(BattleInAWindow, StartInspectAndDefeatOnScreen) {
    BattleWindow window;
    if (!window.open(3, {300.0, 0.0}))
        GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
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
    foe->get_unit_info()->add_effect(
        EffectGlob::get().create_debuff_effect(nullptr, DebuffType::TOXIN, Effect::ENDLESS));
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

// A small and a big battle as the window shows them once the battle camera has framed both sides:
// every unit, feet and head, on screen and clear of the plates docked at the sides.
TEST(BattleInAWindow, EveryUnitOfBothSidesIsInViewClearOfThePlates) {
    struct Case {
        int heroes;
        int foes;
        const char* shot;
    };
    for (const Case c : {Case{3, 4, "quib_battle_3v4.png"}, Case{4, 8, "quib_battle_4v8.png"}}) {
        BattleWindow window;
        if (!window.open(5, {300.0, 0.0}, c.heroes, c.foes))
            GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
        BattleArena& arena = *window.arena;
        arena.start();
        // Long enough for the hand-over and for the sides to walk to their slots.
        window.frames(4.5);
        window.shot(c.shot);
        ASSERT_TRUE(BattleGlob::get().is_active()) << c.shot;
        const eng::Transform2D to_screen = window.app.get_renderer().get_canvas_transform();
        std::vector<eng::Rect2> plates;
        arena.world.main->find_descendant<UnitPlate>([&](const UnitPlate& plate) {
            if (plate.is_visible_in_tree()) plates.push_back(plate.get_global_rect());
            return false;
        });
        EXPECT_EQ(plates.size(), static_cast<size_t>(c.heroes + c.foes)) << c.shot;
        std::vector<UnitRoot*> units = arena.heroes;
        units.insert(units.end(), arena.foes.begin(), arena.foes.end());
        ASSERT_EQ(units.size(), static_cast<size_t>(c.heroes + c.foes));
        for (UnitRoot* unit : units) {
            const eng::Vector2 feet = unit->get_unit_body()->get_global_position();
            for (const eng::Vector2 at : {feet, feet - eng::Vector2(0.0, 110.0)}) {
                const eng::Vector2 p = to_screen.xform(at);
                EXPECT_TRUE(p.x > 0.0 && p.x < 1408.0 && p.y > 0.0 && p.y < 792.0)
                    << c.shot << ": " << unit->get_name() << " at " << p.x << "," << p.y;
                for (const eng::Rect2& plate : plates) {
                    EXPECT_FALSE(plate.has_point(p)) << c.shot << ": a plate covers " << unit->get_name();
                }
            }
        }
    }
}

}  // namespace
}  // namespace quib::test
