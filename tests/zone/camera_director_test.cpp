/*
 * Plays waypoint sequences on a director and drives a trigger area by hand, then reads the effect
 * back from the camera singleton. The nodes are siblings under the world's main node, which is why
 * waypoints name them by paths such as "../Vista". A sequence moves on as the tests step the
 * world, while priority changes, including a first step's, show at once. The view belongs to the
 * camera of highest priority, so most checks compare priorities and the current camera. Time is
 * counted in frames of 1/60 s, and timing checks leave a few frames of slack.
 */
#include "main/zone/camera_director.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/game_types.h"
#include "main/party/party_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_trigger_area.h"
#include "main/zone/quib_camera_2d.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;
using Kind = CameraWaypoint::Kind;

// Fields not set here keep their CameraWaypoint defaults; a test fills in targets, zoom or
// priority on the returned copy.
CameraWaypoint step(Kind kind, double duration, double hold_after = 0.0) {
    CameraWaypoint w;
    w.kind = kind;
    w.duration = duration;
    w.hold_after = hold_after;
    return w;
}

// A map camera, a scene camera named "Vista" and a statue to look at, with a director beside them.
class DirectorTest : public ::testing::Test {
protected:
    // Vista gets its name before it joins the tree and keeps priority 0, so the map camera holds
    // the view until something raises Vista. The two signals write into one list, which lets a
    // test check both which one fired and that it fired once.
    DirectorTest() {
        map_camera = world.main->create_child<QuibCamera2D>();
        map_camera->set_priority(CameraGlob::PRIORITY_MAP);
        auto vista_camera = std::make_unique<QuibCamera2D>();
        vista_camera->set_name("Vista");
        vista_camera->set_position({800, 0});
        vista = static_cast<QuibCamera2D*>(world.main->add_child(std::move(vista_camera)));
        statue = world.main->create_child<eng::Node2D>();
        statue->set_name("Statue");
        statue->set_position({-400, 100});
        director = world.main->create_child<CameraDirector>();
        director->completed.connect(world.main, [this] { events.push_back("completed"); });
        director->stopped.connect(world.main, [this] { events.push_back("stopped"); });
    }
    // Call this on an idle director, since a play during a running sequence is ignored. Each call
    // builds a new sequence, so nothing carries over from the last one.
    void play(std::vector<CameraWaypoint> steps) {
        director->sequence = std::make_shared<CameraDirectorSequence>();
        director->sequence->waypoints = std::move(steps);
        director->play();
    }
    // Steps frames until the director has stopped playing; answers the seconds it took.
    double run(double limit = 10.0) {
        // Counts from the call, so frames stepped earlier must be added by the caller. The limit
        // ends the loop if a sequence hangs, and the test then fails on its time check.
        double t = 0.0;
        while (director->is_playing() && t < limit) {
            world.step(Frame);
            t += Frame;
        }
        return t;
    }

    // Declared first so that it is built before the nodes and destroyed after the other members.
    // The pointers below are borrowed: the nodes belong to the world's tree.
    ServiceWorld world;
    QuibCamera2D* map_camera = nullptr;
    QuibCamera2D* vista = nullptr;
    eng::Node2D* statue = nullptr;
    CameraDirector* director = nullptr;
    std::vector<std::string> events;
};

TEST_F(DirectorTest, ASequenceSwitchesCamerasInTurnAndCompletes) {
    CameraWaypoint raise = step(Kind::CAMERA_ACTIVATE, 1.0);
    raise.target_camera = "../Vista";
    CameraWaypoint lower = step(Kind::CAMERA_ACTIVATE, 0.0, 0.5);
    lower.target_camera = "../Vista";
    lower.activate_priority = 0;
    // Its own 5 s must be dropped but its 0.25 s hold kept. The total is then 1.75 s; with the
    // wait it would be 6.75 s, still under the limit of run(), so the time check would catch it.
    CameraWaypoint missing = step(Kind::CAMERA_ACTIVATE, 5.0, 0.25);
    missing.target_camera = "../Nowhere";
    play({raise, lower, missing});
    // No frame has been stepped yet: the first step acts inside play(). The priority of 50 is what
    // a waypoint gives when activate_priority is left alone.
    EXPECT_EQ(CameraGlob::get().current_camera(), vista);
    EXPECT_EQ(vista->priority(), 50);
    director->play();
    world.step(Frame);
    EXPECT_TRUE(director->is_playing()) << "a second play is ignored";
    const double took = run();
    EXPECT_EQ(CameraGlob::get().current_camera(), map_camera) << "a later step hands the view back";
    EXPECT_NEAR(took, 1.0 + 0.5 + 0.25, 3 * Frame) << "an unresolved camera skips its own wait";
    EXPECT_EQ(events, std::vector<std::string>{"completed"});

    play({step(Kind::WAIT, 0.2)});
    EXPECT_TRUE(director->is_playing()) << "a director plays again once idle";
}

TEST_F(DirectorTest, AStopLetsTheStepUnderWayFinishWithItsHold) {
    CameraWaypoint after = step(Kind::CAMERA_ACTIVATE, 0.0);
    after.target_camera = "../Vista";
    play({step(Kind::WAIT, 2.0, 1.0), after});
    world.step(Frame, 30);
    // Stopped 30 frames, or 0.5 s, into a 2 s wait with a 1 s hold. The step still runs to 3.0 s,
    // so run() should see about 2.5 s more.
    director->stop();
    const double took = 0.5 + run();
    EXPECT_NEAR(took, 3.0, 3 * Frame);
    EXPECT_EQ(events, std::vector<std::string>{"stopped"});
    EXPECT_EQ(vista->priority(), 0) << "no step after the stop";
}

TEST_F(DirectorTest, AFocusStepHoldsThroughItsHoldThenTheNextStepStarts) {
    CameraWaypoint focus = step(Kind::FOCUS_NODE, 0.5, 1.0);
    focus.target_node = "../Statue";
    focus.zoom = {2, 2};
    CameraWaypoint shake = step(Kind::SHAKE, 1.0);
    play({focus, shake});
    // The focus brings a camera of its own, which has taken the view by the time play() returns.
    QuibCamera2D* focus_camera = CameraGlob::get().current_camera();
    ASSERT_NE(focus_camera, map_camera);
    // 33 frames are 0.55 s, just past the 0.5 s move. The 60 after them reach 1.55 s, just past
    // the end of the 1 s hold.
    world.step(Frame, 33);
    EXPECT_EQ(focus_camera->get_global_position(), statue->get_position());
    EXPECT_EQ(focus_camera->get_zoom(), eng::Vector2(2, 2));
    EXPECT_FALSE(map_camera->is_shaking());
    world.step(Frame, 60);
    EXPECT_EQ(CameraGlob::get().current_camera(), map_camera);
    EXPECT_TRUE(map_camera->is_activating()) << "still tweening back as the next step starts";
    EXPECT_TRUE(map_camera->is_shaking()) << "the shake step began once the focus left";
    world.step(Frame);
    EXPECT_LE(std::abs(map_camera->get_offset().x), 0.05) << "the default amount shakes by 0.05 px";
}

TEST_F(DirectorTest, FramingNodesLooksAtAllOfThemAndASignalStartsTheDirector) {
    // The trigger signal is found by name among the registered node types.
    register_game_types();
    auto trigger = std::make_unique<CameraDirector>();
    // Node and signal name are set before add_child, so the director already has both when it
    // enters the tree. Its sequence can wait, as it is needed once the signal fires.
    trigger->trigger_signal_node = eng::WeakRef<eng::Node>(director);
    trigger->trigger_signal_name = "completed";
    auto* second = static_cast<CameraDirector*>(world.main->add_child(std::move(trigger)));
    CameraWaypoint fit = step(Kind::FIT_TO_NODES, 0.3, 0.2);
    // The unresolved path is left out of the framing. Statue (-400, 100) and Vista (800, 0) span
    // 1200 x 100 around (200, 50); 150 px of margin on each side makes 1500 x 400, and the tighter
    // ratio, 1408 / 1500, sets the zoom.
    fit.target_nodes = {"../Statue", "../Vista", "../Nowhere"};
    second->sequence = std::make_shared<CameraDirectorSequence>();
    second->sequence->waypoints = {fit};

    play({step(Kind::WAIT, 0.1)});
    run();
    ASSERT_TRUE(second->is_playing()) << "the first director's end started the second";
    world.step(Frame, 20);
    QuibCamera2D* framing = CameraGlob::get().current_camera();
    EXPECT_EQ(framing->get_global_position(), eng::Vector2(200, 50));
    EXPECT_DOUBLE_EQ(framing->get_zoom().x, std::min(1408.0 / 1500.0, 792.0 / 400.0));
    world.step(Frame, 12);
    EXPECT_FALSE(second->is_playing());
    EXPECT_EQ(CameraGlob::get().current_camera(), map_camera);
}

// The led hero walking in and out of a trigger area of the vista camera.
class TriggerAreaTest : public DirectorTest {
protected:
    TriggerAreaTest() {
        hero = world.spawn_hero(1, 10, 10);
        other = world.spawn_hero(2, 10, 10);
        world.party->active_hero_root = eng::WeakRef<UnitRoot>(hero);
        area = world.main->create_child<CameraTriggerArea2D>();
        area->target_camera = eng::WeakRef<QuibCamera2D>(vista);
    }
    // Emitting the area's signals directly stands for the physics overlap, so no unit has to move.
    // The area is handed the body, not the unit root.
    void enter(UnitRoot* unit) { area->body_entered.emit(unit->get_unit_body()); }
    void leave(UnitRoot* unit) { area->body_exited.emit(unit->get_unit_body()); }

    UnitRoot* hero = nullptr;
    UnitRoot* other = nullptr;
    CameraTriggerArea2D* area = nullptr;
};

TEST_F(TriggerAreaTest, OnlyTheLedHeroRaisesTheCameraWhileInside) {
    EXPECT_TRUE(area->get_configuration_warnings().empty());
    enter(other);
    EXPECT_EQ(vista->priority(), 0) << "another unit changes nothing";
    area->tween_duration_override = 0.25;
    enter(hero);
    EXPECT_EQ(vista->priority(), CameraGlob::PRIORITY_TRIGGER);
    EXPECT_EQ(CameraGlob::get().current_camera(), vista);
    // 16 frames are just over the 0.25 s override, while a hand-over of the default length would
    // still be running.
    world.step(Frame, 16);
    EXPECT_FALSE(vista->is_activating()) << "the override set the hand-over's length";
    leave(other);
    EXPECT_EQ(vista->priority(), CameraGlob::PRIORITY_TRIGGER);
    leave(hero);
    EXPECT_EQ(vista->priority(), 0);
    EXPECT_EQ(CameraGlob::get().current_camera(), map_camera);

    area->target_camera.reset();
    EXPECT_EQ(area->get_configuration_warnings(),
              std::vector<std::string>{"target_camera must be assigned."});
    enter(hero);
    EXPECT_FALSE(area->is_hero_inside()) << "without a camera every body is ignored";
}

// The second entry finds the priority already raised and saves that, so leaving gives back
// PRIORITY_TRIGGER. A value kept from the first entry would give back 0.
TEST_F(TriggerAreaTest, WithoutRestoreTheRaisedPriorityStaysAndIsWhatTheNextEntrySaves) {
    area->restore_on_exit = false;
    enter(hero);
    leave(hero);
    EXPECT_EQ(vista->priority(), CameraGlob::PRIORITY_TRIGGER);
    area->restore_on_exit = true;
    area->priority_while_inside = CameraGlob::PRIORITY_REST;
    enter(hero);
    leave(hero);
    EXPECT_EQ(vista->priority(), CameraGlob::PRIORITY_TRIGGER);
}

TEST_F(TriggerAreaTest, AnOverrideSetWhileABattleCameraHoldsTheViewTimesTheNextHandOver) {
    QuibCamera2D* battle = world.main->create_child<QuibCamera2D>();
    battle->set_position({0, 900});
    battle->set_priority(CameraGlob::PRIORITY_BATTLE);
    // 1.5 s lets the hand-over to the battle camera finish first. Raising Vista below it then
    // changes no view, so the override of 0.0 stays pending until the battle camera steps down.
    world.step(Frame, 90);
    area->tween_duration_override = 0.0;
    enter(hero);
    EXPECT_EQ(CameraGlob::get().current_camera(), battle);
    EXPECT_EQ(CameraGlob::get().pending_tween_override(), 0.0);
    battle->set_priority(0);
    EXPECT_EQ(CameraGlob::get().current_camera(), vista);
    EXPECT_FALSE(vista->is_activating()) << "the pending override made it instant";
    EXPECT_EQ(vista->get_global_position(), eng::Vector2(800, 0));
}

}  // namespace
}  // namespace quib::test
