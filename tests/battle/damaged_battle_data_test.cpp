#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "main/battle/unit_behavior/battle_states/casting/casting_state.h"
#include "main/battle/unit_behavior/battle_states/ticking/ticking_state.h"
#include "main/battle/unit_behavior/battle_states/turn/turn_state.h"
#include "tests/battle/battle_arena.h"
#include "tests/battle/battle_signal_recorder.h"
#include "tests/support/resource_overlay.h"

namespace quib::test {
namespace {

// A battle whose units could not be given their trees would tick for ever: none is started, with a line.
TEST(DamagedBattleData, ABattleTreeThatCannotLoadStartsNoBattleAndSaysWhich) {
    // Past the cap it is refused unread, however good the tree inside.
    const std::string oversized =
        eng::read_file_text(eng::res_path(CastingState::TreePath)).value_or("") + std::string(1 << 20, ' ');
    struct Case {
        const char* what;
        const char* path;
        std::string text;
    };
    // In the order the trees are checked: a tree read well is kept for the run, a broken one is not.
    const Case cases[] = {
        {"a ticking tree that is not a tree", TickingState::TreePath, "[1, 2, 3]"},
        {"an empty turn tree", TurnState::TreePath, ""},
        {"a casting tree past the size cap", CastingState::TreePath, oversized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceOverlay resources;
        resources.write(c.path, c.text);
        BattleArena arena(3);
        BattleSignalRecorder recorder(BattleGlob::get());
        eng::LogCapture log;
        arena.fight(120.0);
        EXPECT_FALSE(BattleGlob::get().is_active());
        EXPECT_TRUE(recorder.seen.empty());
        EXPECT_TRUE(
            log.contains(std::string("the battle tree ") + c.path + " did not load; no battle is fought",
                         eng::LogLevel::ERROR));
    }
}

// A hero whose skeleton scene is damaged is not built, with a line, in every build; the others fight on.
TEST(DamagedBattleData, AHeroWithAnEmptySkeletonSceneIsLeftOutAndTheBattleIsFoughtToItsEnd) {
    ResourceOverlay resources;
    const std::string skeleton = HeroGlob::get_skeleton_scene(static_cast<int>(JobGlob::Job::BRUTE), 0);
    ASSERT_FALSE(skeleton.empty());
    resources.write(skeleton + ".scene.json", "");
    eng::set_dev_check_handler([](std::string_view text) { ADD_FAILURE() << "developer check: " << text; });
    eng::LogCapture log;
    BattleArena arena(4);
    EXPECT_EQ(arena.heroes.size(), 2u);
    EXPECT_TRUE(log.contains("assemble_base_unit: Hero1 has no skeleton; the unit is not built",
                             eng::LogLevel::ERROR));
    BattleSignalRecorder recorder(BattleGlob::get());
    arena.fight(900.0);
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.back(), "after_ended");
    eng::set_dev_check_handler(nullptr);
}

}  // namespace
}  // namespace quib::test
