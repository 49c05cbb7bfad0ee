/*
 * Poses the shared test figure at chosen animation times and checks what comes out: bone rotations
 * and positions, slot looks, draw order, skins and spring bones. Most tests go through Posed,
 * which resets the skeleton, applies one animation and then computes world transforms, so each
 * check sees a single animation over the setup pose. Angles are in degrees and y grows downwards,
 * so -90 points up. The expected numbers depend on the bones, slots and keys built by
 * test_figure().
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "tests/anim/anim_fixture.h"

namespace eng::test {
namespace {

struct Posed {
    std::shared_ptr<SkeletonData> data = test_figure();
    // Built from data, so it must stay declared after it: members are initialised in declaration
    // order.
    Skeleton skeleton{data};

    // The reset makes each call independent of the one before, and world transforms come last
    // because they are derived from the local values that apply() writes. The animation name must
    // exist in the figure, as the lookup result is used unchecked.
    void pose(const char* animation, double time, double alpha = 1.0) {
        skeleton.set_to_setup_pose();
        data->find_animation(animation)->apply(skeleton, time, alpha);
        skeleton.update_world_transform();
    }
    // Reads the local rotation, which the animation keys change directly, not the world rotation.
    double chest() { return skeleton.find_bone("chest")->rotation; }
};

TEST(FigurePose, KeyedRotationsFollowEachCurveKind) {
    struct Case {
        const char* animation;
        double time;
        double expected;  // degrees, setup -90 plus the keyed angle
    } cases[] = {
        {"turn", 0.0, -90.0}, {"turn", 0.5, -45.0},  {"turn", 1.0, 0.0}, {"turn", 2.0, 0.0},
        {"step", 0.0, -90.0}, {"step", 0.99, -90.0}, {"step", 1.0, 0.0}, {"ease", 0.5, -45.0},
    };
    for (const Case& c : cases) {
        Posed p;
        ASSERT_NE(p.data, nullptr);
        p.pose(c.animation, c.time);
        EXPECT_NEAR(p.chest(), c.expected, 1e-4) << c.animation << " at " << c.time;
    }
    // The eased curve starts slower and ends slower than the straight one.
    Posed p;
    p.pose("ease", 0.25);
    // Copied out because the next pose() overwrites the same skeleton. The straight curve gives
    // -67.5 at 0.25 and -22.5 at 0.75.
    double eased_early = p.chest();
    p.pose("turn", 0.25);
    EXPECT_LT(eased_early, p.chest());
    p.pose("ease", 0.75);
    double eased_late = p.chest();
    p.pose("turn", 0.75);
    EXPECT_GT(eased_late, p.chest());
}

TEST(FigurePose, TranslateScaleColourAttachmentAndDrawOrderKeys) {
    Posed p;
    p.pose("lean", 0.0);
    EXPECT_NEAR(p.skeleton.find_bone("hip")->position.x, 10.0, 1e-9);
    EXPECT_NEAR(p.skeleton.find_bone("hip")->position.y, -40.0, 1e-9);
    EXPECT_NEAR(p.skeleton.find_bone("chest")->scale.x, 2.0, 1e-9);

    p.pose("flash", 0.25);
    Slot* body = p.skeleton.find_slot("body");
    EXPECT_NEAR(body->color.g, 0.75, 1e-9);
    EXPECT_NEAR(body->color.a, 0.75, 1e-9);
    EXPECT_EQ(p.skeleton.find_slot("arm")->attachment_name, "arm") << "before its key the setup shows";
    EXPECT_EQ(p.skeleton.draw_order(), (std::vector<int>{0, 1, 2}));
    // Attachment and draw order switch at a key instead of blending, so the test looks on both
    // sides of it: unchanged at 0.25, switched by 0.6.
    p.pose("flash", 0.6);
    EXPECT_EQ(p.skeleton.find_slot("arm")->attachment_name, "fist");
    EXPECT_EQ(p.skeleton.draw_order(), (std::vector<int>{1, 0, 2}));
    p.skeleton.set_to_setup_pose();
    EXPECT_EQ(p.skeleton.find_slot("arm")->attachment_name, "arm");
    EXPECT_EQ(p.skeleton.find_slot("body")->color, Color());
}

// The arm sits 30 units along the chest, whose origin is at (0, -40). At -90 degrees that gives
// (0, -70); at -45 it gives about (21.2, -61.2).
TEST(FigurePose, BoneWorldPositionsFollowTheChain) {
    Posed p;
    p.skeleton.update_world_transform();
    EXPECT_TRUE(p.skeleton.find_bone("arm")->get_world_position().is_equal_approx({0, -70}));
    p.pose("turn", 0.5);
    Vector2 arm = p.skeleton.find_bone("arm")->get_world_position();
    EXPECT_NEAR(arm.x, 30 * std::cos(deg_to_rad(-45)), 1e-6);
    EXPECT_NEAR(arm.y, -40 + 30 * std::sin(deg_to_rad(-45)), 1e-6);
    EXPECT_NEAR(p.skeleton.find_bone("arm")->get_world_rotation(), -45.0, 1e-6);
}

TEST(FigurePose, InheritRulesDecideWhatABoneTakesFromItsParent) {
    struct Case {
        bool inherit_rotation, inherit_scale;
        double rotation;  // of the arm, with the chest at -90 and scaled by 2
        double scale;
    } cases[] = {{true, true, -90, 2}, {false, true, 0, 2}, {true, false, -90, 1}, {false, false, 0, 1}};
    for (const Case& c : cases) {
        auto data = test_figure();
        // The edits go in before the Skeleton is built from the data. The indices rely on the
        // fixture's bone order: 2 is the chest and 3 is the arm.
        data->bones[2].scale = {2, 2};
        data->bones[3].inherit_rotation = c.inherit_rotation;
        data->bones[3].inherit_scale = c.inherit_scale;
        Skeleton s(data);
        // World values are read without a call to update_world_transform(), so this also relies on
        // a new skeleton having them ready.
        const Bone& arm = *s.find_bone("arm");
        EXPECT_NEAR(arm.get_world_rotation(), c.rotation, 1e-6) << c.inherit_rotation << c.inherit_scale;
        EXPECT_NEAR(arm.world.x.length(), c.scale, 1e-6) << c.inherit_rotation << c.inherit_scale;
        // The doubled chest scale stretches the arm's offset from 30 to 60, so y is -40 - 60 =
        // -100 whichever flags are set.
        EXPECT_TRUE(arm.get_world_position().is_equal_approx({0, -100}))
            << "its place still follows the parent";
    }
}

TEST(FigurePose, HalfAlphaBlendsHalfwayFromThePoseBelow) {
    Posed p;
    // pose() resets first, so the pose below is the setup pose: halfway from -90 to the keyed 0 is
    // -45.
    p.pose("turn", 1.0, 0.5);
    EXPECT_NEAR(p.chest(), -45.0, 1e-6);
}

TEST(FigureSkins, SkinsSwapAndComposeAtRunTime) {
    Posed p;
    Skeleton& s = p.skeleton;
    EXPECT_EQ(s.find_slot("hat")->attachment, nullptr) << "the default skin has no hat";
    // Kept so that later checks can compare attachment identity, not just whether something is
    // there.
    AttachmentRef default_body = s.find_slot("body")->attachment;
    ASSERT_NE(default_body, nullptr);

    ASSERT_TRUE(s.set_skin("bandit"));
    EXPECT_NE(s.find_slot("body")->attachment, default_body);
    EXPECT_NE(s.find_slot("arm")->attachment, nullptr) << "what the skin lacks comes from the default";

    auto prisoner = std::make_shared<Skin>("prisoner");
    prisoner->add_skin(*p.data->find_skin("bandit"));
    prisoner->add_skin(*p.data->find_skin("hat"));
    s.set_skin(prisoner);
    // Composing skins shares the attachments: the slot holds the very object that the bandit skin
    // holds.
    EXPECT_EQ(s.find_slot("body")->attachment, p.data->find_skin("bandit")->get_attachment(0, "body"));
    EXPECT_NE(s.find_slot("hat")->attachment, nullptr);

    // An unknown name reports false and leaves the current skin on, whereas an empty SkinRef below
    // goes back to the default skin and takes the hat off.
    EXPECT_FALSE(s.set_skin("no such skin"));
    EXPECT_EQ(s.get_skin(), prisoner);
    s.set_skin(SkinRef());
    EXPECT_EQ(s.find_slot("body")->attachment, default_body);
    EXPECT_EQ(s.find_slot("hat")->attachment, nullptr);
}

TEST(FigureSprings, ASpringBoneSwingsThenSettlesUnderGravity) {
    Posed p;
    Bone* tail = p.skeleton.find_bone("tail");
    p.skeleton.update_world_transform(1.0 / 60);
    double start = tail->get_world_rotation();
    // Absolute value, because 180 and -180 are the same direction.
    EXPECT_NEAR(std::abs(start), 180.0, 1.0) << "it starts where the pose puts it";
    double last = start;
    double largest_step = 0.0;
    for (int i = 0; i < 600; ++i) {
        p.skeleton.update_world_transform(1.0 / 60);
        double r = tail->get_world_rotation();
        // 600 steps make ten seconds; movement is measured only in the second half, once the swing
        // has had time to die down.
        if (i > 300) largest_step = std::max(largest_step, std::abs(r - last));
        last = r;
    }
    EXPECT_LT(largest_step, 0.01) << "after five seconds it holds still";
    EXPECT_GT(last, 90.0) << "gravity pulls the tip down, below the level hip";
    EXPECT_LT(last, 179.0);

    // A warm-up in big steps lands on the same rest.
    Posed q;
    // 200 steps of 0.05 also make ten seconds, so both runs have had the same time to settle.
    for (int i = 0; i < 200; ++i) q.skeleton.update_world_transform(0.05);
    EXPECT_NEAR(q.skeleton.find_bone("tail")->get_world_rotation(), last, 0.5);
}

}  // namespace
}  // namespace eng::test
