/*
 * Follows a request for a point on the map from request_target to its result. The request puts a
 * reticle under the active map; the reticle judges the pointer each frame and emits confirmed or
 * cancelled, and the request stores that answer and finishes on a later step. A battle start, a
 * map shutdown or the loss of the reticle also ends it, with an invalid result. One request runs
 * at a time, and an accepted one is framed by targeting_started and targeting_ended, which the
 * fixture records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/nav/navigation_region_2d.h"
#include "main/input_map.h"
#include "main/targeting/targeting_glob.h"
#include "main/targeting/targeting_reticle.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

using State = TargetingReticle::State;

// A map whose walkable ground is the box (0, 0)–(800, 200), the request's origin at (100, 100).
class TargetRequestTest : public ::testing::Test {
protected:
    TargetRequestTest() {
        install_game_input_map();
        // With the identity transform, pointer positions are map coordinates, so the tests can use
        // one set of numbers for both.
        eng::Input::get().set_canvas_transform(eng::Transform2D());
        map = world.zone->map_canvas->create_child<Map>();
        world.zone->map = map;
        auto* ground = map->create_child<eng::NavigationRegion2D>();
        ground->set_polygons({{{0, 0}, {800, 0}, {800, 200}, {0, 200}}});
        origin = map->create_child<eng::Node2D>();
        origin->set_position({100, 100});
        glob.targeting_started.connect(world.main, [this] { announced.push_back("started"); });
        glob.targeting_ended.connect(world.main, [this] { announced.push_back("ended"); });
        step();
    }
    // Runs before the world member is destroyed, so the zone names no map while the tree is torn
    // down.
    ~TargetRequestTest() override { world.zone->map = nullptr; }

    // The default range of 400 from the origin at (100, 100) reaches x = 500 along y = 100. The
    // origin is held weakly; the map owns it.
    std::shared_ptr<TargetRequest> request(double max_range = 400.0) {
        auto req = std::make_shared<TargetRequest>();
        req->origin_node = eng::WeakRef<eng::Node2D>(origin);
        req->max_range = max_range;
        return req;
    }
    void step() { world.tree.step(1.0 / 60); }
    // Tells both the input state and the tree about the move, then runs a frame so that the
    // reticle has judged the new point before a click relies on its verdict.
    void point_at(eng::Vector2 p) {
        eng::Input::get().parse_input_event(eng::InputEventMouseMotion(p));
        world.tree.push_input(std::make_shared<eng::InputEventMouseMotion>(p));
        step();
    }
    // Sends press and release without a frame, so the caller must step before it looks at the
    // task.
    void click(eng::MouseButton button) {
        world.tree.push_input(std::make_shared<eng::InputEventMouseButton>(button, true));
        world.tree.push_input(std::make_shared<eng::InputEventMouseButton>(button, false));
    }

    test::BattleWorld world;
    TargetingGlob& glob = TargetingGlob::get();
    Map* map = nullptr;
    eng::Node2D* origin = nullptr;
    std::vector<std::string> announced;
};

TEST_F(TargetRequestTest, ThePointerIsJudgedByTheGroundThenTheRange) {
    struct Case {
        const char* name;
        double max_range;
        eng::Vector2 pointer;
        State state;
        eng::Vector2 confirm;
    };
    // Ground is judged first, and the range then applies to the point that would be confirmed. A
    // pointer 50 below the edge still snaps and one 100 below does not. The range includes its
    // end: (500, 100) is exactly 400 away. At (560, 240) the snapped point (560, 200) is about 471
    // away, so the range refuses it and confirm_position keeps the snapped point. A range of 0
    // means no limit.
    const Case cases[] = {
        {"on the ground in range", 400, {200, 100}, State::VALID, {200, 100}},
        {"30 off the ground snaps onto it", 400, {200, 230}, State::SNAP, {200, 200}},
        {"100 off the ground", 400, {200, 300}, State::REJECT_OFFMESH, {200, 300}},
        {"on the ground beyond the range", 400, {600, 100}, State::REJECT_RANGE, {600, 100}},
        {"exactly at the range", 400, {500, 100}, State::VALID, {500, 100}},
        // 408 from the origin, but the snapped point is 393 away.
        {"out of range until snapped", 400, {480, 250}, State::SNAP, {480, 200}},
        {"off the ground and beyond the range after snapping",
         400,
         {560, 240},
         State::REJECT_RANGE,
         {560, 200}},
        {"no limit", 0, {790, 150}, State::VALID, {790, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetingReticle* reticle = map->create_child<TargetingReticle>();
        // The request dies at the end of this statement, so the reticle must take what it needs
        // from it during setup.
        reticle->setup(*request(c.max_range));
        // Aiming by hand gives the verdict at once, with no frame and no pointer event.
        reticle->aim_at(c.pointer);
        EXPECT_EQ(reticle->state, c.state);
        EXPECT_NEAR(reticle->confirm_position.x, c.confirm.x, 0.01);
        EXPECT_NEAR(reticle->confirm_position.y, c.confirm.y, 0.01);
        EXPECT_EQ(reticle->get_position(), reticle->display_position);
        reticle->queue_free();
    }
    // Lets the queued reticles be freed before the fixture is torn down.
    step();
}

TEST_F(TargetRequestTest, AClickConfirmsOnlyAPointTheReticleAccepts) {
    auto task = glob.request_target(request());
    // A confirm before the first frame's aim meets the starting verdict and is swallowed.
    EXPECT_EQ(glob.reticle()->state, State::REJECT_OFFMESH);
    eng::Input::get().inject_action(world.tree, "ui_accept");
    step();
    ASSERT_FALSE(task.is_done());

    // One point for each kind of refusal: 100 off the ground, and on the ground but 500 from the
    // origin.
    for (eng::Vector2 refused : {eng::Vector2(200, 300), eng::Vector2(600, 100)}) {
        point_at(refused);
        click(eng::MouseButton::LEFT);
        step();
        EXPECT_FALSE(task.is_done()) << "a refused click leaves the reticle up";
    }
    point_at({200, 230});
    EXPECT_EQ(glob.reticle()->state, State::SNAP);
    click(eng::MouseButton::LEFT);
    step();
    ASSERT_TRUE(task.is_done());
    EXPECT_TRUE(task.result()->valid);
    EXPECT_EQ(task.result()->position, eng::Vector2(200, 200)) << "the snapped point, not the pointer";
    EXPECT_EQ(announced, (std::vector<std::string>{"started", "ended"}));
}

TEST_F(TargetRequestTest, RightClickAndCancelEndTheRequestWhateverTheVerdict) {
    for (bool right_click : {true, false}) {
        SCOPED_TRACE(right_click ? "right click" : "ui_cancel");
        auto task = glob.request_target(request());
        point_at({200, 100});
        // The point would be accepted, so the invalid result below can come from the cancel alone.
        ASSERT_EQ(glob.reticle()->state, State::VALID);
        if (right_click) {
            click(eng::MouseButton::RIGHT);
        } else {
            eng::Input::get().inject_action(world.tree, "ui_cancel");
        }
        step();
        ASSERT_TRUE(task.is_done());
        EXPECT_FALSE(task.result()->valid);
    }
}

TEST_F(TargetRequestTest, AReticleFreedBySomeoneElseEndsTheRequestInvalidAtOnce) {
    // The map itself freed (the reset before the slot-select screen), or only the reticle.
    for (bool whole_map : {false, true}) {
        SCOPED_TRACE(whole_map ? "the map is freed" : "the reticle is freed");
        announced.clear();
        auto task = glob.request_target(request());
        point_at({200, 100});
        if (whole_map) {
            map->queue_free();
        } else {
            glob.reticle()->queue_free();
        }
        // queue_free acts at the end of a frame, so the second step gives the request a frame in
        // which to notice the loss.
        step();
        step();
        ASSERT_TRUE(task.is_done()) << "the request must not wait forever";
        EXPECT_FALSE(task.result()->valid);
        EXPECT_FALSE(glob.is_targeting());
        EXPECT_EQ(announced, (std::vector<std::string>{"started", "ended"}));
    }
    world.zone->map = nullptr;
}

TEST_F(TargetRequestTest, ARequestStartedWhenTheLastEndsIsNotEndedByTheOldReticle) {
    std::vector<eng::Task<std::shared_ptr<TargetResult>>> chained;
    eng::Connection again = glob.targeting_ended.connect(world.main, [&] {
        // The guard allows one follow-up request; without it the end of that one would start
        // another.
        if (chained.empty()) chained.push_back(glob.request_target(request()));
    });
    auto first = glob.request_target(request());
    // The first request ends on the next step, and its targeting_ended starts the second while the
    // old reticle may still be waiting to be freed.
    glob.reticle()->cancelled.emit();
    step();
    ASSERT_TRUE(first.is_done());
    ASSERT_EQ(chained.size(), 1u);
    // Two more frames let the old reticle leave the tree. Its exit must not count as the loss of
    // the second request's reticle.
    step();
    step();
    EXPECT_FALSE(chained[0].is_done()) << "the first reticle leaving the tree belongs to the first request";
    EXPECT_TRUE(glob.is_targeting());
    // The handler refers to the local vector, so it is taken off before the test ends.
    glob.targeting_ended.disconnect(again);
    // reticle() now gives the second request's reticle.
    glob.reticle()->cancelled.emit();
    step();
    EXPECT_TRUE(chained[0].is_done());
}

TEST_F(TargetRequestTest, ARequestEndsWithThePlayersAnswerOrAnInterruption) {
    struct Case {
        const char* name;
        std::function<void()> answer;
        bool valid;
    };
    // The answers are emitted straight from the signals, without input, so each row tests the
    // request alone. Confirmed hands over a result with its own point; the other three carry none
    // and must give an invalid one.
    const Case cases[] = {
        {"confirmed",
         [this] {
             auto result = std::make_shared<TargetResult>();
             result->valid = true;
             result->position = {12, 34};
             glob.reticle()->confirmed.emit(result);
         },
         true},
        {"cancelled", [this] { glob.reticle()->cancelled.emit(); }, false},
        {"a battle starts", [] { BattleGlob::get().battle_started.emit(); }, false},
        {"the map shuts down", [] { ZoneGlob::get().map_shutting_down.emit(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        announced.clear();
        eng::Task<std::shared_ptr<TargetResult>> task = glob.request_target(request());
        ASSERT_TRUE(glob.is_targeting());
        ASSERT_NE(glob.reticle(), nullptr);
        EXPECT_EQ(glob.reticle()->get_parent(), map);
        EXPECT_EQ(announced, std::vector<std::string>{"started"});
        c.answer();
        step();
        ASSERT_TRUE(task.is_done());
        EXPECT_EQ(task.result()->valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(task.result()->position, eng::Vector2(12, 34));
        }
        EXPECT_FALSE(glob.is_targeting());
        EXPECT_EQ(announced, (std::vector<std::string>{"started", "ended"}));
        // The reticle is freed after the request has ended, so one more frame passes before the
        // map is searched for it.
        step();
        EXPECT_EQ(map->first_child_of<TargetingReticle>(), nullptr);
    }
}

TEST_F(TargetRequestTest, TwoAnswersBeforeTheSameFrameReturnTheOneStoredLast) {
    auto confirm = [this] {
        auto result = std::make_shared<TargetResult>();
        result->valid = true;
        result->position = {12, 34};
        glob.reticle()->confirmed.emit(result);
    };
    auto battle_starts = [] { BattleGlob::get().battle_started.emit(); };
    auto cancel = [this] { glob.reticle()->cancelled.emit(); };
    struct Case {
        const char* name;
        std::function<void()> first;
        std::function<void()> second;
        bool valid;
    };
    // The later answer replaces the stored one, whichever kind it is: a cancel followed by a
    // confirm returns (12, 34), and a confirm followed by a cancel returns an invalid result.
    const Case cases[] = {
        {"a confirm, then a battle starts", confirm, battle_starts, false},
        {"a battle starts, then a confirm", battle_starts, confirm, true},
        {"a cancel, then a confirm", cancel, confirm, true},
        {"a confirm, then a cancel", confirm, cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = glob.request_target(request());
        c.first();
        c.second();
        EXPECT_FALSE(task.is_done()) << "answers are read once a frame";
        step();
        ASSERT_TRUE(task.is_done());
        EXPECT_EQ(task.result()->valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(task.result()->position, eng::Vector2(12, 34));
        }
        EXPECT_FALSE(glob.is_targeting());
    }
}

TEST_F(TargetRequestTest, RefusedRequestsAnswerInvalidAtOnceAndLeaveTheRunningOneAlone) {
    eng::LogCapture log;
    auto running = glob.request_target(request());
    auto second = glob.request_target(request());
    // No step has run since the call: a refused request is done when it returns, unlike an
    // accepted one.
    ASSERT_TRUE(second.is_done());
    EXPECT_FALSE(second.result()->valid);
    EXPECT_TRUE(log.contains("TargetingGlob: concurrent request_target rejected"));
    EXPECT_TRUE(glob.is_targeting());
    glob.reticle()->cancelled.emit();
    step();
    ASSERT_TRUE(running.is_done());

    // This request has no origin node, which is refused before a reticle is made.
    auto no_origin = glob.request_target(std::make_shared<TargetRequest>());
    ASSERT_TRUE(no_origin.is_done());
    EXPECT_FALSE(no_origin.result()->valid);
    EXPECT_TRUE(log.contains("TargetingGlob: null request or origin_node"));

    world.zone->map = nullptr;
    auto no_map = glob.request_target(request());
    ASSERT_TRUE(no_map.is_done());
    EXPECT_FALSE(no_map.result()->valid);
    EXPECT_TRUE(log.contains("TargetingGlob: no active map"));
    // Four requests were made and one was accepted, so there is one pair of signals. A refused
    // request announces neither its start nor its end.
    EXPECT_EQ(announced, (std::vector<std::string>{"started", "ended"}));
}

}  // namespace
}  // namespace quib
