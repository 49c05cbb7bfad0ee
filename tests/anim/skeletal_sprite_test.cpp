/*
 * Runs SkeletalSprite inside a scene tree, without a window, and checks when it advances, when it
 * poses, what it draws and what it signals. Tests start an animation on the sprite's
 * AnimationState, step the tree at 60 frames a second and read the result back through bones,
 * followers, signals or draw commands. Posing may be put off until someone reads the figure, so
 * several tests compare a sprite read late with one read all along.
 */
#include "engine/anim/skeletal_sprite.h"

#include <gtest/gtest.h>

#include "engine/anim/bone_follower.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "tests/anim/anim_fixture.h"

namespace eng::test {
namespace {

FigureDataRef tester() { return std::make_shared<const FigureData>("tester", test_figure()); }

// Declaration order matters: the renderer holds the backend, so it is built after it and destroyed
// before it and the tree. The sprite pointer is borrowed, as the tree's root owns the node.
struct Scene {
    SceneTree tree;
    NullBackend backend;
    Renderer renderer{backend};
    SkeletalSprite* sprite;
    Scene() {
        renderer.attach(tree);
        sprite = tree.get_root()->create_child<SkeletalSprite>();
        sprite->set_figure(tester());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.step(1.0 / 60);
    }
};

TEST(SkeletalSprite, PlaysInTheFramePassHeadlessWithEventsAndCallbacks) {
    Scene s;
    int hits = 0, completed = 0;
    s.sprite->animation_event.connect(
        [&](const TrackEntryRef&, int, const AnimationEvent& e) { hits += e.name == "hit"; });
    s.sprite->animation_completed.connect([&](const TrackEntryRef&, int) { ++completed; });
    // The handlers are connected before the animation starts, so no early event is missed. 70
    // frames are about 1.17 seconds, enough for this unlooped animation to finish, and completion
    // must still be reported only once.
    s.sprite->get_animation_state()->set_animation(10, "hit2", false);
    s.frames(70);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_GT(s.backend.records().size(), 0u) << "the figure drew through the renderer";
}

TEST(SkeletalSprite, EachUpdateModeAdvancesInItsOwnPass) {
    struct Case {
        SkeletalSprite::UpdateMode mode;
        bool moves;
    } cases[] = {{SkeletalSprite::UpdateMode::PROCESS, true},
                 {SkeletalSprite::UpdateMode::PHYSICS, true},
                 {SkeletalSprite::UpdateMode::MANUAL, false}};
    for (const Case& c : cases) {
        Scene s;
        s.sprite->set_update_mode(c.mode);
        auto e = s.sprite->get_animation_state()->set_animation(0, "turn", true);
        // 30 frames are half a second. The 0.4 threshold leaves room for passes that do not line
        // up exactly with the frames, while a manual sprite stays at 0.
        s.frames(30);
        EXPECT_EQ(e->get_track_time() > 0.4, c.moves) << int(c.mode);
    }
    Scene manual;
    manual.sprite->set_update_mode(SkeletalSprite::UpdateMode::MANUAL);
    auto e = manual.sprite->get_animation_state()->set_animation(0, "turn", true);
    // Called directly, this moves even a manual sprite: one call adds sixteen steps of 0.05, or
    // 0.8 seconds of track time.
    manual.sprite->advance_physics();
    EXPECT_NEAR(e->get_track_time(), 16 * 0.05, 1e-9);
}

TEST(SkeletalSprite, BonePositionsAndFollowersTrackThePose) {
    Scene s;
    s.sprite->set_position({100, 200});
    auto* hand = s.sprite->create_child<BoneFollower>();
    hand->set_bone("arm");
    // Sets the time by hand and then refreshes, so the pose at 0.5 is reached without stepping the
    // tree.
    s.sprite->get_animation_state()->set_animation(0, "turn", false)->set_track_time(0.5);
    s.sprite->refresh_pose();
    Vector2 arm = s.sprite->get_bone_position("arm");
    EXPECT_NEAR(arm.x, 30 * std::cos(deg_to_rad(-45)), 1e-6);
    // get_bone_position() is relative to the sprite and the global variant adds the sprite's
    // place. The follower is a child of the sprite, so its own position matches the relative one.
    EXPECT_TRUE(s.sprite->get_bone_global_position("arm").is_equal_approx(arm + Vector2(100, 200)));
    EXPECT_TRUE(hand->get_position().is_equal_approx(arm));
    EXPECT_NEAR(hand->get_rotation_degrees(), -45.0, 1e-6);
    // An unknown bone gives the zero vector, which a caller cannot tell from a bone at the origin.
    EXPECT_EQ(s.sprite->get_bone_position("no such bone"), Vector2());
    s.sprite->set_to_setup_pose();
    EXPECT_TRUE(s.sprite->get_bone_position("arm").is_equal_approx({0, -70}));
    // The follower has moved with the reset alone, without a frame in between.
    EXPECT_TRUE(hand->get_position().is_equal_approx({0, -70}));
}

TEST(SkeletalSprite, AFigureNobodyReadsIsPosedWhenReadAsIfPosedEveryStep) {
    // Headless, nothing draws: one sprite is read every frame, one only at the end, one carries a
    // follower (which needs the pose every step).
    SceneTree tree;
    auto make = [&] {
        auto* sprite = tree.get_root()->create_child<SkeletalSprite>();
        sprite->set_figure(tester());
        sprite->get_animation_state()->set_animation(0, "turn", true);
        return sprite;
    };
    SkeletalSprite* watched = make();
    SkeletalSprite* unseen = make();
    SkeletalSprite* followed = make();
    auto* hand = followed->create_child<BoneFollower>();
    hand->set_bone("arm");
    for (int i = 0; i < 45; ++i) {
        // After 45 frames the track is at 0.75 seconds. The read below is made for its effect,
        // since asking for a bone brings the pose up to date.
        tree.step(1.0 / 60);
        (void)watched->get_bone_position("arm");
    }
    const Vector2 arm = watched->get_bone_position("arm");
    EXPECT_TRUE(unseen->get_bone_position("arm").is_equal_approx(arm));
    EXPECT_TRUE(hand->get_position().is_equal_approx(arm)) << "a follower moves with every step";
    EXPECT_GT(arm.distance_to(Vector2(0, -70)), 1.0) << "the arm has left its setup place";

    // Springs unseen for long settle at once where a freshly posed figure's would.
    for (int i = 0; i < 600; ++i) tree.step(1.0 / 60);
    SkeletalSprite* fresh = make();
    // Copying the track time puts both figures at the same point of the loop, so any difference in
    // the tail can only come from the springs. The fresh figure has no spring history, while the
    // unseen one has gone ten seconds without being read.
    fresh->get_animation_state()->get_current(0)->set_track_time(
        unseen->get_animation_state()->get_current(0)->get_track_time());
    fresh->refresh_pose();
    const Bone* tail = unseen->get_skeleton()->find_bone("tail");
    const Bone* settled = fresh->get_skeleton()->find_bone("tail");
    EXPECT_TRUE(tail->world.x.is_equal_approx(settled->world.x));
    EXPECT_TRUE(tail->world.origin.is_equal_approx(settled->world.origin));
}

TEST(SkeletalSprite, TintAndMaterialReachEveryDrawCommand) {
    Scene s;
    auto flash = std::make_shared<ShaderMaterial>(Shader::tint());
    s.sprite->set_tint(Color(2, 2, 2, 1));
    s.sprite->set_material(flash);
    Canvas canvas;
    // Drawn straight into a local canvas, so the commands and vertices can be inspected without
    // the renderer.
    s.sprite->_draw(canvas);
    ASSERT_FALSE(canvas.commands().empty());
    for (const DrawCommand& cmd : canvas.commands()) EXPECT_EQ(cmd.material, flash);
    // The body's fill is 3060c0: doubled by the tint, past 1 where the shader brightens.
    bool found = false;
    // Blue 0xc0 is 192/255, about 0.753, and doubles to 1.506; red 0x30 goes from 0.188 to 0.376.
    // A clamp to 1 in the vertex colours would fail the blue check.
    for (const Vertex& v : canvas.vertices())
        found = found || (std::abs(v.b - 2 * 0xc0 / 255.0) < 1e-3 && std::abs(v.r - 2 * 0x30 / 255.0) < 1e-3);
    EXPECT_TRUE(found);
}

TEST(SkeletalSprite, SceneFieldsSetFigureSkinAndMode) {
    const ClassInfo& info = SkeletalSprite::static_class_info();
    std::vector<std::string> names;
    for (const FieldInfo& f : info.fields()) names.push_back(f.name.str());
    // The comparison covers order as well as names, so adding, renaming or moving a registered
    // field needs a change here.
    EXPECT_EQ(names, (std::vector<std::string>{"figure", "skin", "update_mode", "tint", "time_scale"}));
    Scene s;
    EXPECT_TRUE(info.set(s.sprite, "skin", Variant("bandit")));
    EXPECT_EQ(s.sprite->get_skeleton()->get_skin()->get_name(), "bandit");
    // Enum fields are set as integers, so the numeric value 2 has to keep meaning MANUAL.
    EXPECT_TRUE(info.set(s.sprite, "update_mode", Variant(int64_t(2))));
    EXPECT_EQ(s.sprite->get_update_mode(), SkeletalSprite::UpdateMode::MANUAL);
    EXPECT_TRUE(info.set(s.sprite, "time_scale", Variant(0.5)));
    EXPECT_EQ(s.sprite->get_animation_state()->get_time_scale(), 0.5);

    const ClassInfo& follower = BoneFollower::static_class_info();
    BoneFollower f;
    EXPECT_TRUE(follower.set(&f, "bone", Variant("hip")));
    EXPECT_EQ(f.get_bone(), "hip");
    EXPECT_EQ(follower.get(&f, "follow_rotation"), Variant(true));
}

TEST(SkeletalSprite, AHandlerFreeingTheSpriteMidUpdateIsSafe) {
    Scene s;
    // The handler drops the figure, and with it the skeleton, while the sprite is still inside its
    // update. Two tracks play the same animation so that both end in the same update, leaving one
    // track still to deal with when the first handler runs.
    s.sprite->animation_completed.connect([&](const TrackEntryRef&, int) { s.sprite->set_figure(nullptr); });
    s.sprite->get_animation_state()->set_animation(0, "wave", false);
    s.sprite->get_animation_state()->set_animation(1, "wave", false);
    s.frames(40);
    EXPECT_EQ(s.sprite->get_skeleton(), nullptr);
}

}  // namespace
}  // namespace eng::test
