/*
 * Steps a scene tree by hand with chosen frame lengths and checks what one frame does and in which
 * order: input, processing, physics, deferred calls, frees and drawing. Time never comes from
 * waiting; a test passes seconds to step() and reads back counters, timers and tweens. A metering
 * node records the calls and deltas it receives, and lambdas connected to signals record when
 * things fire. The later tests cover pausing and process modes, the deferred queue, which tree
 * counts as current, and scene changes.
 */
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "tests/support/frames.h"

namespace {

using Mode = eng::Node::ProcessMode;
using test_clock::Frame;

// Counts what the tree hands it.
struct Meter : eng::Node {
    int frames = 0;
    int ticks = 0;
    double frame_time = 0.0;
    double physics_time = 0.0;
    std::vector<double> physics_deltas;
    // Stays null except in the test of the order within a frame; the callbacks skip journalling
    // without it.
    std::vector<std::string>* journal = nullptr;
    void _process(double dt) override {
        ++frames;
        frame_time += dt;
        if (journal) journal->push_back("process");
    }
    void _physics_process(double dt) override {
        ++ticks;
        physics_time += dt;
        physics_deltas.push_back(dt);
        if (journal) journal->push_back("physics");
    }
    void _input(eng::InputEvent&) override {
        if (journal) journal->push_back("input");
    }
};

void run_seconds(eng::SceneTree& tree, double seconds, double frame = Frame) {
    // Adding a half before truncating rounds to the nearest whole frame, so a quotient that comes
    // out just below 15 still gives 15 steps and not 14.
    int steps = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < steps; ++i) tree.step(frame);
}

TEST(SceneTreeTime, OneFrameRunsInputUpdatePhysicsDeferredFreesThenDrawing) {
    std::vector<std::string> journal;
    eng::SceneTree tree;
    auto* meter = tree.get_root()->create_child<Meter>();
    meter->journal = &journal;
    auto* doomed = tree.get_root()->create_child<eng::Node>("Doomed");
    // The doomed node's exit signal marks the moment when queued frees are carried out.
    doomed->tree_exiting.connect([&] { journal.push_back("free"); });
    // Queued before the deferred call below, yet expected after it: the order comes from the
    // phases of the frame, not from the order of requests.
    doomed->queue_free();
    tree.call_deferred([&] { journal.push_back("deferred"); });
    tree.draw_hook = [&] { journal.push_back("draw"); };
    tree.queue_input(std::make_shared<eng::InputEvent>());

    tree.step(Frame);

    // The frame is exactly one physics step long, so "physics" appears once.
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "process", "physics", "deferred", "free", "draw"}));
    EXPECT_EQ(tree.get_process_frames(), 1u);
    EXPECT_EQ(tree.get_physics_frames(), 1u);
}

// The game speed control sets the scale and 60 x scale ticks a second; physics keeps its 1/60 step.
TEST(SceneTreeTime, TimeScaleAndTickRateAgainstFramesTicksAndTimers) {
    struct Case {
        double scale;
        int ticks_per_second;
        int expected_ticks;  // over one real second
    };
    // The tick rate is always 60 times the scale, so a tick stands for 1/60 of a game second in
    // each row while the number of ticks per real second varies.
    const Case cases[] = {
        {1.0, 60, 60}, {0.1, 6, 6}, {0.5, 30, 30}, {2.0, 120, 120}, {3.0, 180, 180}, {15.0, 900, 900},
    };
    for (const Case& c : cases) {
        eng::SceneTree tree;
        tree.set_time_scale(c.scale);
        tree.set_physics_ticks_per_second(c.ticks_per_second);
        auto* meter = tree.get_root()->create_child<Meter>();
        auto scaled = tree.create_timer(0.5);
        // Going by the expectations here and in the pause test, the arguments after the duration
        // are: keep running while paused, count physics ticks, and ignore the time scale.
        auto real = tree.create_timer(0.5, true, false, true);
        auto physics = tree.create_timer(0.5, true, true);
        // Minus one stands for a timer that did not fire within the simulated second.
        double fired_scaled = -1, fired_real = -1, fired_physics = -1;
        int step = 0;
        scaled->timeout.connect([&] { fired_scaled = step * Frame; });
        real->timeout.connect([&] { fired_real = step * Frame; });
        physics->timeout.connect([&] { fired_physics = step * Frame; });

        // The counter is declared outside the loop because the handlers capture it; on firing,
        // they read the number of the frame being stepped.
        for (step = 1; step <= 60; ++step) tree.step(Frame);

        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        EXPECT_EQ(meter->ticks, c.expected_ticks);
        for (double dt : meter->physics_deltas) ASSERT_DOUBLE_EQ(dt, 1.0 / 60);
        EXPECT_NEAR(meter->frame_time, c.scale, 1e-9);
        EXPECT_NEAR(tree.get_process_time(), c.scale, 1e-9);
        EXPECT_NEAR(tree.get_physics_time(), c.expected_ticks / 60.0, 1e-9);
        // A half-second timer in game time fires after 0.5 / scale real seconds (whole frames).
        double frames_needed = std::ceil(30.0 / c.scale - 1e-6);
        // At scale 3 the timer needs 10 frames and fires after 1/6 second; at 0.1 it would need
        // 300 and so does not fire in the 60 that are run. The small amount subtracted before
        // rounding up keeps a floating-point excess from costing another frame.
        double expected = frames_needed <= 60 ? frames_needed / 60 : -1;
        EXPECT_NEAR(fired_scaled, expected, 1e-9);
        EXPECT_NEAR(fired_real, 0.5, 1e-9);
        // Physics timers count the ticks' game time.
        double expected_physics =
            c.expected_ticks >= 30 ? std::ceil(30.0 / c.expected_ticks * 60 - 1e-6) / 60 : -1;
        // Half a game second is 30 ticks. At 900 ticks a second that takes 2 frames, and at 6 a
        // second it is not reached.
        EXPECT_NEAR(fired_physics, expected_physics, 1e-9);
        // The real-time clock ignores the scale.
        EXPECT_EQ(tree.get_ticks_msec(), 1000u);
    }
}

TEST(SceneTreeTime, ASlowFrameRunsAtMostTheCappedTicks) {
    struct Case {
        int ticks_per_second;
        int cap;
        int expected;
    };
    // The cap is stated for 60 ticks a second and grows with the rate: 8 at 900 gives 8 x 15 =
    // 120, and 8 at 120 gives 16. Fast game speeds can thus still run their normal number of ticks
    // in a frame.
    const Case cases[] = {{60, 8, 8}, {60, 3, 3}, {900, 8, 120}, {120, 8, 16}};
    for (const Case& c : cases) {
        eng::SceneTree tree;
        tree.set_physics_ticks_per_second(c.ticks_per_second);
        tree.set_max_physics_steps_per_frame(c.cap);
        auto* meter = tree.get_root()->create_child<Meter>();
        // Five seconds would be 300 ticks even at the lowest rate used here, so the cap decides in
        // every row.
        tree.step(5.0);
        EXPECT_EQ(meter->ticks, c.expected) << c.ticks_per_second;
        // The backlog is dropped, not carried into the next frame.
        tree.step(1.0 / c.ticks_per_second);
        // The second frame is exactly one tick long, so any backlog carried over would show up as
        // more than one extra tick.
        EXPECT_EQ(meter->ticks, c.expected + 1) << c.ticks_per_second;
    }
}

TEST(SceneTreeTime, TickRateIsClampedAndTheClocksCount) {
    eng::SceneTree tree;
    tree.set_physics_ticks_per_second(1);
    EXPECT_EQ(tree.get_physics_ticks_per_second(), 6);
    tree.set_physics_ticks_per_second(5000);
    EXPECT_EQ(tree.get_physics_ticks_per_second(), 900);
    // The rate changes how often a tick happens, not how much game time it covers.
    EXPECT_DOUBLE_EQ(tree.get_physics_delta(), 1.0 / 60);
    tree.set_time_scale(-1);
    EXPECT_EQ(tree.get_time_scale(), 0.0);

    // The scale is put back to 1 so that the game clock standing still below is due to the pause
    // and not to a zero scale.
    tree.set_time_scale(1.0);
    tree.set_pause(true);
    run_seconds(tree, 2.0);
    // Real time and the frame count go on while paused, unlike the game time checked below.
    EXPECT_EQ(tree.get_ticks_msec(), 2000u);
    EXPECT_EQ(tree.get_process_frames(), 120u);
    EXPECT_EQ(tree.get_process_time(), 0.0);  // game time stops while paused
    EXPECT_NEAR(tree.get_frames_per_second(), 60.0, 1e-6);
    EXPECT_GT(eng::SceneTree::get_unix_time(), 1.7e9);
}

// Per process mode and pause state: does a node process, does its Timer child count, does its
// bound tween advance.
TEST(SceneTreePause, ProcessModesAgainstNodesTimersAndTweens) {
    struct Case {
        Mode parent;
        Mode child;
        bool paused;
        bool runs;
    };
    // INHERIT takes the mode of the nearest ancestor that sets one. A mode set on the node itself
    // wins outright: ALWAYS runs even under a DISABLED parent, and WHEN_PAUSED stands still while
    // the tree is not paused.
    const Case cases[] = {
        {Mode::PAUSABLE, Mode::INHERIT, false, true},   {Mode::PAUSABLE, Mode::INHERIT, true, false},
        {Mode::INHERIT, Mode::PAUSABLE, true, false},   {Mode::INHERIT, Mode::WHEN_PAUSED, false, false},
        {Mode::INHERIT, Mode::WHEN_PAUSED, true, true}, {Mode::PAUSABLE, Mode::ALWAYS, true, true},
        {Mode::ALWAYS, Mode::INHERIT, true, true},      {Mode::ALWAYS, Mode::INHERIT, false, true},
        {Mode::ALWAYS, Mode::DISABLED, false, false},   {Mode::DISABLED, Mode::INHERIT, true, false},
        {Mode::WHEN_PAUSED, Mode::INHERIT, true, true}, {Mode::DISABLED, Mode::ALWAYS, false, true},
    };
    for (const Case& c : cases) {
        eng::SceneTree tree;
        auto* parent = tree.get_root()->create_child<eng::Node>("Parent");
        parent->set_process_mode(c.parent);
        auto* node = parent->create_child<Meter>();
        node->set_process_mode(c.child);
        // The timer keeps its default mode and hangs below the metering node, so it shows whether
        // the decision is passed further down.
        auto* timer = node->create_child<eng::Timer>();
        timer->set_wait_time(0.1);
        timer->set_one_shot(true);
        timer->start();
        int timeouts = 0;
        timer->timeout.connect([&] { ++timeouts; });
        double value = 0.0;
        // Created through the node, which binds the tween to it. It goes from 0 to 1 in one
        // second, so the value equals the seconds it has advanced.
        node->create_tween()->tween_method<double>([&](const double& v) { value = v; }, 0.0, 1.0, 1.0);
        tree.set_pause(c.paused);

        run_seconds(tree, 0.5);

        SCOPED_TRACE(testing::Message() << static_cast<int>(c.parent) << "/" << static_cast<int>(c.child)
                                        << (c.paused ? " paused" : ""));
        EXPECT_EQ(node->can_process(), c.runs);
        EXPECT_EQ(node->frames > 0, c.runs);
        EXPECT_EQ(node->ticks > 0, c.runs);
        // The timer is one-shot, so half a second with a wait of 0.1 gives a single timeout rather
        // than five.
        EXPECT_EQ(timeouts, c.runs ? 1 : 0);
        if (c.runs) {
            EXPECT_NEAR(value, 0.5, 1e-9);
        } else {
            EXPECT_EQ(value, 0.0);
        }
    }
}

// A paused tree, with a node two levels under the node whose mode decides for it: each change of a mode
// above it, and each move to another parent, decides again whether it runs.
TEST(SceneTreePause, ANodeFollowsModesChangedAboveItAndTheParentsItMovesTo) {
    eng::SceneTree tree;
    auto* camp = tree.get_root()->create_child<eng::Node>("Camp");
    auto* tent = camp->create_child<eng::Node>("Tent");
    auto* meter = tent->create_child<Meter>();
    auto* watch = tree.get_root()->create_child<eng::Node>("Watch");
    // The watch runs only while paused, the opposite of the camp's later modes, so moving between
    // them has a visible effect.
    watch->set_process_mode(Mode::WHEN_PAUSED);
    camp->set_process_mode(Mode::ALWAYS);
    tree.set_pause(true);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool runs;
    };
    // The steps share one tree and each builds on the state left by the one before, so they cannot
    // be reordered or run alone. The meter's own mode is never touched.
    const Step steps[] = {
        {"the camp always runs", [] {}, true},
        {"the camp pauses", [&] { camp->set_process_mode(Mode::PAUSABLE); }, false},
        {"the tent always runs", [&] { tent->set_process_mode(Mode::ALWAYS); }, true},
        {"the tent follows the camp again", [&] { tent->set_process_mode(Mode::INHERIT); }, false},
        {"the tent moves under the watch", [&] { tent->reparent(watch); }, true},
        {"the tent is taken out and put under the root",
         [&] { tree.get_root()->add_child(watch->remove_child(tent)); }, false},
        {"the tent goes back under the camp, which is disabled",
         [&] {
             // The mode changes while the tent is elsewhere, so the tent has to pick it up on
             // arrival. The pause is lifted as well, which leaves DISABLED as the one reason for
             // not running.
             camp->set_process_mode(Mode::DISABLED);
             camp->add_child(tree.get_root()->remove_child(tent));
             tree.set_pause(false);
         },
         false},
        {"the camp is enabled again", [&] { camp->set_process_mode(Mode::INHERIT); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        // Read after the change and before the step, so the comparison covers this single frame.
        const int before = meter->frames;
        tree.step(Frame);
        // The node's own answer and the calls it really receives are checked separately, as they
        // must agree after every change.
        EXPECT_EQ(meter->can_process(), step.runs) << step.what;
        EXPECT_EQ(meter->frames > before, step.runs) << step.what;
    }
}

TEST(SceneTreePause, TreeTimersAndFreeTweensFollowTheirOwnPauseSettings) {
    eng::SceneTree tree;
    auto always = tree.create_timer(0.25);
    // The false makes this timer obey the pause; the default, used for the one above, lets it run
    // on.
    auto pausable = tree.create_timer(0.25, false);
    bool always_fired = false, pausable_fired = false;
    always->timeout.connect([&] { always_fired = true; });
    pausable->timeout.connect([&] { pausable_fired = true; });
    double stopping = 0.0, processing = 0.0;
    // Created through the tree and bound to no node, so there is no process mode to follow; by
    // default such a tween stops with the tree.
    tree.create_tween()->tween_method<double>([&](const double& v) { stopping = v; }, 0.0, 1.0, 1.0);
    tree.create_tween()
        ->set_pause_mode(eng::TweenPauseMode::PROCESS)
        .tween_method<double>([&](const double& v) { processing = v; }, 0.0, 1.0, 1.0);

    tree.set_pause(true);
    run_seconds(tree, 0.5);
    EXPECT_TRUE(always_fired);
    EXPECT_FALSE(pausable_fired);
    EXPECT_EQ(stopping, 0.0);
    EXPECT_NEAR(processing, 0.5, 1e-9);
    // The pause freezes the remaining time rather than restarting or shortening it.
    EXPECT_NEAR(pausable->get_time_left(), 0.25, 1e-9);

    tree.set_pause(false);
    // Exactly the pausable timer's full wait. The stopped tween starts from 0 now and reaches
    // 0.25, with nothing made up for the paused half second.
    run_seconds(tree, 0.25);
    EXPECT_TRUE(pausable_fired);
    EXPECT_NEAR(stopping, 0.25, 1e-9);
}

TEST(SceneTreeDeferred, CallsRunFirstInFirstOutAndSkipFreedReceivers) {
    eng::SceneTree tree;
    std::vector<int> order;
    auto* unit = tree.get_root()->create_child<eng::Node>("Unit");
    tree.call_deferred([&] {
        order.push_back(1);
        // Queued while the queue drains: still runs in this frame, after the rest.
        tree.call_deferred([&] { order.push_back(4); });
    });
    // Queued through the unit, which makes it the receiver. The unit is freed before the queue
    // drains, so 99 must not appear.
    unit->call_deferred([&] { order.push_back(99); });
    tree.call_deferred([&] { order.push_back(2); });
    tree.call_deferred(tree.get_root(), [&] { order.push_back(3); });
    unit->free();
    // Neither queueing nor the immediate free runs anything from the queue; that waits for the
    // step.
    EXPECT_TRUE(order.empty());

    tree.step(Frame);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(SceneTreeDeferred, ASelfRequeueingCallCannotHangTheFrame) {
    eng::SceneTree tree;
    int runs = 0;
    // Held in a named std::function so that the body can refer to itself through the reference
    // capture; it must outlive the steps below.
    std::function<void()> again = [&] {
        ++runs;
        tree.call_deferred(again);
    };
    tree.call_deferred(again);
    eng::LogCapture logs;
    tree.step(Frame);
    // Because calls queued during the drain run in the same frame, this one would go on forever.
    // The tree stops after a limit and logs an error.
    EXPECT_TRUE(logs.contains("[SceneTree] deferred calls keep queueing", eng::LogLevel::ERROR));
    int after_first = runs;
    tree.step(Frame);
    // The call left over at the limit is kept, so it runs again in the next frame.
    EXPECT_GT(runs, after_first);
}

// Signals and tasks reach the most recent tree still alive, whichever order trees go in.
TEST(SceneTree, TheCurrentTreeIsTheNewestAliveWhateverOrderTreesAreFreed) {
    // Held by pointer so that the older tree can be destroyed first, which plain local variables
    // would not allow.
    auto first = std::make_unique<eng::SceneTree>();
    auto second = std::make_unique<eng::SceneTree>();
    EXPECT_EQ(eng::SceneTree::current(), second.get());
    first.reset();
    EXPECT_EQ(eng::SceneTree::current(), second.get());
    int frames = 0;
    // The counter is passed as a parameter because parameters are copied into the coroutine's own
    // frame, whereas captures stay in the lambda object.
    auto count_frame = [](int* out) -> eng::Task<> {
        co_await eng::next_frame();
        ++*out;
    };
    // The returned task is not kept, yet the coroutine must still resume on the next frame of the
    // current tree.
    count_frame(&frames);
    second->step(Frame);
    EXPECT_EQ(frames, 1);
    second.reset();
    EXPECT_EQ(eng::SceneTree::current(), nullptr);
    eng::LogCapture logs;
    eng::Signal<> later;
    int delivered = 0;
    later.connect([&] { ++delivered; }, eng::ConnectFlags::DEFERRED);
    later.emit();  // no tree left: delivered at once rather than into a freed tree
    EXPECT_EQ(delivered, 1);
}

TEST(SceneTree, ChangingTheSceneFreesTheOldOneAtTheEndOfTheFrame) {
    eng::SceneTree tree;
    auto* first = tree.change_scene_to_node(std::make_unique<eng::Node>("Town"));
    eng::WeakRef<eng::Node> weak(first);
    // Replacing the scene makes the new node current at once, while the old one stays valid until
    // the step, so code still running in it can finish.
    auto* second = tree.change_scene_to_node(std::make_unique<eng::Node>("Road"));
    EXPECT_EQ(tree.get_current_scene(), second);
    EXPECT_TRUE(weak.is_valid());
    tree.step(Frame);
    EXPECT_FALSE(weak.is_valid());
    // The old scene is gone from the root's children, and the new one is the single child left.
    EXPECT_EQ(tree.get_root()->get_children(), (std::vector<eng::Node*>{second}));

    eng::LogCapture logs;
    // The request is refused when the queued frees are handled, so the error appears after the
    // step and the root survives.
    tree.get_root()->queue_free();
    tree.step(Frame);
    EXPECT_TRUE(logs.contains("[SceneTree] the root node cannot be freed", eng::LogLevel::ERROR));
    EXPECT_NE(tree.get_root(), nullptr);
}

}  // namespace
