// A mess hall guard whose wandering had taken him far off when the bruiser's fight began walks the
// whole way back to his battle place, through the real root scene.
#include <gtest/gtest.h>

#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "tests/main/prison_cell_fights.h"

namespace quib::main_test {
namespace {

class GuardWalksBackTest : public PrisonCellFights {
protected:
    static UnitRoot* unit_named(Map& map, const std::string& name) {
        for (const auto& ref : map.map_units) {
            if (UnitRoot* unit = ref.get(); unit && unit->get_name() == name) return unit;
        }
        return nullptr;
    }
    static BattleFormation* side_of(UnitRoot* unit) {
        for (const auto& ref : BattleGlob::get().system()->formations) {
            if (BattleFormation* side = ref.get(); side && side->has_slot_for(unit)) return side;
        }
        return nullptr;
    }
    // The guard stands at `from` as the fight begins; he is at his place within a minute of game time.
    void expect_guard_back_at_his_place_from(eng::Vector2 from) {
        Map* cell = new_game_past_the_wake_up_talk();
        ASSERT_NE(cell, nullptr);
        UnitRoot* guard = unit_named(*cell, "Imperium GuardRoot3");
        ASSERT_NE(guard, nullptr);
        start_the_bruiser_fight(*cell);
        BattleFormation* side = side_of(guard);
        ASSERT_NE(side, nullptr) << "the guard fights the bruiser's fight";
        UnitBody* body = guard->get_unit_body();
        body->set_global_position(from);
        const auto away = [&] {
            return body->get_global_position().distance_to(side->get_position_for(guard));
        };
        for (int i = 0; i < 60 * 60 && away() > 40.0; ++i) step_frames(1);
        const eng::Vector2 at = body->get_global_position(), place = side->get_position_for(guard);
        EXPECT_LE(away(), 40.0) << "from " << from.x << "," << from.y << " he stopped at " << at.x << ","
                                << at.y << ", short of his place at " << place.x << "," << place.y;
    }
};

TEST_F(GuardWalksBackTest, FromTheFarEndOfTheCellHall) { expect_guard_back_at_his_place_from({-88, 403}); }

// Halfway down the corridor from the cell hall to the mess hall.
TEST_F(GuardWalksBackTest, FromTheCorridorToTheMessHall) {
    expect_guard_back_at_his_place_from({610.12, 512.94});
}

}  // namespace
}  // namespace quib::main_test
