/*
 * Checks how long a listener on a facade's signal lives. One connected without a receiver belongs
 * to the root scene in place and falls silent once that scene is replaced or freed, while
 * receiver-bound and run-long ones carry on. Tests drive this by setting root scenes through Glob
 * and emitting on the fixture's signal, so the order of connecting, setting and freeing is what
 * each one varies. The last test repeats the check on the targeting and cursor facades.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "main/glob.h"
#include "main/targeting/targeting_glob.h"
#include "main/ui/cursor_glob.h"
#include "tests/support/ui_root.h"

namespace quib::main_test {
namespace {

// A facade's signal outlives every root scene; what listens to it belongs to one.
class FacadeListenersTest : public ::testing::Test {
protected:
    // Glob is shared by the whole process, so a root scene left by another test would otherwise
    // claim the listeners made here.
    void SetUp() override { Glob::get().set_root_scene(nullptr); }
    void TearDown() override { Glob::get().set_root_scene(nullptr); }

    // A root scene placed as the facades' root, as the game's start does.
    std::unique_ptr<eng::Node> make_root() {
        // The caller owns the root; Glob is handed only a raw pointer, so the result must be kept
        // for as long as the scene should count as alive.
        auto root = std::make_unique<eng::Node>("Main");
        Glob::get().set_root_scene(root.get());
        return root;
    }

    GlobSignal<int> announced;
    // Filled in call order, so comparing the whole list checks the order as well as the calls.
    std::vector<std::string> heard;
};

TEST_F(FacadeListenersTest, AListenerOfOneRootSceneIsNotCalledOnceAnotherReplacesIt) {
    auto first = make_root();
    announced.connect([this](int n) { heard.push_back("first " + std::to_string(n)); });
    announced.connect([this] { heard.push_back("first, no arguments"); });
    announced.emit(1);

    auto second = make_root();
    // Freed only after the second has taken its place, so replacement comes before destruction
    // here.
    first.reset();
    announced.connect([this](int n) { heard.push_back("second " + std::to_string(n)); });
    announced.emit(2);

    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first, no arguments", "second 2"}));
    EXPECT_EQ(announced.get_connection_count(), 1u) << "the first scene's listeners are dropped";
}

TEST_F(FacadeListenersTest, AListenerIsSilentOnceItsRootSceneIsFreedEvenBeforeANewOne) {
    auto root = make_root();
    int calls = 0;
    announced.connect([&calls] { ++calls; });
    // No other root takes over, so being freed is by itself enough to silence the listener.
    root.reset();
    announced.emit(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(FacadeListenersTest, AListenerMadeBeforeAnyRootSceneBelongsToTheFirstOneSet) {
    int calls = 0;
    announced.connect([&calls] { ++calls; });
    auto first = make_root();
    announced.emit(1);
    EXPECT_EQ(calls, 1) << "the game's start wires listeners before it places its root scene";

    auto second = make_root();
    announced.emit(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(FacadeListenersTest, ReceiverBoundAndRunLongListenersOutliveRootScenes) {
    eng::Node keeper("Keeper");
    int kept = 0;
    int run_long = 0;
    announced.connect(&keeper, [&kept](int) { ++kept; });
    announced.connect_for_run([&run_long] { ++run_long; });
    for (int i = 0; i < 2; ++i) {
        // Each pass frees its root at the closing brace. The two passes emit twice and the emit
        // after the loop, with no root alive, makes three.
        auto root = make_root();
        announced.emit(i);
    }
    announced.emit(2);
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(run_long, 3);
    // The listeners write to locals of this test, while the signal belongs to the fixture and
    // outlives them, so they are dropped here.
    announced.disconnect_all();
}

TEST_F(FacadeListenersTest, EachRootScenesInterfaceHearsTargetingAndTheFreedOneDoesNot) {
    // The run's interface node listens to the targeting facade for its cursor; a second root scene's
    // interface hears it as the first did, and the first, freed, is never called.
    for (int round = 0; round < 2; ++round) {
        // Both are locals of the round, so the first interface is gone before the second is built.
        eng::Node holder("Holder");
        test_support::UiRoot ui(holder);
        EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE) << "round " << round;
        TargetingGlob::get().targeting_started.emit();
        EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::TARGETING) << "round " << round;
        TargetingGlob::get().targeting_ended.emit();
        EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE) << "round " << round;
    }
}

}  // namespace
}  // namespace quib::main_test
