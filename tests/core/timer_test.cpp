/*
 * Steps a scene tree by a fixed amount of time and checks on which frame a timer signals its
 * timeout, both for timers that are nodes and for those made by the tree. Each test builds its own
 * tree, connects a lambda to timeout and then advances frames, so results do not depend on the
 * wall clock. The expected numbers count 60 frames as one second: a wait of 0.25 ends on frame 15.
 */
#include "engine/core/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "tests/support/frames.h"

namespace {

using test_clock::Frame;

void run_frames(eng::SceneTree& tree, int frames) {
    for (int i = 0; i < frames; ++i) tree.step(Frame);
}

TEST(Timer, OneShotAndRepeatingTimersFireOnTheirBeat) {
    struct Case {
        bool one_shot;
        eng::Timer::ProcessCallback callback;
        double wait;
        int frames;
        std::vector<int> fired_at;  // frame numbers
    };
    using CB = eng::Timer::ProcessCallback;
    const Case cases[] = {
        {true, CB::IDLE, 0.25, 60, {15}},
        {false, CB::IDLE, 0.25, 60, {15, 30, 45, 60}},
        {false, CB::PHYSICS, 0.5, 60, {30, 60}},
        {true, CB::PHYSICS, 0.1, 60, {6}},
        // A wait shorter than a frame fires once per frame, not in bursts.
        {false, CB::IDLE, 0.001, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        eng::SceneTree tree;
        auto* timer = tree.get_root()->create_child<eng::Timer>();
        timer->set_one_shot(c.one_shot);
        timer->set_timer_process_callback(c.callback);
        timer->set_wait_time(c.wait);
        int frame = 0;
        std::vector<int> fired;
        // The handler reads frame by reference while step() runs, so it records the step that
        // fired it; counting from 1 makes the fifteenth step read 15.
        timer->timeout.connect([&] { fired.push_back(frame); });
        timer->start();
        for (frame = 1; frame <= c.frames; ++frame) tree.step(Frame);
        EXPECT_EQ(fired, c.fired_at) << "wait " << c.wait << (c.one_shot ? " one-shot" : " repeating");
        EXPECT_EQ(timer->is_stopped(), c.one_shot);
    }
}

TEST(Timer, AutostartStopPauseAndTimeLeft) {
    eng::SceneTree tree;
    auto timer = std::make_unique<eng::Timer>();
    timer->set_autostart(true);
    timer->set_wait_time(1.0);
    EXPECT_TRUE(timer->is_stopped());
    // Autostart acts on entering the tree, not when the flag is set. The move leaves timer empty,
    // so the rest of the test uses the returned pointer.
    auto* t = static_cast<eng::Timer*>(tree.get_root()->add_child(std::move(timer)));
    EXPECT_FALSE(t->is_stopped());
    int fired = 0;
    t->timeout.connect([&] { ++fired; });

    run_frames(tree, 30);
    EXPECT_NEAR(t->get_time_left(), 0.5, 1e-9);
    t->set_paused(true);
    // Sixty frames would outlast the remaining 0.5 second, so an unchanged value shows that the
    // pause stops the count.
    run_frames(tree, 60);
    EXPECT_NEAR(t->get_time_left(), 0.5, 1e-9);
    t->set_paused(false);
    run_frames(tree, 30);
    EXPECT_EQ(fired, 1);

    t->stop();
    EXPECT_EQ(t->get_time_left(), 0.0);
    run_frames(tree, 120);
    EXPECT_EQ(fired, 1);
    // start(seconds) replaces the wait time.
    t->start(0.25);
    EXPECT_EQ(t->get_wait_time(), 0.25);
    run_frames(tree, 15);
    EXPECT_EQ(fired, 2);
}

TEST(Timer, ATimerCountsScaledGameTime) {
    eng::SceneTree tree;
    tree.set_time_scale(2.0);
    tree.set_physics_ticks_per_second(120);
    auto* idle = tree.get_root()->create_child<eng::Timer>();
    auto* physics = tree.get_root()->create_child<eng::Timer>();
    physics->set_timer_process_callback(eng::Timer::ProcessCallback::PHYSICS);
    int idle_fired = 0, physics_fired = 0;
    idle->timeout.connect([&] { ++idle_fired; });
    physics->timeout.connect([&] { ++physics_fired; });
    idle->start(1.0);
    physics->start(1.0);
    run_frames(tree, 30);  // half a real second, a whole second of game time
    EXPECT_EQ(idle_fired, 1);
    EXPECT_EQ(physics_fired, 1);
}

struct Caster : eng::Node {
    int resumed = 0;
    eng::Task<> cast_after(double seconds) {
        co_await get_tree()->create_timer(seconds);
        ++resumed;
    }
};

TEST(Timer, AOneShotTreeTimerCanBeAwaitedAndSignalsOnlyOnce) {
    eng::SceneTree tree;
    auto* caster = tree.get_root()->create_child<Caster>();
    // The returned task is dropped at once, yet the coroutine still resumes: it does not need its
    // handle to stay alive.
    caster->cast_after(0.2);
    auto timer = tree.create_timer(0.2);
    int timeouts = 0;
    timer->timeout.connect([&] { ++timeouts; });
    // A wait of 0.2 second is 12 frames, so 11 must not be enough and the next one must.
    run_frames(tree, 11);
    EXPECT_EQ(caster->resumed, 0);
    run_frames(tree, 1);
    EXPECT_EQ(caster->resumed, 1);
    run_frames(tree, 60);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(timer->get_time_left(), 0.0);
}

}  // namespace
