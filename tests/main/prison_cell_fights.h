#pragma once
// A new game in the prison cell, past its wake-up talk, and the way its mess hall fight begins: the
// steps that the scenarios around the cell's fights share.

#include <gtest/gtest.h>

#include "main/battle/battle_glob.h"
#include "main/dialogue/dia_glob.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zones/imperium_prison/imperium_cell_script.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {

class PrisonCellFights : public MainTest {
protected:
    Map* new_game_past_the_wake_up_talk() {
        start_new_game_in_the_cell("Onlookers");
        Map* cell = ZoneGlob::get().get_map();
        if (!cell) return nullptr;
        await_talk(3.0);
        read_through();
        return cell;
    }
    void await_talk(double seconds) {
        for (int i = 0; i < int(seconds * 60) && !DiaGlob::get().foreground_handle(); ++i) step_frames(1);
    }
    void put_led_hero_at(eng::Vector2 at) {
        PartyGlob::get().get_active_hero_root()->get_unit_body()->set_global_position(at);
        step_frames(3);
    }
    // Opens the mess hall by the gate talk's fight answer and lets the bruiser start his fight.
    void start_the_bruiser_fight(Map& cell) {
        auto* script = dynamic_cast<ImperiumCellScript*>(cell.get_node_or_null("ImperiumCellScript"));
        ASSERT_NE(script, nullptr);
        put_led_hero_at(script->mess_hall_dialogue.get()->get_global_position());
        press("interact");
        await_talk(1.0);
        read_through();  // the first answer is the fight
        auto* bruiser = dynamic_cast<MessHallBruiser*>(cell.get_node_or_null("MessHallBruiser"));
        ASSERT_NE(bruiser, nullptr);
        put_led_hero_at(bruiser->get_global_position() + eng::Vector2(60, 0));
        await_talk(1.0);
        read_through();
        for (int i = 0; i < 300 && !BattleGlob::get().is_active(); ++i) step_frames(1);
        ASSERT_TRUE(BattleGlob::get().is_active());
    }
};

}  // namespace quib::main_test
