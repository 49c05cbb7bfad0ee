/*
 * Exercises camera priorities, following, limits, shakes, focuses and letterbox bars through the
 * camera singleton and a stepped service world. Adding a camera, freeing it or changing its
 * priority makes the singleton choose the current one again, and the winner tweens from where the
 * view stood to its own place. A pending override sets the length of the next hand-over and is
 * then used up. Shakes and zoom punches go to the current camera, and a focus holds the view for a
 * while before returning it. Expected values are worked out by hand for a 1408 x 792 view and
 * frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/random.h"
#include "engine/render/polygon_2d.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/skill/skill.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_sub_events.h"
#include "main/skill/sub_event_defs.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_system.h"
#include "main/zone/cinematic_bars.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

class CameraTest : public ::testing::Test {
protected:
    // Priority and position are set before add_child, so the camera takes part in the choice with
    // its final rank as soon as it enters the tree. Without a parent it goes under the main node.
    QuibCamera2D* add(int priority, eng::Vector2 at = {}, eng::Node* parent = nullptr) {
        auto camera = std::make_unique<QuibCamera2D>();
        camera->set_priority(priority);
        camera->set_position(at);
        return static_cast<QuibCamera2D*>((parent ? parent : world.main)->add_child(std::move(camera)));
    }
    eng::Node2D* walker(eng::Vector2 at) {
        auto* node = world.main->create_child<eng::Node2D>();
        node->set_position(at);
        return node;
    }
    // Rounds to whole frames: 0.25 s is 15 frames and 0.06 s is 4. Checks just after a deadline
    // therefore wait a little longer than the deadline itself.
    void seconds(double s) { world.step(Frame, static_cast<int>(std::lround(s / Frame))); }

    // Must stay above glob: members are built in this order, so the services exist before the
    // singleton is asked for.
    ServiceWorld world;
    CameraGlob& glob = CameraGlob::get();
};

TEST_F(CameraTest, RaisingAndLoweringPrioritiesHandsTheViewOverWithATween) {
    std::vector<std::pair<QuibCamera2D*, QuibCamera2D*>> changes;
    glob.current_camera_changed.connect(
        world.main, [&](QuibCamera2D* prev, QuibCamera2D* next) { changes.emplace_back(prev, next); });
    QuibCamera2D* map = add(CameraGlob::PRIORITY_MAP, {0, 0});
    QuibCamera2D* room = add(CameraGlob::PRIORITY_MAP, {1000, 0});
    EXPECT_EQ(glob.current_camera(), map) << "an equal newcomer does not take over";
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(static_cast<QuibCamera2D*>(nullptr), map));

    int completed = 0;
    room->tween_completed.connect(world.main, [&] { ++completed; });
    room->set_priority(CameraGlob::PRIORITY_MAP + 1);
    EXPECT_EQ(glob.current_camera(), room);
    EXPECT_TRUE(room->is_current());
    EXPECT_EQ(changes.back(), std::make_pair(map, room)) << "(previous, next)";
    EXPECT_EQ(room->get_global_position(), eng::Vector2(0, 0)) << "it starts where the map camera stood";
    // Half of the default 1.4 s hand-over. A quartic ease-out has covered 1 - 0.5^4 = 0.9375 of
    // the way by then, about x = 937, where a linear tween would stand at 500.
    seconds(0.7);
    EXPECT_GT(room->get_global_position().x, 500.0) << "quartic out: past half way at half time";
    EXPECT_LT(room->get_global_position().x, 1000.0);
    seconds(0.75);
    EXPECT_EQ(room->get_global_position(), eng::Vector2(1000, 0));
    EXPECT_EQ(completed, 1);

    // A change that leaves the winner in place does nothing and keeps a pending override.
    glob.set_pending_tween_override(0.5);
    room->set_priority(CameraGlob::PRIORITY_BATTLE);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(glob.pending_tween_override(), 0.5);

    // Back down to equal: the earlier camera wins again, in the override's half second.
    room->set_priority(CameraGlob::PRIORITY_MAP);
    // On equal priority the camera added first wins, even against the one now holding the view.
    // This is the same rule that kept the newcomer out at the start.
    EXPECT_EQ(glob.current_camera(), map);
    EXPECT_EQ(changes.back(), std::make_pair(room, map));
    // The hand-over has used the override up; -1.0 is the value for none pending.
    EXPECT_EQ(glob.pending_tween_override(), -1.0);
    EXPECT_EQ(map->get_global_position(), eng::Vector2(1000, 0));
    seconds(0.55);
    EXPECT_EQ(map->get_global_position(), eng::Vector2(0, 0));

    // The room camera goes first, while it is not current, so the last change recorded is the map
    // camera giving way to nothing.
    room->free();
    map->free();
    EXPECT_EQ(glob.current_camera(), nullptr);
    EXPECT_EQ(changes.back(), std::make_pair(map, static_cast<QuibCamera2D*>(nullptr)));
    EXPECT_TRUE(glob.active_cameras().empty());
    // With no camera left the shake has nothing to act on; getting past this call is the whole
    // check.
    glob.add_shake(10, 1);
}

TEST_F(CameraTest, AnActivationCloserThanFourPixelsOrWithAZeroOverrideIsInstant) {
    QuibCamera2D* map = add(CameraGlob::PRIORITY_MAP, {0, 0});
    int completed = 0;
    QuibCamera2D* near = add(0, {3, 0});
    near->tween_completed.connect(world.main, [&] { ++completed; });
    // The two cameras stand 3 px apart, under the 4 px threshold. Even an instant activation emits
    // tween_completed, so a listener waiting for it is not left hanging.
    near->set_priority(CameraGlob::PRIORITY_TRIGGER);
    EXPECT_FALSE(near->is_activating());
    EXPECT_EQ(completed, 1);

    glob.set_pending_tween_override(0.0);
    near->set_priority(0);
    EXPECT_FALSE(map->is_activating());
    EXPECT_EQ(map->get_global_position(), eng::Vector2(0, 0));
    // An instant activation uses the override up just as a tween does, so it cannot leak into a
    // later hand-over.
    EXPECT_EQ(glob.pending_tween_override(), -1.0);
}

// A hero walking right at 250 px/s, followed framed with dead zone (200, 120), damping 0.3 and the
// default lookahead of 350: the view settles 75 px ahead of the hero, and a camera that takes over
// mid-walk aims there too, so following goes on without a jump.
TEST_F(CameraTest, AFramedFollowLeadsAWalkingHeroBySeventyFivePixels) {
    eng::Node2D* hero = walker({0, 0});
    auto frame = [&](QuibCamera2D* camera) {
        camera->follow_mode = QuibCamera2D::FollowMode::FRAMED;
        camera->follow_target = eng::WeakRef<eng::Node2D>(hero);
        camera->dead_zone = {200, 120};
        camera->follow_damping = true;
    };
    QuibCamera2D* map = add(CameraGlob::PRIORITY_MAP);
    frame(map);
    // Placed 300 px below the hero's path, yet the hand-over has to end near y = 0: the follow
    // target sets where the tween ends, not the spot the camera was given.
    QuibCamera2D* trigger = add(0, {0, 300});
    frame(trigger);
    // Moves the hero before each step, by 250 / 60 or about 4.17 px, so every frame sees the same
    // speed. A pause between walks would make the camera re-centre.
    auto walk = [&](double s) {
        for (int i = 0; i < std::lround(s / Frame); ++i) {
            hero->set_position(hero->get_position() + eng::Vector2(250.0 * Frame, 0));
            world.step(Frame);
        }
    };
    walk(4.0);
    EXPECT_NEAR(map->get_global_position().x - hero->get_position().x, 75.0, 3.0);
    EXPECT_NEAR(map->get_global_position().y, 0.0, 1e-9) << "the hero stays inside the dead zone's height";

    trigger->set_priority(CameraGlob::PRIORITY_TRIGGER);
    // 83 frames here and 2 more below bracket the 84 frames of a 1.4 s tween: still activating at
    // the first check, done at the second.
    walk(1.4 - Frame);
    ASSERT_TRUE(trigger->is_activating());
    walk(2 * Frame);
    ASSERT_FALSE(trigger->is_activating());
    EXPECT_NEAR(trigger->get_global_position().x - hero->get_position().x, 75.0, 3.0);
    // Taken right after the hand-over and compared half a second later. A tween aimed at the hero
    // himself would show up as the lead growing again once following resumes.
    const double lead_at_hand_over = trigger->get_global_position().x - hero->get_position().x;
    walk(0.5);
    EXPECT_NEAR(trigger->get_global_position().x - hero->get_position().x, lead_at_hand_over, 3.0);
    EXPECT_NEAR(trigger->get_global_position().y, 0.0, 0.5);

    // The hero stops: the view re-centres on it from the next physics frame, gliding.
    const double before = map->get_global_position().x;
    // The map camera has lost the view but still follows, which is why its position can be read
    // here. It stands ahead of the hero, so re-centring shows as x falling; the second step is
    // needed because the glide begins one frame late.
    world.step(Frame);
    world.step(Frame);
    EXPECT_LT(map->get_global_position().x, before);
    seconds(3.0);
    // An exact comparison: the glide has to arrive on the hero, not just come ever closer.
    EXPECT_EQ(map->get_global_position(), hero->get_position());
}

TEST_F(CameraTest, AMapCameraMadeBeforeAnyHeroLeadsFollowsTheFirstHeroThePartyAnnounces) {
    auto owned = std::make_unique<QuibCamera2D>();
    owned->auto_follow_active_hero = true;
    owned->set_priority(CameraGlob::PRIORITY_MAP);
    auto* camera = static_cast<QuibCamera2D*>(world.main->add_child(std::move(owned)));
    EXPECT_EQ(camera->follow_mode, QuibCamera2D::FollowMode::NONE);

    UnitRoot* first = world.spawn_hero(1, 10, 10);
    UnitRoot* second = world.spawn_hero(2, 10, 10);
    first->get_unit_body()->set_global_position({300, 200});
    second->get_unit_body()->set_global_position({-300, 0});
    // The announcement carries no hero, so the lead must be in place before it is emitted.
    world.party->active_hero_root = eng::WeakRef<UnitRoot>(first);
    PartyGlob::get().emit_active_hero_updated();
    EXPECT_EQ(camera->follow_mode, QuibCamera2D::FollowMode::FRAMED);
    EXPECT_EQ(camera->follow_target.get(), first->get_unit_body());
    EXPECT_EQ(camera->dead_zone, eng::Vector2(200, 120));
    EXPECT_TRUE(camera->follow_damping);
    // No frame has been stepped, so the camera jumps to its first hero: 200 - 50 = 150.
    EXPECT_EQ(camera->get_global_position(), eng::Vector2(300, 150)) << "50 px above the hero";

    world.party->active_hero_root = eng::WeakRef<UnitRoot>(second);
    PartyGlob::get().emit_active_hero_updated();
    EXPECT_EQ(camera->follow_target.get(), first->get_unit_body()) << "a later lead does not re-target";
}

TEST_F(CameraTest, WithoutLookaheadAFramedCameraRecentresEveryFrameAndFarJumpsSnap) {
    eng::Node2D* hero = walker({0, 0});
    QuibCamera2D* camera = add(CameraGlob::PRIORITY_MAP);
    camera->follow_mode = QuibCamera2D::FollowMode::FRAMED;
    camera->follow_target = eng::WeakRef<eng::Node2D>(hero);
    camera->dead_zone = {200, 120};
    camera->lookahead_distance = 0.0;
    // 100 px is not outside a 200 px wide dead zone, so a camera using that zone would stay at 0.
    hero->set_position({100, 0});
    world.step(Frame);
    EXPECT_EQ(camera->get_global_position(), eng::Vector2(100, 0))
        << "undamped, no dead zone without velocity";
    // Damping would normally make the view glide, but the gap is now 900 px, over the 500 px
    // limit, so it arrives within one frame.
    camera->follow_damping = true;
    hero->set_position({1000, 0});
    world.step(Frame);
    EXPECT_EQ(camera->get_global_position(), eng::Vector2(1000, 0)) << "beyond 500 px the camera jumps";
}

TEST_F(CameraTest, TheLimitPolygonHoldsTheCentreOrTheWholeView) {
    auto* limit = world.main->create_child<eng::Polygon2D>();
    limit->set_polygon({{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}});
    // The polygon's own position counts: moved by 100, it spans -900 to 1100 in x and -1000 to
    // 1000 in y.
    limit->set_position({100, 0});
    eng::Node2D* hero = walker({0, 0});
    QuibCamera2D* camera = add(CameraGlob::PRIORITY_MAP);
    camera->follow_mode = QuibCamera2D::FollowMode::GLUED;
    camera->follow_target = eng::WeakRef<eng::Node2D>(hero);
    camera->lookahead_distance = 0.0;
    camera->limit_polygon = eng::WeakRef<eng::Polygon2D>(limit);

    struct Case {
        eng::Vector2 hero;
        bool whole_view;
        eng::Vector2 zoom;
        eng::Vector2 view;
    };
    // Zoom shrinks what the view covers, so it shrinks the inset too. At zoom 2 half the width is
    // 352, and 1100 - 352 = 748; at zoom 1 the same edge gives 1100 - 704 = 396.
    const Case cases[] = {
        {{500, 200}, false, {1, 1}, {500, 200}},
        {{1400, 200}, false, {1, 1}, {1100, 200}},
        {{1400, 1300}, false, {1, 1}, {1100, 1000}},
        // The whole 1408 x 792 view inside: the centre keeps 704 and 396 px from the edges.
        {{1400, 200}, true, {1, 1}, {396, 200}},
        {{-1400, -1300}, true, {1, 1}, {-196, -604}},
        {{1400, 200}, true, {2, 2}, {748, 200}},
    };
    for (const Case& c : cases) {
        hero->set_position(c.hero);
        camera->limit_polygon_inset_to_frame = c.whole_view;
        camera->set_zoom(c.zoom);
        // Puts the camera on the hero, mostly beyond the polygon, so that no case leans on where
        // the last one ended and a single step has to bring the view back in.
        camera->set_global_position(c.hero);
        world.step(Frame);
        EXPECT_NEAR(camera->get_global_position().x, c.view.x, 1e-6) << c.hero.x << "," << c.hero.y;
        EXPECT_NEAR(camera->get_global_position().y, c.view.y, 1e-6) << c.hero.x << "," << c.hero.y;
    }
}

TEST_F(CameraTest, ShakesAndPunchesDecayByTheirTimeLeft) {
    QuibCamera2D* camera = add(CameraGlob::PRIORITY_MAP);
    camera->set_zoom({1.5, 1.5});
    // The twin generator has the same seed, so it yields the random phases add_shake will draw, x
    // first and then y. Any other draw from the global generator before add_shake would break the
    // match.
    eng::global_rng().set_seed(41);
    eng::RandomNumberGenerator phases;
    phases.set_seed(41);
    const double px = phases.randf_range(0.0, 2.0 * M_PI), py = phases.randf_range(0.0, 2.0 * M_PI);
    glob.add_shake(10.0, 1.0);
    glob.add_zoom_punch(0.08, 1.0);
    glob.add_zoom_punch(-0.06, 1.0);
    seconds(0.25);
    // 15 frames leave 0.75 of the second. The phase is then 0.25 * 25 = 6.25 and the amplitude 10
    // * 0.75 = 7.5 px.
    const double left = 1.0 - 15 * Frame;
    const double phase = (1.0 - left) * 25.0;
    EXPECT_NEAR(camera->get_offset().x, std::cos(phase + px) * 10.0 * left, 1e-9);
    EXPECT_NEAR(camera->get_offset().y, std::sin(phase + py) * 10.0 * left, 1e-9);
    EXPECT_EQ(camera->get_global_position(), eng::Vector2()) << "a shake never moves the camera";
    // Punches running together add up: 0.08 - 0.06 = 0.02, times 0.75 gives 1.015. The zoom is the
    // base multiplied by that, 1.5 * 1.015 = 1.5225.
    EXPECT_NEAR(camera->punch_multiplier(), 1.0 + 0.02 * left, 1e-12);
    EXPECT_NEAR(camera->get_zoom().x, 1.5 * (1.0 + 0.02 * left), 1e-12);

    // An activation meanwhile sets the base zoom; once the punches end the zoom is exactly it.
    QuibCamera2D* other = add(0, {400, 0});
    other->set_zoom({2, 2});
    glob.add_zoom_punch(0.3, 0.5);
    other->set_priority(CameraGlob::PRIORITY_MAP);
    glob.add_zoom_punch(0.3, 0.5);
    // Outlasts the shake's remaining 0.75 s and the 0.5 s punches. The comparisons are exact, so
    // the base zoom must be kept apart from the punched one; undoing the factor frame by frame
    // would leave rounding behind.
    seconds(1.5);
    EXPECT_EQ(camera->get_offset(), eng::Vector2());
    EXPECT_EQ(camera->get_zoom(), eng::Vector2(1.5, 1.5));
    EXPECT_EQ(other->get_zoom(), eng::Vector2(2, 2));
    EXPECT_FALSE(camera->is_shaking());
}

TEST_F(CameraTest, ASkillsCameraEventsShakeAndPunchTheCurrentCameraAndPassTheirPointsOn) {
    QuibCamera2D* camera = add(CameraGlob::PRIORITY_MAP);
    SkillDefBuilder build;
    build.new_def(SkillGlob::ExtraSkillIndex, "probe", SkillCast::ON_CAST);
    Skill& cast = *static_cast<Skill*>(
        world.main->add_child(std::make_unique<Skill>(build.finish_skill(), world.main)));

    auto shake_def = std::make_shared<CameraShakeSubEventDef>(1.0);
    auto punch_def = std::make_shared<CameraZoomPunchSubEventDef>(1.0);
    punch_def->amount = 0.2;
    SkillCameraShakeSubEvent shake(shake_def);
    SkillCameraZoomPunchSubEvent punch(punch_def);
    // Each event returns the value it was given, 3.0 and 2.0, so the camera effect happens
    // alongside the points and uses none up.
    EXPECT_EQ(shake.on_hit(cast, 3.0), 3.0);
    EXPECT_EQ(punch.on_hit(cast, 2.0), 2.0);
    world.step(Frame);
    EXPECT_TRUE(camera->is_shaking());
    EXPECT_GT(camera->punch_multiplier(), 1.0);
}

TEST_F(CameraTest, FitToPointsFramesEveryPointWithItsMargin) {
    const eng::Vector2 view(1408, 792);
    // With no points there is no box to fit, so the answer is the origin at zoom 1, whatever the
    // margin.
    CameraFit none = QuibCamera2D::fit_to_points({}, {150, 150}, view);
    EXPECT_EQ(none.position, eng::Vector2());
    EXPECT_EQ(none.zoom, eng::Vector2(1, 1));

    const std::vector<FramePoint> one{eng::Vector2(300, 40)};
    CameraFit single = QuibCamera2D::fit_to_points(one, {100, 50}, view);
    EXPECT_EQ(single.position, eng::Vector2(300, 40));
    // A lone point has no size of its own, so the margins make the box: 2 * 100 by 2 * 50. The
    // ratios are 7.04 and 7.92, and the smaller one goes to both axes.
    EXPECT_DOUBLE_EQ(single.zoom.x, std::min(1408.0 / 200.0, 792.0 / 100.0));
    EXPECT_EQ(single.zoom.x, single.zoom.y);

    eng::Node2D* node = walker({1000, 400});
    // Points and nodes can be mixed, and a null node is skipped. What remains spans 1200 x 400
    // around (400, 200), or 1400 x 600 with margins, so the width decides at about 1.006.
    const std::vector<FramePoint> mixed{eng::Vector2(-200, 0), node,
                                        static_cast<const eng::Node2D*>(nullptr)};
    CameraFit both = QuibCamera2D::fit_to_points(mixed, {100, 100}, view);
    EXPECT_EQ(both.position, eng::Vector2(400, 200));
    EXPECT_DOUBLE_EQ(both.zoom.x, std::min(1408.0 / 1400.0, 792.0 / 600.0));
}

TEST_F(CameraTest, AStaticFocusTweensToItsPointHoldsAndGivesTheViewBack) {
    QuibCamera2D* map = add(CameraGlob::PRIORITY_MAP, {0, 0});
    // The 1.0 s runs from the request and includes the 0.3 s tween: the view is back by 1.05 s,
    // whereas a hold counted after the tween would last until 1.3 s.
    eng::Signal<>* gone = glob.request_static_focus({600, 0}, {2, 2}, 1.0, 0.3);
    ASSERT_NE(gone, nullptr);
    bool handed_back = false;
    gone->connect(world.main, [&] { handed_back = true; });
    QuibCamera2D* focus = glob.current_camera();
    ASSERT_NE(focus, map);
    seconds(0.35);
    EXPECT_EQ(focus->get_global_position(), eng::Vector2(600, 0));
    EXPECT_EQ(focus->get_zoom(), eng::Vector2(2, 2));
    seconds(0.7);
    EXPECT_TRUE(handed_back);
    EXPECT_EQ(glob.current_camera(), map);
    EXPECT_TRUE(map->is_activating()) << "the map camera tweens back from the focus";
    // The map camera has barely begun its 1.4 s tween from x = 600, so it must still be on the far
    // half of the way; one that snapped home would read 0.
    EXPECT_GT(map->get_global_position().x, 300.0);
    seconds(1.5);
    EXPECT_EQ(map->get_global_position(), eng::Vector2(0, 0));
}

TEST_F(CameraTest, AFocusOnAUnitThatGoesEndsAtOnce) {
    QuibCamera2D* map = add(CameraGlob::PRIORITY_MAP, {0, 0});
    eng::Node2D* foe = walker({300, 0});
    eng::Signal<>* gone = glob.request_focus(foe, {1.5, 1.5}, 2.0);
    ASSERT_NE(gone, nullptr);
    bool handed_back = false;
    gone->connect(world.main, [&] { handed_back = true; });
    seconds(0.1);
    // Moved after the focus began, so the end of its tween has to follow the unit and not the
    // place where the unit first stood.
    foe->set_position({500, 0});
    seconds(0.4);
    EXPECT_EQ(glob.current_camera()->get_global_position(), eng::Vector2(500, 0))
        << "glued to the moving unit";
    // The hand-back is checked with no step in between, so it happens during free(), about 0.5 s
    // into a 2 s focus. The 2 s run afterwards shows that the rest of that time ends nothing a
    // second time.
    foe->free();
    EXPECT_TRUE(handed_back);
    EXPECT_EQ(glob.current_camera(), map);
    seconds(2.0);
    EXPECT_EQ(glob.current_camera(), map);
}

class LetterboxTest : public CameraTest {
protected:
    LetterboxTest() { register_game_types(); }
    // Null until the first show_letterbox has made the bars, so a test asserts on it before
    // reading heights.
    CinematicBars* bars() const { return world.cameras->bars.get(); }
};

TEST_F(LetterboxTest, TheBarsSlideToTheirShareOfTheScreenClampedToHalf) {
    glob.show_letterbox(0.12, 0.5);
    ASSERT_NE(bars(), nullptr);
    EXPECT_EQ(world.zone->map_overlay_canvas->get_child(0), bars()) << "below the rest of the overlay";
    seconds(0.25);
    // Half way through the slide the bar should be near half of 95.04 px, give or take 4 percent
    // of the full height.
    EXPECT_NEAR(bars()->top_height(), 792 * 0.12 / 2, 792 * 0.12 * 0.04);
    seconds(0.3);
    EXPECT_DOUBLE_EQ(bars()->top_height(), 792 * 0.12);
    EXPECT_DOUBLE_EQ(bars()->bottom_height(), 792 * 0.12);

    glob.show_letterbox(0.12, 0.5);
    seconds(0.06);
    EXPECT_FALSE(bars()->is_sliding()) << "no distance to travel: 0.05 s";

    // Hiding mid-slide starts from where the bars stand.
    glob.hide_letterbox(1.0);
    seconds(0.5);
    // Turns the hide round half way. The bars must carry on from their present height: a show
    // restarting from zero would fail the check below, and a hide restarting from full height
    // would fail the one after.
    glob.show_letterbox(0.12, 1.0);
    const double halfway = bars()->top_height();
    EXPECT_GT(halfway, 0.0);
    glob.hide_letterbox(1.0);
    world.step(Frame);
    EXPECT_LT(bars()->top_height(), halfway);
    seconds(1.0);
    EXPECT_EQ(bars()->top_height(), 0.0);

    // A share of 0.7 is cut to 0.5, as two larger bars would overlap: 792 / 2 = 396. A duration of
    // zero takes effect inside the call, with no frame stepped.
    glob.show_letterbox(0.7, 0.0);
    EXPECT_EQ(bars()->top_height(), 396.0) << "at once, each bar half the screen";
    EXPECT_EQ(bars()->bottom_height(), 396.0);
}

TEST_F(LetterboxTest, WithoutAMapOverlayTheBarsAreNotMade) {
    world.zone->map_overlay_canvas = nullptr;
    glob.show_letterbox();
    EXPECT_EQ(bars(), nullptr);
    // Hiding bars that were never made has to be harmless; returning from the call is the check.
    glob.hide_letterbox();
}

}  // namespace
}  // namespace quib::test
