// A stepped fight is decided by its steps and seeds alone: played twice from a game not yet started,
// the mess hall's fight puts every fighter on the same spot on every frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "tests/main/prison_cell_fights.h"

namespace quib::main_test {
namespace {

class FightReplayTest : public PrisonCellFights {
protected:
    // Where each fighter stands on every frame of the fight's first seconds, one line a frame.
    std::vector<std::string> play_the_bruiser_fight() {
        std::vector<std::string> frames;
        Map* cell = new_game_past_the_wake_up_talk();
        if (!cell) return frames;
        start_the_bruiser_fight(*cell);
        for (int frame = 0; frame < 4 * 60; ++frame) {
            step_frames(1);
            std::string line;
            for (const auto& ref : BattleGlob::get().system()->battle_units) {
                UnitRoot* unit = ref.get();
                if (!unit) continue;
                const eng::Vector2 at = unit->get_unit_body()->get_global_position();
                char where[96];
                std::snprintf(where, sizeof where, " %.17g,%.17g", at.x, at.y);
                line += unit->get_name() + where;
            }
            frames.push_back(line);
        }
        return frames;
    }
};

TEST_F(FightReplayTest, TheMessHallsFightPlaysTheSameTwice) {
    const std::vector<std::string> first = play_the_bruiser_fight();
    ASSERT_EQ(first.size(), 4u * 60u);
    start_over();
    const std::vector<std::string> second = play_the_bruiser_fight();
    ASSERT_EQ(second.size(), first.size());
    for (size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_EQ(second[frame], first[frame]) << "the plays part on the fight's frame " << frame;
}

}  // namespace
}  // namespace quib::main_test
