/*
 * Checks the easing curves as plain functions of progress, then whole tweens driven frame by frame
 * through a scene tree. A tween test makes a tween from a node or from the tree, appends its
 * steps, and only then advances time, reading positions, counters or a journal between runs.
 * Expected values count 60 frames as one second. The small node types create tweens from inside
 * _process or wait for one in a coroutine, which shows when a tween starts and what its end does
 * to the code waiting on it.
 */
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "tests/support/frames.h"

namespace {

using T = eng::TransitionType;
using E = eng::EaseType;
using test_clock::Frame;

void step_frames(eng::SceneTree& tree, int frames) {
    for (int i = 0; i < frames; ++i) tree.step(Frame);
}

TEST(TweenCurves, KnownValuesOfEachTransitionAndEase) {
    struct Case {
        T trans;
        E ease;
        double t;
        double expected;
    };
    // OUT is IN mirrored, 1 - in(1 - t), so EXPO gives 0.03075 and 0.96925 at 0.5. IN_OUT squeezes
    // IN into the first half: QUAD at 0.25 is in(0.5) / 2 = 0.125. OUT_IN does the same with OUT,
    // so SINE at 0.25 is sin(45 degrees) / 2 = 0.35355. BACK, ELASTIC and SPRING may leave the
    // range from 0 to 1 on the way.
    const Case cases[] = {
        {T::LINEAR, E::IN, 0.3, 0.3},
        {T::LINEAR, E::OUT_IN, 0.7, 0.7},
        {T::SINE, E::IN, 0.5, 0.2928932188},
        {T::SINE, E::IN_OUT, 0.25, 0.1464466094},
        {T::SINE, E::OUT_IN, 0.25, 0.3535533906},
        {T::QUAD, E::IN, 0.5, 0.25},
        {T::QUAD, E::OUT, 0.5, 0.75},
        {T::QUAD, E::IN_OUT, 0.25, 0.125},
        {T::CUBIC, E::OUT, 0.5, 0.875},
        {T::CUBIC, E::IN, 0.5, 0.125},
        {T::QUART, E::IN_OUT, 0.75, 0.96875},
        {T::QUINT, E::OUT, 0.25, 0.7626953125},
        {T::EXPO, E::IN, 0.5, 0.03075},
        {T::EXPO, E::OUT, 0.5, 0.96925},
        {T::CIRC, E::IN, 0.5, 0.1339745962},
        {T::CIRC, E::IN_OUT, 0.25, 0.0669872981},
        {T::BACK, E::IN, 0.5, -0.0876975},
        {T::BACK, E::OUT, 0.5, 1.0876975},
        {T::BACK, E::IN_OUT, 0.25, -0.04384875},
        {T::ELASTIC, E::OUT, 0.5, 1.015625},
        {T::ELASTIC, E::OUT, 0.25, 0.9116116524},
        {T::ELASTIC, E::IN, 0.5, -0.015625},
        {T::BOUNCE, E::OUT, 0.5, 0.765625},
        {T::BOUNCE, E::OUT, 0.25, 0.47265625},
        {T::BOUNCE, E::IN, 0.5, 0.234375},
        {T::BOUNCE, E::IN_OUT, 0.25, 0.1171875},
        {T::SPRING, E::OUT, 0.5, 1.0510158019},
        {T::SPRING, E::OUT, 0.25, 0.6633367090},
        {T::SPRING, E::IN, 0.5, -0.0510158019},
    };
    for (const Case& c : cases) {
        // The table rounds long values to ten decimals, which this tolerance leaves room for.
        EXPECT_NEAR(eng::ease_progress(c.trans, c.ease, c.t), c.expected, 1e-9)
            << "transition " << static_cast<int>(c.trans) << " ease " << static_cast<int>(c.ease) << " at "
            << c.t;
    }
}

TEST(TweenCurves, EveryCurveRunsFromZeroToOneWithoutJumps) {
    // Walks the enum by number and relies on SPRING being its last value; a transition declared
    // after it would go untested.
    for (int ti = 0; ti <= static_cast<int>(T::SPRING); ++ti) {
        auto trans = static_cast<T>(ti);
        for (E ease : {E::IN, E::OUT, E::IN_OUT, E::OUT_IN}) {
            // Progress outside 0 to 1 is clamped, and both ends are compared exactly. A tween has
            // to land on its final value without rounding error, since callers may test for v ==
            // 1.0 as the journal test below does.
            EXPECT_EQ(eng::ease_progress(trans, ease, 0.0), 0.0) << ti;
            EXPECT_EQ(eng::ease_progress(trans, ease, 1.0), 1.0) << ti;
            EXPECT_EQ(eng::ease_progress(trans, ease, -0.5), 0.0) << ti;
            EXPECT_EQ(eng::ease_progress(trans, ease, 1.5), 1.0) << ti;
            // No jumps: neighbouring samples stay close (the curves are continuous, the halves meet).
            double prev = 0.0;
            for (int i = 1; i <= 1000; ++i) {
                double v = eng::ease_progress(trans, ease, i / 1000.0);
                // Samples lie 0.001 apart, so the limit allows slopes up to 50, enough for the
                // steep curves while still catching a break between two pieces.
                ASSERT_LT(std::abs(v - prev), 0.05)
                    << ti << " ease " << static_cast<int>(ease) << " at " << i;
                prev = v;
            }
        }
        EXPECT_NEAR(eng::ease_progress(trans, E::IN_OUT, 0.5), 0.5, 1e-9) << ti;
        EXPECT_NEAR(eng::ease_progress(trans, E::OUT_IN, 0.5), 0.5, 1e-9) << ti;
    }
}

TEST(Tween, StartValuesFromCurrentExplicitAndRelative) {
    eng::SceneTree tree;
    auto* unit = tree.get_root()->create_child<eng::Node2D>();
    unit->set_position({100, 0});
    auto tween = unit->create_tween();
    // Each step starts from the value the property has when the step begins.
    tween->tween_property(unit, &eng::Node2D::get_position, &eng::Node2D::set_position, eng::Vector2{200, 0},
                          1.0);
    tween
        ->tween_property(unit, &eng::Node2D::get_position, &eng::Node2D::set_position, eng::Vector2{0, 50},
                         1.0)
        .as_relative();
    tween
        ->tween_property(unit, &eng::Node2D::get_position, &eng::Node2D::set_position, eng::Vector2{0, 0},
                         1.0)
        .from(eng::Vector2{-100, -100});

    step_frames(tree, 30);
    EXPECT_TRUE(unit->get_position().is_equal_approx({150, 0}));
    step_frames(tree, 30);
    EXPECT_TRUE(unit->get_position().is_equal_approx({200, 0}));
    step_frames(tree, 30);
    EXPECT_TRUE(unit->get_position().is_equal_approx({200, 25}));
    // Frame 120 completes the relative step at (200, 50), but the next step begins within the same
    // frame and writes its from value at once, so (-100, -100) is what can be seen.
    step_frames(tree, 30);
    EXPECT_TRUE(unit->get_position().is_equal_approx({-100, -100}));
    step_frames(tree, 30);
    EXPECT_TRUE(unit->get_position().is_equal_approx({-50, -50}));
    EXPECT_TRUE(tween->is_running());
    step_frames(tree, 30);
    EXPECT_TRUE(unit->get_position().is_equal_approx({0, 0}));
    EXPECT_FALSE(tween->is_valid());
}

TEST(Tween, StepsRunInSequenceOrTogetherWithIntervalsDelaysAndCallbacks) {
    eng::SceneTree tree;
    std::vector<std::string> journal;
    int frame = 0;
    auto note = [&](std::string what) { journal.push_back(what + "@" + std::to_string(frame)); };
    auto tween = tree.create_tween();
    // A callback takes no time, so the interval after it still gets the whole of frame 1 and its
    // 0.5 second ends on frame 30. The three parallel steps then begin together on frame 30: the
    // delay of 0.1 adds 6 frames, 0.25 adds 15 and 0.5 adds 30, giving 36, 45 and 60.
    tween->tween_callback([&] { note("start"); });
    tween->tween_interval(0.5);
    tween->tween_callback([&] { note("after interval"); });
    tween->tween_method<double>(
        [&](const double& v) {
            if (v == 1.0) note("short done");
        },
        0.0, 1.0, 0.25);
    // parallel() joins the next step to the one before it instead of queueing it. The step that
    // follows the group waits for the longest member, so "end" shares frame 60 with "long done".
    tween->parallel().tween_method<double>(
        [&](const double& v) {
            if (v == 1.0) note("long done");
        },
        0.0, 1.0, 0.5);
    tween->parallel().tween_callback([&] { note("delayed"); }).set_delay(0.1);
    tween->tween_callback([&] { note("end"); });
    int finished = 0;
    tween->finished.connect([&] { ++finished; });

    for (frame = 1; frame <= 90; ++frame) tree.step(Frame);

    EXPECT_EQ(journal, (std::vector<std::string>{"start@1", "after interval@30", "delayed@36",
                                                 "short done@45", "long done@60", "end@60"}));
    EXPECT_EQ(finished, 1);
}

TEST(Tween, SetParallelRunsEveryTweenerTogetherUntilChained) {
    eng::SceneTree tree;
    double a = 0, b = 0, c = 0;
    auto tween = tree.create_tween();
    tween->set_parallel(true);
    tween->tween_method<double>([&](const double& v) { a = v; }, 0.0, 1.0, 1.0);
    tween->tween_method<double>([&](const double& v) { b = v; }, 0.0, 1.0, 0.5);
    // chain() puts this step after the whole group, which lasts as long as its slowest member, 60
    // frames. At frame 75 it has therefore run 15 of its 30 frames and c is 0.5.
    tween->chain().tween_method<double>([&](const double& v) { c = v; }, 0.0, 1.0, 0.5);
    step_frames(tree, 30);
    EXPECT_NEAR(a, 0.5, 1e-9);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(c, 0.0);
    step_frames(tree, 45);
    EXPECT_EQ(a, 1.0);
    EXPECT_NEAR(c, 0.5, 1e-9);
}

TEST(Tween, EndlessLoopsRunUntilKilled) {
    eng::SceneTree tree;
    int loops = 0, callbacks = 0;
    auto tween = tree.create_tween();
    tween->set_loops();
    tween->tween_interval(0.25);
    tween->tween_callback([&] { ++callbacks; });
    tween->loop_finished.connect([&](int) { ++loops; });
    // One loop is 15 frames, so 60 frames hold exactly four. The count of loops left stays at -1
    // for an endless tween.
    step_frames(tree, 60);
    EXPECT_EQ(callbacks, 4);
    EXPECT_EQ(loops, 4);
    EXPECT_TRUE(tween->is_running());
    EXPECT_EQ(tween->get_loops_left(), -1);

    tween->kill();
    EXPECT_FALSE(tween->is_running());
    EXPECT_FALSE(tween->is_valid());
    step_frames(tree, 60);
    EXPECT_EQ(callbacks, 4);
    EXPECT_TRUE(tree.get_processed_tweens().empty());

    // An endless loop of instant steps runs once a frame instead of hanging the frame.
    int instant = 0;
    auto spinner = tree.create_tween();
    spinner->set_loops(0).tween_callback([&] { ++instant; });
    step_frames(tree, 3);
    EXPECT_EQ(instant, 3);
}

TEST(Tween, CountedLoopsPauseAndPlay) {
    eng::SceneTree tree;
    int callbacks = 0;
    auto tween = tree.create_tween();
    tween->set_loops(3).tween_interval(0.1);
    tween->tween_callback([&] { ++callbacks; });
    // Six frames complete the first of three loops, leaving two. The 60 paused frames below would
    // be ample for both, so callbacks staying at 1 proves that the pause holds.
    step_frames(tree, 6);
    EXPECT_EQ(tween->get_loops_left(), 2);
    tween->pause();
    EXPECT_FALSE(tween->is_running());
    EXPECT_TRUE(tween->is_valid());
    step_frames(tree, 60);
    EXPECT_EQ(callbacks, 1);
    tween->play();
    step_frames(tree, 60);
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(tween->is_valid());
}

TEST(Tween, RunsOnScaledTimeUnlessToldToIgnoreIt) {
    eng::SceneTree tree;
    tree.set_time_scale(2.0);
    double scaled = 0, real = 0;
    // The returned handles are dropped here and the tweens run on, so the tree keeps a running
    // tween alive by itself. After 15 frames, 0.25 second has passed, which the time scale doubles
    // to 0.5 for the first tween only.
    tree.create_tween()->tween_method<double>([&](const double& v) { scaled = v; }, 0.0, 1.0, 1.0);
    tree.create_tween()->set_ignore_time_scale().tween_method<double>([&](const double& v) { real = v; }, 0.0,
                                                                      1.0, 1.0);
    step_frames(tree, 15);
    EXPECT_NEAR(scaled, 0.5, 1e-9);
    EXPECT_NEAR(real, 0.25, 1e-9);
}

struct Animator : eng::Node {
    double value = 0.0;
    bool made = false;
    void _process(double) override {
        // Without this guard each frame would add another tween writing to the same value.
        if (made) return;
        made = true;
        create_tween()->tween_method<double>([this](const double& v) { value = v; }, 0.0, 1.0, 1.0);
    }
};

TEST(Tween, ATweenMadeDuringAFrameStartsOnTheNext) {
    eng::SceneTree tree;
    auto* animator = tree.get_root()->create_child<Animator>();
    tree.step(Frame);
    EXPECT_EQ(animator->value, 0.0);
    tree.step(Frame);
    EXPECT_NEAR(animator->value, Frame, 1e-9);
}

// Two markers chase the same moving goal, one by starting its tween over, one by a fresh tween
// each time; every frame they stand in the same place.
struct Chaser : eng::Node {
    // Both markers must be set before the first step, because _process uses them from frame 1 on.
    eng::Node2D* restarted = nullptr;
    eng::Node2D* renewed = nullptr;
    std::shared_ptr<eng::Tween> kept;
    // Points to the step inside kept, so it has to be taken anew whenever kept is replaced. It
    // stays usable across restart(), which keeps the step.
    eng::PropertyTweener<eng::Vector2>* glide = nullptr;
    std::shared_ptr<eng::Tween> fresh;
    int frame = 0;
    bool restart_refused = false;
    void chase(eng::Vector2 goal, double time) {
        // restart() returns false once a tween has ended or been killed, and then a new one is
        // needed. The flag turns true only if a tween existed and refused, so the very first call
        // leaves it false.
        if (!kept || !kept->restart()) {
            restart_refused = kept != nullptr;
            kept = restarted->create_tween();
            glide = &kept->tween_property(restarted, &eng::Node2D::get_position, &eng::Node2D::set_position,
                                          goal, time);
            glide->set_trans(T::QUAD).set_ease(E::OUT);
        } else {
            // Only goal and duration change here; the QUAD curve and OUT ease chosen when the step
            // was made carry on.
            glide->retarget(goal, time);
        }
        // The old tween has to go first, or two tweens would write to the same position each
        // frame.
        if (fresh) fresh->kill();
        fresh = renewed->create_tween();
        fresh->tween_property(renewed, &eng::Node2D::get_position, &eng::Node2D::set_position, goal, time)
            .set_trans(T::QUAD)
            .set_ease(E::OUT);
    }
    void _process(double) override {
        ++frame;
        // The goal moves while the tween runs, again after it has ended, and once on consecutive frames.
        if (frame == 1) chase({100, 0}, 1.0);
        if (frame == 20 || frame == 21) chase({40.0 * frame, 10}, 0.5);
        if (frame == 90) chase({-50, -50}, 0.25);
    }
};

TEST(Tween, ARestartedTweenGlidesLikeAFreshOneFromWhereItStands) {
    eng::SceneTree tree;
    auto* chaser = tree.get_root()->create_child<Chaser>();
    chaser->restarted = tree.get_root()->create_child<eng::Node2D>();
    chaser->renewed = tree.get_root()->create_child<eng::Node2D>();
    for (int i = 0; i < 120; ++i) {
        tree.step(Frame);
        ASSERT_TRUE(chaser->restarted->get_position().is_equal_approx(chaser->renewed->get_position()))
            << "frame " << chaser->frame;
        // One tween serves the restarted marker while it glides.
        if (i == 30) {
            // One tween per marker: the restarts on frames 20 and 21 added none, and the killed
            // ones have left the list.
            EXPECT_EQ(tree.get_processed_tweens().size(), 2u);
        }
    }
    EXPECT_TRUE(chaser->restarted->get_position().is_equal_approx({-50, -50}));
    // By frame 90 the glide had ended: a finished tween cannot start over and a new one was made.
    EXPECT_TRUE(chaser->restart_refused);

    chaser->kept->kill();
    EXPECT_FALSE(chaser->kept->restart());
}

struct Blinker : eng::Node2D {
    int ends = 0;
    eng::Task<> blink() {
        auto tween = create_tween();
        tween->tween_property(this, &Blinker::get_position, &Blinker::set_position, eng::Vector2{10, 0}, 0.5);
        co_await tween;
        ++ends;
    }
};

TEST(Tween, AwaitingATweenResumesAtItsEndAndATweenDiesWithItsNode) {
    eng::SceneTree tree;
    auto* blinker = tree.get_root()->create_child<Blinker>();
    eng::Task<> task = blinker->blink();
    step_frames(tree, 30);
    EXPECT_EQ(blinker->ends, 1);
    EXPECT_TRUE(task.is_done());

    // A free coroutine waiting on the tween of a node that gets freed ends as cancelled.
    auto* doomed = tree.get_root()->create_child<eng::Node2D>();
    auto tween = doomed->create_tween();
    tween->tween_property(doomed, &eng::Node2D::get_position, &eng::Node2D::set_position, eng::Vector2{5, 5},
                          1.0);
    // The tween and counter come in as parameters because a coroutine copies those into its own
    // frame. Captures would live in the lambda object, which would then have to outlive the
    // coroutine.
    auto waiter = [](std::shared_ptr<eng::Tween> t, int* out) -> eng::Task<> {
        co_await t;
        ++*out;
    };
    int resumed = 0;
    eng::Task<> wait = waiter(tween, &resumed);
    // Ten of 60 frames leave the tween midway, so the node is freed while the coroutine is still
    // waiting. The code after co_await must then not run.
    step_frames(tree, 10);
    doomed->queue_free();
    step_frames(tree, 2);
    EXPECT_FALSE(tween->is_valid());
    EXPECT_TRUE(wait.is_cancelled());
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(tree.get_processed_tweens().empty());
}

}  // namespace
