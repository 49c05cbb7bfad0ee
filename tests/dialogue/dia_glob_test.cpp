/*
 * Checks how conversations share one foreground: a handle acquires it, later handles queue behind
 * the holder, and a release passes it to the next in line. Everything goes through singletons, so
 * the foreground tests install a root scene in Glob first and withdraw it at the end; the
 * installed scene decides which foreground the calls see. The results are read back from the
 * acquire tasks, the started and finished signals and the top cursor context.
 */
#include "main/dialogue/dia_glob.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/glob.h"
#include "main/npc/npc_system.h"
#include "main/ui/cursor_glob.h"
#include "main/ui/ui_system.h"

namespace quib {
namespace {

// The foreground and its queue are the non-player character system's, under the root scene.
class DiaGlobTest : public ::testing::Test {
protected:
    DiaGlobTest() {
        npcs->set_name(NpcSystem::NodeName);
        Glob::get().set_root_scene(&root);
    }
    // The root is a member and is destroyed after this body has run, so the singleton has to let
    // go of it here or it would keep pointing at a dead node.
    ~DiaGlobTest() override { Glob::get().set_root_scene(nullptr); }

    eng::Node root;
    // Must stay declared after root: members are initialised in declaration order, and this
    // initialiser already calls into root.
    NpcSystem* npcs = root.create_child<NpcSystem>();
};

TEST_F(DiaGlobTest, BlockingConversationsTakeTheForegroundInTurn) {
    DiaGlob& dia = DiaGlob::get();
    DialogueHandle a, b, c;
    std::vector<std::string> heard;
    const auto name = [&](DialogueHandle* h) { return h == &a ? "a" : h == &b ? "b" : "c"; };
    auto s = dia.foreground_started.connect(
        [&](DialogueHandle* h) { heard.push_back(std::string("start ") + name(h)); });
    auto f = dia.foreground_finished.connect(
        [&](DialogueHandle* h) { heard.push_back(std::string("end ") + name(h)); });
    eng::LogCapture log;
    auto first = dia.acquire_foreground(&a);
    EXPECT_TRUE(first.is_done());
    auto second = dia.acquire_foreground(&b);
    auto third = dia.acquire_foreground(&c);
    EXPECT_FALSE(second.is_done());
    EXPECT_TRUE(dia.has_active_blocking());
    // The last in the queue gives up before its turn.
    dia.release_foreground(&c);
    // With c gone from the queue, this release hands the foreground to b, and b's pending task
    // completes.
    dia.release_foreground(&a);
    EXPECT_TRUE(second.is_done());
    EXPECT_EQ(dia.foreground_handle(), &b);
    dia.release_foreground(&b);
    EXPECT_FALSE(dia.has_active_blocking());
    // c appears nowhere: it left before it held the foreground, so neither signal fired for it.
    EXPECT_EQ(heard, (std::vector<std::string>{"start a", "end a", "start b", "end b"}));
    // The lambdas capture locals by reference while the signals live on in the singleton, so both
    // must be disconnected before the test returns.
    dia.foreground_started.disconnect(s);
    dia.foreground_finished.disconnect(f);
}

// A session reset, or a new root scene, starts with the foreground free.
TEST_F(DiaGlobTest, AResetFreesTheForegroundAndANewRootSceneStartsFree) {
    DiaGlob& dia = DiaGlob::get();
    DialogueHandle a, b;
    auto first = dia.acquire_foreground(&a);
    auto second = dia.acquire_foreground(&b);
    ASSERT_EQ(dia.foreground_handle(), &a);
    // One handle holds and one waits at this point, so the check below also shows that b does not
    // move up into the freed place.
    npcs->reset_active_system_vars();
    EXPECT_FALSE(dia.has_active_blocking());

    auto again = dia.acquire_foreground(&a);
    EXPECT_TRUE(again.is_done());
    eng::Node other;
    other.create_child<NpcSystem>()->set_name(NpcSystem::NodeName);
    Glob::get().set_root_scene(&other);
    EXPECT_FALSE(dia.has_active_blocking()) << "the conversation was the first scene's";
    // The local scene dies at the end of this body, so the fixture's root goes back in before
    // that.
    Glob::get().set_root_scene(&root);
}

TEST(DiaGlobWithoutNpcs, NoForegroundIsTakenAndTheCallIsLogged) {
    eng::Node root;
    Glob::get().set_root_scene(&root);
    DialogueHandle a;
    eng::LogCapture log;
    auto first = DiaGlob::get().acquire_foreground(&a);
    // The task is done even though nothing was acquired, so a caller awaiting it is not left
    // hanging.
    EXPECT_TRUE(first.is_done());
    EXPECT_FALSE(DiaGlob::get().has_active_blocking());
    EXPECT_TRUE(log.contains("[Dialogue] acquire_foreground: no NpcSystem", eng::LogLevel::WARNING));
    Glob::get().set_root_scene(nullptr);
}

// A conversation's busy cursor belongs to its root scene: a conversation in another scene meanwhile
// does not take over the first one's, which goes back to idle when its own conversation ends.
TEST(DiaGlobScenes, EachRootSceneGetsItsOwnCursorBackWhenItsConversationEnds) {
    struct Scene {
        Scene() { root.create_child<NpcSystem>()->set_name(NpcSystem::NodeName); }
        eng::Node root;
        // Member initialisers run before the constructor body, so the UiSystem is in place before
        // the NpcSystem is added.
        UiSystem* ui = root.create_child<UiSystem>();
    } first, second;
    DiaGlob& dia = DiaGlob::get();
    DialogueHandle a, b;
    Glob::get().set_root_scene(&first.root);
    auto talk_a = dia.acquire_foreground(&a);
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::BUSY);

    // The scene changes while a still holds the first scene's foreground; b gets the second one at
    // once instead of queueing.
    Glob::get().set_root_scene(&second.root);
    auto talk_b = dia.acquire_foreground(&b);
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::BUSY);
    dia.release_foreground(&b);
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE);

    Glob::get().set_root_scene(&first.root);
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::BUSY) << "the first conversation still runs";
    dia.release_foreground(&a);
    EXPECT_EQ(CursorGlob::get().top_context(), CursorGlob::IDLE);
    Glob::get().set_root_scene(nullptr);
}

TEST(DiaGlobText, WrapsTextInATagWithAQuotedValue) {
    EXPECT_EQ(DiaGlob::wrap_with_val("color", "red", "hi"), "[color='red']hi[/color]");
}

}  // namespace
}  // namespace quib
