/*
 * Exercises eng::Task coroutines, which run at once up to their first wait and then end either
 * with a value or as cancelled. They wait on signals, timers, tweens, frame pulses and other
 * tasks, and emit() or tree.step() resumes them inside that very call, so the tests alternate such
 * calls with checks. Coroutine bodies report through pointers to counters that outlive them, and
 * FrameProbe shows when a frame is destroyed. A task tied to an owner, through eng::TaskOwner or
 * as a member coroutine of a node, is cancelled when that owner is freed.
 */
#include "engine/core/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"

namespace {

// Counts frames destroyed, to see that cancelled tasks free their state.
struct FrameProbe {
    int* destroyed;
    explicit FrameProbe(int* d) : destroyed(d) {}
    // A copy would count the same frame twice.
    FrameProbe(const FrameProbe&) = delete;
    ~FrameProbe() { ++*destroyed; }
};

struct TaskEmitter : eng::Object {
    eng::Signal<> pinged;
    eng::Signal<int> valued;
    eng::Signal<int, std::string> pair;
};

// Its member coroutines belong to the node without naming an owner, which is why
// get_owned_task_count() reports the timer wait.
struct Unit : eng::Node {
    int steps = 0;
    int destroyed_frames = 0;

    eng::Task<> wait_on_timer(double seconds) {
        FrameProbe probe(&destroyed_frames);
        co_await get_tree()->create_timer(seconds);
        ++steps;  // must never run once the unit is freed
    }
    // The frame holds only a reference to the signal, so the signal has to be alive when the wait
    // begins.
    eng::Task<int> roll(eng::Signal<int>& s) {
        int v = co_await s;
        co_return v * 2;
    }
};

// Names no owner, so only the emitter decides how the wait ends: an emission resumes it, and the
// emitter's death cancels it.
eng::Task<> await_ping(TaskEmitter* e, int* resumed, int* destroyed) {
    FrameProbe probe(destroyed);
    co_await e->pinged;
    ++*resumed;
}

TEST(Task, StartsAtOnceAndRunsToItsFirstWait) {
    TaskEmitter e;
    std::vector<std::string> log;
    // Coroutine lambdas here capture nothing and take what they need as parameters. Parameters are
    // copied into the coroutine frame, whereas captures stay in the closure object, which may be
    // gone when the task resumes.
    auto body = [](TaskEmitter* em, std::vector<std::string>* out) -> eng::Task<> {
        out->push_back("start");
        co_await em->pinged;
        out->push_back("resumed");
    };
    eng::Task<> t = body(&e, &log);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(t.is_running());
    // Resumption happens inside emit(), so the log is complete by the next line.
    e.pinged.emit();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "resumed"}));
    EXPECT_TRUE(t.is_done());
}

TEST(Task, ResumesWithTheSignalArguments) {
    TaskEmitter e;
    int single = 0;
    std::tuple<int, std::string> both;
    // A signal with one argument yields the plain value; one with several yields a tuple, as the
    // next coroutine shows.
    auto one = [](TaskEmitter* em, int* out) -> eng::Task<> { *out = co_await em->valued; };
    auto two = [](TaskEmitter* em, std::tuple<int, std::string>* out) -> eng::Task<> {
        *out = co_await em->pair;
    };
    one(&e, &single);
    two(&e, &both);
    e.valued.emit(42);
    e.pair.emit(3, "bandit");
    EXPECT_EQ(single, 42);
    EXPECT_EQ(both, std::make_tuple(3, std::string("bandit")));
}

TEST(Task, ADroppedTaskRunsOn) {
    TaskEmitter e;
    int resumed = 0, destroyed = 0;
    await_ping(&e, &resumed, &destroyed);  // the Task is dropped right here
    EXPECT_EQ(destroyed, 0);
    e.pinged.emit();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST(Task, NestedTasksHandBackTheirValues) {
    eng::SceneTree tree;
    auto* unit = tree.get_root()->create_child<Unit>();
    eng::Signal<int> dice;
    int total = 0;
    auto outer = [](Unit* u, eng::Signal<int>* s, int* out) -> eng::Task<int> {
        // Each roll waits on the signal afresh and doubles what it gets: 3 gives 6, 4 gives 8, and
        // the sum is 14.
        int a = co_await u->roll(*s);
        int b = co_await u->roll(*s);
        *out = a + b;
        co_return a + b;
    };
    eng::Task<int> t = outer(unit, &dice, &total);
    // Finishing the first roll resumes the outer task, which starts the second roll while this
    // emission is still running. That new wait must not catch the same 3, so the task is not done
    // yet.
    dice.emit(3);
    EXPECT_FALSE(t.is_done());
    dice.emit(4);
    EXPECT_EQ(total, 14);
    ASSERT_TRUE(t.is_done());
    EXPECT_EQ(t.result(), 14);
}

TEST(Task, AwaitingAFinishedTaskGetsItsValueWithoutSuspending) {
    // Has no wait in it, so the task is already finished when the call returns.
    auto quick = []() -> eng::Task<std::string> { co_return "done"; };
    auto outer = [](eng::Task<std::string>* inner, std::string* out) -> eng::Task<> {
        *out = co_await std::move(*inner);
    };
    eng::Task<std::string> inner = quick();
    std::string out;
    outer(&inner, &out);
    // The outer task ran to its end inside its own call; no tree or emission was there to resume
    // it.
    EXPECT_EQ(out, "done");
}

#if defined(QUIB_DEV_CHECKS)
TEST(Task, ASecondTaskAwaitingTheSameTaskIsADeveloperError) {
    TaskEmitter e;
    auto roll = [](eng::Signal<int>* s) -> eng::Task<int> { co_return co_await *s; };
    eng::Task<int> shared = roll(&e.valued);
    std::string seen;
    // The handler captures a local by reference, so it is taken out again before the test returns.
    eng::set_dev_check_handler([&](std::string_view text) { seen = text; });
    {
        // Owned, so that both waits end when the owner goes, however the error left them.
        TaskEmitter owner;
        // The unnamed eng::TaskOwner parameter ties the task to its owner just by being in the
        // parameter list.
        auto waiter = [](eng::TaskOwner, eng::Task<int>* t) -> eng::Task<> { co_await *t; };
        eng::Task<> first = waiter(eng::TaskOwner(&owner), &shared);
        // One waiter is allowed; only the second one is reported.
        EXPECT_TRUE(seen.empty());
        eng::Task<> second = waiter(eng::TaskOwner(&owner), &shared);
    }
    eng::set_dev_check_handler(nullptr);
    EXPECT_EQ(seen, "co_await: the task is already awaited by another task");
}
#endif

TEST(Task, AWaitOnASignalWhoseEmitterIsFreedEndsAsCancelled) {
    auto e = std::make_unique<TaskEmitter>();
    int resumed = 0, destroyed = 0;
    eng::Task<> t = await_ping(e.get(), &resumed, &destroyed);
    // Frees the emitter with the task still waiting. The frame is destroyed within this call, yet
    // the Task handle can still tell how it ended.
    e.reset();
    EXPECT_TRUE(t.is_cancelled());
    EXPECT_FALSE(t.is_running());
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(Task, AParentAwaitingACancelledTaskIsCancelledToo) {
    auto e = std::make_unique<TaskEmitter>();
    int resumed = 0, destroyed = 0, parent_after = 0, parent_destroyed = 0;
    auto parent = [](TaskEmitter* em, int* r, int* d, int* after, int* pd) -> eng::Task<> {
        FrameProbe probe(pd);
        // The parent waits on the inner task and not on the emitter, so its cancellation has to
        // travel up from the inner one. Each of the two frames is destroyed exactly once.
        co_await await_ping(em, r, d);
        ++*after;
    };
    eng::Task<> t = parent(e.get(), &resumed, &destroyed, &parent_after, &parent_destroyed);
    e.reset();
    EXPECT_TRUE(t.is_cancelled());
    EXPECT_EQ(parent_after, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(parent_destroyed, 1);
}

TEST(Task, AnOwnerFreedWhileItsTaskWaitsOnATimerNeverResumes) {
    eng::SceneTree tree;
    auto* unit = tree.get_root()->create_child<Unit>();
    // Points into the unit, so it is read only while the unit is alive; after the free, the handle
    // t is asked instead.
    int* destroyed_ptr = &unit->destroyed_frames;
    eng::Task<> t = unit->wait_on_timer(0.5);
    EXPECT_EQ(unit->get_owned_task_count(), 1u);
    tree.step(0.1);
    int destroyed_before = *destroyed_ptr;
    EXPECT_EQ(destroyed_before, 0);
    // Only marks the unit; it leaves the tree during the next step, with 0.3 of the timer's 0.5
    // seconds still to run.
    unit->queue_free();
    tree.step(0.1);  // freed at the end of this frame
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
    EXPECT_TRUE(t.is_cancelled());
    // Sixty steps make one second, well past the moment the timer runs out. Resuming the task then
    // would touch the freed unit.
    for (int i = 0; i < 60; ++i) tree.step(1.0 / 60);  // the timer fires into nothing
}

// The sources a task can be parked on in the test below; each keeps its waiters in a different
// place.
enum class WaitKind { TREE_TIMER, TIMER_NODE, NEXT_FRAME, PHYSICS_FRAME, TWEEN_END };

// The timer and tween are used only by their own cases, so the frame waits may pass null for both.
// The tween is shared by value, so the frame itself helps keep it alive.
eng::Task<> wait_on(eng::TaskOwner, WaitKind kind, eng::Timer* timer, std::shared_ptr<eng::Tween> tween,
                    int* resumed, int* destroyed) {
    FrameProbe probe(destroyed);
    switch (kind) {
        case WaitKind::TREE_TIMER: co_await timer->get_tree()->create_timer(0.25); break;
        case WaitKind::TIMER_NODE: co_await timer->timeout; break;
        case WaitKind::NEXT_FRAME: co_await eng::next_frame(); break;
        case WaitKind::PHYSICS_FRAME: co_await eng::next_physics_frame(); break;
        case WaitKind::TWEEN_END: co_await tween; break;
    }
    ++*resumed;
}

// Whatever the task waits on outlives its owner: the wait is taken out of that list, the frame is
// destroyed at once, and the later timeout, frame or tween end finds nothing to resume.
TEST(Task, AnOwnerFreedMidWaitUnregistersTheWaitAndDestroysTheFrame) {
    const WaitKind kinds[] = {WaitKind::TREE_TIMER, WaitKind::TIMER_NODE, WaitKind::NEXT_FRAME,
                              WaitKind::PHYSICS_FRAME, WaitKind::TWEEN_END};
    for (WaitKind kind : kinds) {
        // Names the wait kind, by number, in failure messages from this round.
        SCOPED_TRACE(static_cast<int>(kind));
        eng::SceneTree tree;
        auto* timer = tree.get_root()->create_child<eng::Timer>();
        timer->set_wait_time(0.25);
        timer->start();
        auto tween = tree.create_tween();
        tween->tween_interval(0.25);
        auto* owner = tree.get_root()->create_child<eng::Node>("Owner");
        int resumed = 0, destroyed = 0;
        eng::Task<> t = wait_on(eng::TaskOwner(owner), kind, timer, tween, &resumed, &destroyed);
        tree.step(1.0 / 60);
        // The step above already delivered the pulse these two kinds wait for, so the task has
        // finished and there is no wait left to interrupt. The second loop frees the owner earlier
        // to cover them.
        if (kind == WaitKind::NEXT_FRAME || kind == WaitKind::PHYSICS_FRAME) {
            EXPECT_EQ(resumed, 1);
            continue;
        }
        EXPECT_EQ(owner->get_owned_task_count(), 1u);

        owner->free();
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(t.is_cancelled());
        // For the kind that waits on the timer node, this shows the wait was taken out of the
        // signal's list; for the others the list was empty to begin with. The same goes for the
        // tween below.
        EXPECT_EQ(timer->timeout.get_connection_count(), 0u);
        EXPECT_EQ(tween->finished.get_connection_count(), 0u);
        // Half a second of steps, twice the 0.25 second waits, so the timers and the tween do run
        // out with nobody waiting.
        for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
        EXPECT_EQ(resumed, 0);
        EXPECT_EQ(destroyed, 1);
        // The tween has played to its end, so the checks above really cover a completion that came
        // after the owner's death.
        EXPECT_FALSE(tween->is_valid());
    }

    // Frame and tick waits: freed before the pulse they wait for.
    for (WaitKind kind : {WaitKind::NEXT_FRAME, WaitKind::PHYSICS_FRAME}) {
        SCOPED_TRACE(static_cast<int>(kind));
        eng::SceneTree tree;
        auto* owner = tree.get_root()->create_child<eng::Node>("Owner");
        int resumed = 0, destroyed = 0;
        eng::Task<> t = wait_on(eng::TaskOwner(owner), kind, nullptr, nullptr, &resumed, &destroyed);
        // No step has run yet, so the task is still at its first wait when the owner goes.
        owner->free();
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(t.is_cancelled());
        tree.step(1.0 / 60);
        EXPECT_EQ(resumed, 0);
    }
}

TEST(Task, AFreeCoroutineCanNameItsOwner) {
    eng::SceneTree tree;
    auto owner = std::make_unique<TaskEmitter>();
    int steps = 0;
    auto body = [](eng::TaskOwner, int* out) -> eng::Task<> {
        co_await eng::next_frame();
        ++*out;
        co_await eng::next_frame();
        ++*out;
    };
    eng::Task<> t = body(eng::TaskOwner(owner.get()), &steps);
    tree.step(1.0 / 60);
    EXPECT_EQ(steps, 1);
    // The task is now at its second wait, so freeing the owner cancels it there and the next step
    // leaves the count at 1.
    owner.reset();
    tree.step(1.0 / 60);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(t.is_cancelled());
}

TEST(Task, ANodesFrameWaitsFollowItsOwnTreeWhenAnotherTreeIsMadeLater) {
    eng::SceneTree home;
    auto* node = home.get_root()->add_child(std::make_unique<eng::Node>("Waiter"));
    eng::SceneTree later;  // the newest tree, never stepped here
    int frames = 0;
    auto body = [](eng::TaskOwner, int* out) -> eng::Task<> {
        co_await eng::next_frame();
        ++*out;
        co_await eng::next_frame();
        ++*out;
    };
    // The wait has to use the tree the owner node belongs to. Waiting on the newest tree would
    // leave the count at 0, as that one is never stepped.
    eng::Task<> t = body(eng::TaskOwner(node), &frames);
    home.step(1.0 / 60);
    home.step(1.0 / 60);
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(t.is_done());
}

TEST(Task, AnOwnerFreedByItsOwnRunningTaskStopsItAtTheNextWait) {
    eng::SceneTree tree;
    auto owner = std::make_unique<TaskEmitter>();
    int steps = 0;
    auto body = [](eng::TaskOwner, std::unique_ptr<TaskEmitter>* own, int* out) -> eng::Task<> {
        co_await eng::next_frame();
        // Destroys the owner from inside the running body. The frame cannot be destroyed under
        // running code, so the increment below still happens and the cancellation takes effect at
        // the next wait.
        own->reset();
        ++*out;
        co_await eng::next_frame();
        ++*out;
    };
    eng::Task<> t = body(eng::TaskOwner(owner.get()), &owner, &steps);
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(t.is_cancelled());
}

TEST(Task, NextFrameAndPhysicsFrameResumeOnTheirOwnPulse) {
    eng::SceneTree tree;
    int frames = 0, ticks = 0;
    auto on_frames = [](int* out) -> eng::Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await eng::next_frame();
            ++*out;
        }
    };
    auto on_ticks = [](int* out) -> eng::Task<> {
        // Has no end of its own; the task is still waiting when the tree goes away.
        for (;;) {
            co_await eng::next_physics_frame();
            ++*out;
        }
    };
    on_frames(&frames);
    on_ticks(&ticks);
    tree.step(1.0 / 30);  // one frame, two physics ticks
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(ticks, 2);
    for (int i = 0; i < 5; ++i) tree.step(1.0 / 30);
    // Six steps were made in all. The frame task ends after its three rounds, while the tick task
    // collects 6 * 2 = 12.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(ticks, 12);
}

// Each link waits one frame before it starts the next, so the chain deepens by one per step. The
// counts go up only on the way back, innermost link first.
eng::Task<> deep_chain(int depth, int* finished) {
    co_await eng::next_frame();
    if (depth > 0) co_await deep_chain(depth - 1, finished);
    ++*finished;
}

TEST(Task, AChainOfAHundredThousandFinishingAwaitsDoesNotGrowTheStack) {
    eng::SceneTree tree;
    int finished = 0;
    eng::Task<> t = deep_chain(100000, &finished);
    // One link per frame; when the innermost ends, every parent resumes in one go.
    for (int i = 0; i <= 100000 && !t.is_done(); ++i) tree.step(1.0 / 60);
    // Depths 100000 down to 0 make 100001 links. Resuming each parent from within its child would
    // nest that many calls, so this fails by exhausting the stack if the handover is not flat.
    EXPECT_EQ(finished, 100001);
    EXPECT_TRUE(t.is_done());
}

TEST(Task, ALoopOfImmediatelyFinishingAwaitsRunsFlat) {
    auto instant = [](int v) -> eng::Task<int> { co_return v; };
    // The closure is taken by value and so sits in the loop's frame. Each awaited task is already
    // finished, and going on from it must not add a stack level per round.
    auto loop = [](decltype(instant) f, long* sum) -> eng::Task<> {
        for (int i = 0; i < 100000; ++i) *sum += co_await f(i);
    };
    long sum = 0;
    loop(instant, &sum);
    // The sum of 0 to 99999 is 99999 * 100000 / 2.
    EXPECT_EQ(sum, 4999950000L);
}

TEST(Task, AnExceptionIsLoggedWithItsOriginAndCancelsTheTask) {
    eng::LogCapture capture;
    TaskEmitter e;
    auto thrower = [](TaskEmitter* em) -> eng::Task<int> {
        co_await em->pinged;
        throw std::runtime_error("bad skill data");
    };
    int after = 0;
    // The inner task is moved into the parent's frame and awaited from there, so its failure
    // reaches the parent as a cancellation and the assignment never happens.
    auto parent = [](eng::Task<int> inner, int* out) -> eng::Task<> { *out = co_await std::move(inner); };
    eng::Task<> p = parent(thrower(&e), &after);
    // The exception leaves the coroutine body while emit() is resuming it, but stays within the
    // task and does not reach the emitter.
    EXPECT_NO_THROW(e.pinged.emit());
    EXPECT_TRUE(capture.contains("bad skill data", eng::LogLevel::ERROR));
    // The log entry also names the source file the failing task comes from.
    EXPECT_TRUE(capture.contains("task_test.cpp", eng::LogLevel::ERROR));
    EXPECT_TRUE(p.is_cancelled());
    EXPECT_EQ(after, 0);
}

TEST(Task, ATweenEndAndATimerCanBeAwaited) {
    eng::SceneTree tree;
    std::vector<std::string> log;
    auto body = [](eng::SceneTree* t, std::vector<std::string>* out) -> eng::Task<> {
        co_await t->create_timer(0.25);
        out->push_back("timer");
        auto tween = t->create_tween();
        tween->tween_interval(0.25);
        co_await tween;
        out->push_back("tween");
    };
    body(&tree, &log);
    // Fifteen steps add up to 0.25 seconds, just enough for the timer. The tween is created only
    // when the task resumes, so it needs fifteen steps of its own.
    for (int i = 0; i < 15; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"timer"}));
    for (int i = 0; i < 15; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "tween"}));
}

TEST(Task, AKilledTweenCancelsItsWaiters) {
    eng::SceneTree tree;
    auto tween = tree.create_tween();
    tween->tween_interval(1.0);
    int after = 0;
    auto body = [](std::shared_ptr<eng::Tween> tw, int* out) -> eng::Task<> {
        co_await tw;
        ++*out;
    };
    eng::Task<> t = body(tween, &after);
    tree.step(0.1);
    // Killing a tween is not finishing it: the waiter is cancelled inside this call, without
    // another step, and the code after its wait never runs.
    tween->kill();
    EXPECT_TRUE(t.is_cancelled());
    EXPECT_EQ(after, 0);
}

TEST(Task, TasksWaitingWhenTheTreeGoesAwayAreCancelled) {
    int destroyed = 0;
    // Declared outside the tree's scope so that the handles can still be asked after the tree is
    // gone.
    eng::Task<> frame_wait, timer_wait;
    {
        eng::SceneTree tree;
        auto on_frame = [](int* d) -> eng::Task<> {
            FrameProbe probe(d);
            co_await eng::next_frame();
        };
        auto on_timer = [](eng::SceneTree* t, int* d) -> eng::Task<> {
            FrameProbe probe(d);
            co_await t->create_timer(5.0);
        };
        frame_wait = on_frame(&destroyed);
        timer_wait = on_timer(&tree, &destroyed);
    }
    // One task was waiting for a frame and the other on a timer with its full five seconds left;
    // destroying the tree ended both and freed their frames.
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(frame_wait.is_cancelled());
    EXPECT_TRUE(timer_wait.is_cancelled());
}

}  // namespace
