/*
 * Plays a unit's skeleton through headless frames and checks which animation sits on each track,
 * which signals are heard and how the tint changes. Movement, casts, hit reactions and death have
 * tracks of their own, so most tests call a method, step the tree by a known time and read the
 * track or the list of signals. Casts report their hits and their end through signals, and these
 * must arrive even when the figure has no fitting animation or failed to load. The last test
 * assembles real heroes and checks that each one wears its own figure.
 */
#include "main/unit/unit_skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/figure_data.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/material.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/unit/unit_info.h"
#include "tests/unit/unit_test_support.h"

namespace quib {
namespace {

constexpr const char* MonkFigure = "data/figures/hero/monks/wanderer.figure.json";

// A headless stage with the monk's figure, held for the whole run so it loads once.
class SkeletonStage {
public:
    SkeletonStage() : figure(held_figure()) {}
    static eng::FigureDataRef held_figure() {
        // A function-local static is loaded on the first call and then keeps its reference until
        // the program ends, so the figure is not dropped between stages.
        static const eng::FigureDataRef held = eng::FigureData::load(MonkFigure);
        return held;
    }

    UnitSkeleton* add(UnitFacing facing = UnitFacing::DOWN, bool multi_directional = true) {
        auto skeleton = std::make_unique<UnitSkeleton>();
        skeleton->set_figure(figure);
        // Figure and facing are set before add_child, because the skeleton starts its idle
        // animation on entering the tree and picks it from these values.
        skeleton->current_facing = facing;
        skeleton->is_multi_directional = multi_directional;
        // The tree takes ownership; the returned pointer is valid as long as the stage.
        return static_cast<UnitSkeleton*>(tree.get_root()->add_child(std::move(skeleton)));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.step(1.0 / 60);
    }
    // Rounds to the nearest frame, so 3.0 seconds are 180 steps. Truncating could lose a frame
    // when the product falls just below a whole number.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    eng::SceneTree tree;
    eng::FigureDataRef figure;
};

// Returns an empty string when the track holds nothing. A track that is blending out still has an
// entry, whose name is "<empty>", so the two states can be told apart.
std::string on_track(UnitSkeleton* s, int track) {
    eng::TrackEntryRef entry = s->get_animation_state()->get_current(track);
    return entry ? entry->get_animation_name() : "";
}

// Tints are reached through tweens stepped in fractions of a second, so they are compared with a
// small tolerance per channel, alpha included.
bool colors_near(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 1e-3 && std::abs(a.g - b.g) < 1e-3 && std::abs(a.b - b.b) < 1e-3 &&
           std::abs(a.a - b.a) < 1e-3;
}

TEST(UnitSkeleton, IdlesAndWalksInTheFolderOfItsFacing) {
    // The larger component of the heading decides and negative y is up: {-3, 2} is LEFT because 3
    // exceeds 2. In a tie the vertical wins, so {5, -5} is UP.
    struct Case {
        eng::Vector2 heading;
        UnitFacing facing;
        const char* idle;
        const char* move;
    } cases[] = {{{0, -1}, UnitFacing::UP, "up/idle", "up/move"},
                 {{0, 1}, UnitFacing::DOWN, "down/idle", "down/move"},
                 {{-3, 2}, UnitFacing::LEFT, "left/idle", "left/move"},
                 {{5, -5}, UnitFacing::UP, "up/idle", "up/move"},
                 {{2, 1}, UnitFacing::RIGHT, "right/idle", "right/move"}};
    for (const Case& c : cases) {
        SkeletonStage stage;
        // Starts in a facing other than the expected one, so that the first request is a real
        // change and must be announced.
        UnitSkeleton* s = stage.add(c.facing == UnitFacing::DOWN ? UnitFacing::UP : UnitFacing::DOWN);
        std::vector<UnitFacing> announced;
        s->facing_updated.connect([&](UnitFacing f) { announced.push_back(f); });
        s->request_facing_from_vector(c.heading);
        // Repeating the heading and then sending a zero vector must both leave the facing alone
        // and announce nothing.
        s->request_facing_from_vector(c.heading);
        s->request_facing_from_vector({0, 0});
        EXPECT_EQ(s->current_facing, c.facing);
        EXPECT_EQ(announced, std::vector<UnitFacing>{c.facing}) << "one announcement per change";
        EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), c.idle);
        s->started_moving();
        EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), c.move);
        s->stopped_moving();
        EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), c.idle);
    }
}

TEST(UnitSkeleton, TurningWhileWalkingKeepsWalkingAndAMountedUnitIdles) {
    SkeletonStage stage;
    UnitSkeleton* s = stage.add();
    s->started_moving();
    stage.frames(10);
    // Ten frames put the walk cycle past its start; at time zero a restarted animation would look
    // the same as a continued one.
    const double time = s->get_animation_state()->get_current(UnitSkeleton::MOVEMENT)->get_track_time();
    s->request_facing_update(UnitFacing::LEFT);
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "left/move");
    EXPECT_DOUBLE_EQ(s->get_animation_state()->get_current(UnitSkeleton::MOVEMENT)->get_track_time(), time)
        << "a turn keeps the step";

    s->is_mounted = true;
    // Setting the flag does not touch the track by itself; this call chooses the animation again.
    s->play_movement_track();
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "left/idle");
    s->started_moving();
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "left/idle") << "the board moves a mounted unit";
    s->is_mounted = false;
    // The unit has been moving all along, mounted or not, so dismounting brings the walk back
    // without another started_moving.
    s->play_movement_track();
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "left/move");
}

TEST(UnitSkeleton, AFigureWithoutFacingsIdlesTheSameWayButHitsAndCastsInItsFacing) {
    SkeletonStage stage;
    // Without facings, idle and move have no folder in their names, but hits and casts still use
    // the current facing's folder, as "up/get_hit" and "up/attack1" show.
    UnitSkeleton* s = stage.add(UnitFacing::RIGHT, false);
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "idle");
    s->request_facing_update(UnitFacing::UP);
    s->started_moving();
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "move");
    s->get_hit();
    EXPECT_EQ(on_track(s, UnitSkeleton::GET_HIT), "up/get_hit");
    s->play_cast_animation("Jab", 1);
    EXPECT_EQ(on_track(s, UnitSkeleton::SKILL), "up/attack1");
}

TEST(UnitSkeleton, SwitchingBetweenIdleAndMoveKeepsThePhaseOfTheCycle) {
    SkeletonStage stage;
    UnitSkeleton* s = stage.add();
    ASSERT_GT(s->idle_duration, 0.0);
    ASSERT_GT(s->move_duration, 0.0);
    EXPECT_DOUBLE_EQ(s->idle_to_move_ratio, s->idle_duration / s->move_duration);
    eng::AnimationState& state = *s->get_animation_state();
    const double idle_start = state.get_current(UnitSkeleton::MOVEMENT)->get_track_time();
    // The idle may begin anywhere in its cycle, so only the range can be checked.
    EXPECT_GE(idle_start, 0.0);
    EXPECT_LE(idle_start, s->idle_duration);

    s->started_moving();
    // Halfway through the walk must become halfway through the idle. The time is scaled by the
    // ratio of the durations: move / 2 times idle / move is idle / 2, and switching back inverts
    // it.
    state.get_current(UnitSkeleton::MOVEMENT)->set_track_time(s->move_duration / 2);
    s->stopped_moving();
    EXPECT_NEAR(state.get_current(UnitSkeleton::MOVEMENT)->get_track_time(), s->idle_duration / 2, 1e-9);
    s->started_moving();
    EXPECT_NEAR(state.get_current(UnitSkeleton::MOVEMENT)->get_track_time(), s->move_duration / 2, 1e-9);
}

TEST(UnitSkeleton, UnitsStandingTogetherDoNotBreatheInStep) {
    SkeletonStage stage;
    std::vector<double> times;
    for (int i = 0; i < 6; ++i)
        times.push_back(
            stage.add()->get_animation_state()->get_current(UnitSkeleton::MOVEMENT)->get_track_time());
    // Each skeleton begins its idle at its own offset. Six equal start times would give a spread
    // of zero.
    EXPECT_GT(*std::max_element(times.begin(), times.end()) - *std::min_element(times.begin(), times.end()),
              0.01);
}

// What the battle hears of a cast, in order.
std::vector<std::string> heard_cast(SkeletonStage& stage, UnitSkeleton* s, const std::string& skill,
                                    int events) {
    std::vector<std::string> heard;
    auto hit = s->skill_event.connect([&](const std::string& name) { heard.push_back(name); });
    auto done = s->skill_complete.connect([&] { heard.push_back("complete"); });
    s->play_cast_animation(skill, events);
    // Long enough for the whole cast to play out, so that the list ends with its completion.
    stage.seconds(3.0);
    // Both handlers hold a reference to the local list. Left connected, they would write to a
    // destroyed vector at the skeleton's next cast.
    s->skill_event.disconnect(hit);
    s->skill_complete.disconnect(done);
    return heard;
}

TEST(UnitSkeleton, ACastPlaysTheAttackForItsHitCountAndReportsEachHitThenTheEnd) {
    // The number of hits picks the attack, 2 giving "attack2", and each hit must be heard before
    // the single completion.
    struct Case {
        UnitFacing facing;
        int events;
        const char* animation;
        std::vector<std::string> heard;
    } cases[] = {
        {UnitFacing::DOWN, 1, "down/attack1", {"hit", "complete"}},
        {UnitFacing::LEFT, 2, "left/attack2", {"hit", "hit", "complete"}},
        {UnitFacing::RIGHT, 3, "right/attack3", {"hit", "hit", "hit", "complete"}},
        {UnitFacing::UP, 3, "up/attack3", {"hit", "hit", "hit", "complete"}},
    };
    for (const Case& c : cases) {
        SkeletonStage stage;
        UnitSkeleton* s = stage.add(c.facing);
        std::vector<std::string> heard;
        s->skill_event.connect([&](const std::string& name) { heard.push_back(name); });
        s->skill_complete.connect([&] { heard.push_back("complete"); });
        // "Flurry" is not an animation of the figure, so the choice falls back to the hit count.
        s->play_cast_animation("Flurry", c.events);
        EXPECT_EQ(on_track(s, UnitSkeleton::SKILL), c.animation);
        stage.seconds(3.0);
        EXPECT_EQ(heard, c.heard) << c.animation << ": the queued blend-out completes silently";
        // After the cast an empty animation blends the track out. Its own end must not be
        // reported, or "complete" would be heard twice.
        EXPECT_TRUE(s->get_animation_state()->get_current(UnitSkeleton::SKILL) == nullptr ||
                    s->get_animation_state()->get_current(UnitSkeleton::SKILL)->is_empty_animation());
    }
}

TEST(UnitSkeleton, ASkillWithItsOwnAnimationPlaysItAndTheChoiceIsRemembered) {
    SkeletonStage stage;
    UnitSkeleton* s = stage.add(UnitFacing::LEFT);
    s->play_cast_animation("jump", 1);
    EXPECT_EQ(on_track(s, UnitSkeleton::SKILL), "left/jump");
    // The remembered name carries no facing folder, so the same entry serves every direction.
    EXPECT_EQ(s->skill_anim_map.at("jump"), "jump");
    // Lets the jump run out first; otherwise its remaining signals would be heard as part of the
    // next cast.
    stage.seconds(2.0);
    EXPECT_EQ(heard_cast(stage, s, "Smash", 2), (std::vector<std::string>{"hit", "hit", "complete"}));
    EXPECT_EQ(s->skill_anim_map.at("Smash"), "attack2");
    s->request_facing_update(UnitFacing::UP);
    // The second Smash is cast facing another way and still reuses the remembered "attack2", so
    // the map stays at two entries.
    EXPECT_EQ(heard_cast(stage, s, "Smash", 2), (std::vector<std::string>{"hit", "hit", "complete"}));
    EXPECT_EQ(s->skill_anim_map.size(), 2u);
}

TEST(UnitSkeleton, ACastTheFigureCannotShowStillLandsItsHits) {
    SkeletonStage stage;
    UnitSkeleton* s = stage.add();
    eng::LogCapture log;
    std::vector<std::string> heard;
    s->skill_event.connect([&](const std::string& name) { heard.push_back(name); });
    s->skill_complete.connect([&] { heard.push_back("complete"); });
    // The figure has no attack for five hits. The hits are put off to the next frame, so a caller
    // that connects or sets up state right after the cast still receives them.
    s->play_cast_animation("Storm", 5);
    EXPECT_TRUE(heard.empty()) << "not inside the cast's own call";
    stage.frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "hit", "hit", "hit", "hit", "complete"}));
    EXPECT_TRUE(log.contains("[Unit]"));
    // More frames must add nothing: the deferred signals are delivered once, five hits and one
    // completion making six.
    stage.frames(5);
    EXPECT_EQ(heard.size(), 6u);
}

TEST(UnitSkeleton, AHitReactionPlaysInTheFacingAndBlendsOutWithoutEndingACast) {
    for (UnitFacing facing : {UnitFacing::LEFT, UnitFacing::RIGHT}) {
        SkeletonStage stage;
        UnitSkeleton* s = stage.add(facing);
        int completes = 0;
        s->skill_complete.connect([&] { ++completes; });
        s->get_hit();
        EXPECT_EQ(on_track(s, UnitSkeleton::GET_HIT), UnitSkeleton::facing_folder(facing) + "get_hit");
        stage.seconds(2.0);
        eng::TrackEntryRef after = s->get_animation_state()->get_current(UnitSkeleton::GET_HIT);
        EXPECT_TRUE(after == nullptr || after->is_empty_animation());
        // The hit reaction ends on its own track. If that counted as the end of a skill, a unit
        // struck while casting would finish its cast too early.
        EXPECT_EQ(completes, 0);
    }
}

TEST(UnitSkeleton, DeathStopsTurningAndRevivalRisesInTheFacingHeldAtDeath) {
    SkeletonStage stage;
    UnitSkeleton* s = stage.add(UnitFacing::RIGHT);
    int died = 0, revived = 0;
    s->died.connect([&] { ++died; });
    s->revived.connect([&] { ++revived; });
    s->started_moving();
    s->play_death_animation();
    EXPECT_TRUE(s->is_dead);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(on_track(s, UnitSkeleton::DIE), "die");
    // Movement is blended out so that the walk does not keep moving the bones of the fallen
    // figure. The death animation is the same for every facing and has no folder.
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "<empty>");

    s->request_facing_update(UnitFacing::UP);
    // The stop is remembered although nothing is played for it, which is why the revival below
    // leads to idle and not to move.
    s->stopped_moving();
    EXPECT_EQ(s->current_facing, UnitFacing::RIGHT);
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "<empty>") << "a dead unit neither turns nor idles";
    stage.seconds(2.0);

    s->reverse_death_animation();
    EXPECT_FALSE(s->is_dead);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "right/idle");
    eng::TrackEntryRef rising = s->get_animation_state()->get_current(UnitSkeleton::DIE);
    ASSERT_NE(rising, nullptr);
    // Rising is no animation of its own: an empty entry is mixed in over the length of "die", so
    // the pose returns to standing in the time that the fall takes.
    EXPECT_TRUE(rising->is_empty_animation());
    EXPECT_DOUBLE_EQ(rising->get_mix_duration(), s->get_skeleton_data()->find_animation("die")->duration);
}

TEST(UnitSkeleton, AUnitDeadOnArrivalLiesFallenAtOnce) {
    SkeletonStage stage;
    // The reference unit dies in the ordinary way, and its settled pose is what the arriving unit
    // must match.
    UnitSkeleton* fallen = stage.add();
    fallen->started_moving();
    fallen->play_death_animation();
    stage.seconds(3.0);

    auto arriving = std::make_unique<UnitSkeleton>();
    arriving->set_figure(stage.figure);
    UnitSkeleton* s = arriving.get();
    // Called before the skeleton is in the tree. Entering the tree normally starts the idle, so
    // the dead state has to be honoured there.
    s->skip_to_dead_pose();
    stage.tree.get_root()->add_child(std::move(arriving));
    EXPECT_TRUE(s->is_dead);
    EXPECT_EQ(on_track(s, UnitSkeleton::DIE), "die");
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "<empty>") << "readiness does not stand it up";
    for (const char* bone : {"head", "hip", "hand_r"}) {
        const eng::Vector2 at = s->get_bone_position(bone);
        const eng::Vector2 lying = fallen->get_bone_position(bone);
        // Compares bones, not track names, because the right animation could still stand at its
        // first frame; one unit of difference is allowed.
        EXPECT_NEAR(at.x, lying.x, 1.0) << bone;
        EXPECT_NEAR(at.y, lying.y, 1.0) << bone;
    }
}

TEST(UnitSkeleton, ABoonFlashesBlueAndReturnsToTheRestingTint) {
    SkeletonStage stage;
    UnitSkeleton* s = stage.add();
    // The resting tint is deliberately not white, so a flash that returned to plain white instead
    // of the unit's own colour would fail.
    s->starting_color = {0.9, 0.75, 0.4, 1.0};
    s->set_display_color(s->starting_color);
    auto outline = std::make_shared<eng::ShaderMaterial>(eng::Shader::outline());
    s->set_material(outline);
    s->on_received_boon();
    // The flash has two legs of equal length: after the first the tint is at its peak, after the
    // second it is back at rest.
    stage.seconds(UnitSkeleton::BoonTweenTime);
    EXPECT_TRUE(colors_near(s->get_tint(), UnitSkeleton::BoonFlashColor));
    const eng::ShaderParam* tint = outline->get_shader_parameter("tint");
    ASSERT_NE(tint, nullptr);
    // The material has its own "tint" parameter, which must be updated with every change of the
    // figure's tint or the outline would keep the old colour.
    EXPECT_EQ(std::get<eng::Color>(*tint), s->get_tint()) << "the outline follows the tint";
    stage.seconds(UnitSkeleton::BoonTweenTime);
    EXPECT_TRUE(colors_near(s->get_tint(), s->starting_color));
    EXPECT_EQ(s->current_color, s->get_tint());
}

TEST(UnitSkeleton, OvercastPulsesUntilItIsSpentOrTheBattleEnds) {
    SkeletonStage stage;
    UnitSkeleton* s = stage.add();
    s->on_overcast_updated(1.0);
    // Kept so that later checks can tell whether the same tween is still in use or has been
    // replaced.
    const auto pulse = s->overcast_tween;
    s->on_overcast_updated(2.0);
    EXPECT_EQ(s->overcast_tween, pulse) << "one pulse however often the overcast grows";
    // One pulse time takes the tint from rest to the full glow.
    stage.seconds(UnitSkeleton::OvercastPulseTime);
    EXPECT_TRUE(colors_near(s->get_tint(), UnitSkeleton::OvercastGlowColor));

    // A boon in the middle flashes and settles on the resting tint; the pulse goes on.
    s->on_received_boon();
    // The boon borrows the tint for its two legs. It must neither clear the glowing flag nor end
    // the pulse's tween.
    stage.seconds(UnitSkeleton::BoonTweenTimeTotal);
    EXPECT_TRUE(s->is_overcast_glowing);
    EXPECT_TRUE(pulse->is_valid());
    stage.seconds(UnitSkeleton::OvercastPulseTime * 3);
    EXPECT_FALSE(colors_near(s->get_tint(), s->starting_color)) << "still pulsing";

    s->on_battle_ended();
    EXPECT_FALSE(s->is_overcast_glowing);
    // The pulse is ended and a new tween takes its place in the same field, fading to the resting
    // tint within one pulse time.
    EXPECT_FALSE(pulse->is_valid());
    stage.seconds(UnitSkeleton::OvercastPulseTime);
    EXPECT_TRUE(colors_near(s->get_tint(), s->starting_color));
    const auto fade = s->overcast_tween;
    s->on_overcast_updated(0.0);
    // With the glow already off, an overcast of zero has nothing to end, so it must not start a
    // second fade.
    EXPECT_EQ(s->overcast_tween, fade) << "spent overcast after the battle changes nothing";
}

TEST(UnitSkeleton, AFigurelessSkeletonStillKeepsItsStateAndAnnouncements) {
    eng::SceneTree tree;
    // No figure path was ever given. This differs from a figure that failed to load: here a cast
    // sends no hits, there it still does.
    UnitSkeleton* s = tree.get_root()->create_child<UnitSkeleton>();
    int died = 0, revived = 0, turns = 0, hits = 0;
    s->skill_event.connect([&](const std::string&) { ++hits; });
    s->died.connect([&] { ++died; });
    s->revived.connect([&] { ++revived; });
    s->facing_updated.connect([&](UnitFacing) { ++turns; });
    s->request_facing_from_vector({-1, 0});
    s->started_moving();
    s->get_hit();
    s->play_cast_animation("Jab", 1);
    // Going straight to the dead pose announces no death. Only the later play_death_animation
    // does, so died is 1 after both calls, and revived is 1 for the reversal between them.
    s->skip_to_dead_pose();
    s->reverse_death_animation();
    s->play_death_animation();
    tree.step(1.0 / 60);
    EXPECT_EQ(s->current_facing, UnitFacing::LEFT);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(revived, 1);
    EXPECT_TRUE(s->is_dead);
    EXPECT_EQ(hits, 0) << "a stand-in made without a figure leaves the hits to its owner";
}

TEST(UnitSkeleton, AFigureThatFailedToLoadStillLandsItsCastsHitsAndSaysSoOnce) {
    eng::SceneTree tree;
    UnitSkeleton* s = tree.get_root()->create_child<UnitSkeleton>();
    eng::LogCapture log;
    s->set_figure_path("data/figures/missing.figure.json");
    ASSERT_EQ(s->get_animation_state(), nullptr);
    // Drops the messages from the failed load itself, so the count below covers the casts alone.
    log.clear();
    std::vector<std::string> heard;
    s->skill_event.connect([&](const std::string& name) { heard.push_back(name); });
    s->skill_complete.connect([&] { heard.push_back("complete"); });
    s->play_cast_animation("Jab", 1);
    // Both casts are made within one frame. Their signals must come out whole and in order, Jab's
    // completion before Smash's first hit, with one warning for the two of them.
    s->play_cast_animation("Smash", 2);
    EXPECT_TRUE(heard.empty()) << "not inside the cast's own call";
    tree.step(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "complete", "hit", "hit", "complete"}));
    EXPECT_EQ(log.count(eng::LogLevel::WARNING), 1u);
    EXPECT_TRUE(log.contains("could not load its figure data/figures/missing.figure.json"));
}

TEST(HeroSkeletons, EveryHeroIsAssembledWearingItsFigure) {
    test::UnitWorld world;
    for (int job = 0; job < 6; ++job) {
        auto root = HeroGlob::assemble_base_hero(job, 0);
        ASSERT_NE(root, nullptr);
        UnitSkeleton* s = root->get_skeleton();
        ASSERT_NE(s->get_figure(), nullptr) << job;
        std::string hero = HeroGlob::get_hero_name(job, 0);
        // The cast to unsigned char is required: tolower is undefined for negative values, which a
        // plain char can hold.
        for (char& c : hero) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The leading slash ties the match to the whole file name, so "Wanderer" must be found as
        // "/wanderer.figure.json" and not as the tail of a longer name.
        EXPECT_NE(s->get_figure_path().find("/" + hero + ".figure.json"), std::string::npos) << hero;
        EXPECT_EQ(s->get_tint(), eng::Color(1, 1, 1, 1)) << "heroes keep the figure's own colours";
        // The bone's y is negative above the origin, so it is negated before it is compared with
        // the model height, with 6 units of leeway.
        EXPECT_NEAR(-s->get_bone_position("overhead").y, s->model_height, 6.0)
            << hero << ": what floats over the unit starts just above its head";
        // The data is attached while the hero is still outside the tree, so it is in place when
        // the unit enters the world.
        UnitGlob::attach_data_to_unit(test::UnitWorld::record(), root.get());
        // The world now owns the hero and root is empty, so the checks go on through placed.
        auto* placed = static_cast<UnitRoot*>(world.main->add_child(std::move(root)));
        EXPECT_EQ(on_track(placed->get_skeleton(), UnitSkeleton::MOVEMENT), "down/idle");
    }
    auto monk = HeroGlob::assemble_base_hero(static_cast<int>(JobGlob::Job::MONK), 0);
    EXPECT_EQ(monk->get_unit_info()->display_name, "Wanderer");
    eng::LogCapture log;
    // A job number with no hero yields null, which callers must check for.
    EXPECT_EQ(HeroGlob::get_skeleton(9, 0), nullptr);
}

}  // namespace
}  // namespace quib
