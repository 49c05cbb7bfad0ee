/*
 * Drives a chief and a battle in a real window and takes two screenshots, so it covers drawing
 * that a headless run cannot. Each wait gives the battle time to reach the state that the next
 * check or shot relies on. Without a window the test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include "main/battle/battle_glob.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_system.h"
#include "main/chief/controls/chief_controls.h"
#include "main/input_map.h"
#include "tests/battle/battle_window.h"

namespace quib::test {
namespace {

// The chief's hand dealt on screen, then a thrown poison on its way to the foes.
TEST(ChiefInAWindow, CardsAndAGadgetOnScreen) {
    BattleWindow window;
    if (!window.open(34, {500.0, 0.0}))
        GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    install_game_input_map();
    BattleArena& arena = *window.arena;
    ChiefSystem& chief = *arena.world.chief;
    chief.set_chief_type(ChiefGlob::ChiefType::GHOSTLY_GAMBLER);
    chief.battle_gadgets = {ChiefGadget::POISON, ChiefGadget::FAIRY, ChiefGadget::MEDS, -1};
    // Passive heroes and frozen foes keep the fight from changing the scene while the cards are
    // dealt.
    arena.world.battle->debug_passive_heroes = true;
    arena.world.battle->debug_freeze_foes = true;
    arena.start();
    window.frames(1.0);
    ASSERT_TRUE(BattleGlob::get().is_active());
    ASSERT_NE(chief.get_chief_controls(), nullptr);
    window.frames(5.0);
    ASSERT_EQ(chief.hand.size(), 3u);
    window.frames(1.2);
    window.shot("quib_chief_cards.png");

    chief.on_card_input(chief.hand.front().get());
    window.frames(0.2);
    chief.get_chief_controls()->use_gadget();
    window.frames(0.35);
    window.shot("quib_chief_gadget.png");
    // The spent POISON has left slot 0 and FAIRY, formerly in slot 1, has moved up.
    EXPECT_EQ(chief.battle_gadgets[0], ChiefGadget::FAIRY);
}

}  // namespace
}  // namespace quib::test
