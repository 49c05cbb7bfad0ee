/*
 * Drives a unit's arrow through a headless scene tree at sixty frames a second and checks the
 * tint, scale and rotation it settles on. The first test pins the table of looks to literal
 * numbers, so the later ones can compare the live sprites with the table alone. Short stories of
 * calls then check which of several held reasons is shown and what comes back when one is taken
 * away. The remaining tests cover changes of look caught halfway, reasons given before the arrow
 * is in the tree, removals that must do nothing, and the bobbing over the head.
 */
#include "main/unit/unit_arrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {
namespace {

using Type = UnitArrow::Type;

// A headless tree holding one arrow, stepped in frames.
class ArrowStage {
public:
    UnitArrow* add(std::unique_ptr<UnitArrow> arrow = std::make_unique<UnitArrow>()) {
        // The tree takes ownership, so the returned pointer is a borrowed one that stays good
        // while the stage lives.
        return static_cast<UnitArrow*>(tree.get_root()->add_child(std::move(arrow)));
    }
    void seconds(double s) {
        // The time is rounded to whole frames first, so half a second is 30 steps and a product
        // like 29.999999 does not lose one.
        for (int i = 0, n = static_cast<int>(std::lround(s * 60.0)); i < n; ++i) tree.step(1.0 / 60);
    }
    // Long enough for any change of look to finish.
    void settle() { seconds(UnitArrow::ColorTweenTime + 0.1); }

    eng::SceneTree tree;
};

// An absolute tolerance is enough because the compared values are small: channels up to 1, scales
// up to 1.35, and angles up to 720 degrees, about 12.57 radians.
bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

// The look the arrow shows now, compared against a reason's table row.
::testing::AssertionResult shows(const UnitArrow* arrow, Type type) {
    const UnitArrow::TypeInfo& look = UnitArrow::type_info(type);
    // Tint is read from the background alone and its alpha is not compared, while scale and
    // rotation must match on both sprites.
    const eng::Color tint = arrow->get_background()->get_modulate();
    if (!near(tint.r, look.color.r) || !near(tint.g, look.color.g) || !near(tint.b, look.color.b))
        return ::testing::AssertionFailure() << "tint " << tint.r << "," << tint.g << "," << tint.b;
    for (const eng::Node2D* sprite : {arrow->get_background(), arrow->get_frame()}) {
        if (!near(sprite->get_scale().x, look.scale) || !near(sprite->get_scale().y, look.scale))
            return ::testing::AssertionFailure() << sprite->get_name() << " scale " << sprite->get_scale().x;
        // Angles are compared without wrapping, so a full turn of 360 degrees does not pass for 0.
        // That is what tells the event look's rotation from the default one.
        if (!near(sprite->get_rotation(), eng::deg_to_rad(look.rotation_degrees)))
            return ::testing::AssertionFailure()
                   << sprite->get_name() << " rotation " << eng::rad_to_deg(sprite->get_rotation());
    }
    return ::testing::AssertionSuccess();
}

TEST(UnitArrow, EachReasonHasItsLook) {
    // The numbers are written out again here on purpose of comparison: a changed table row fails
    // until this list agrees with it.
    struct Case {
        Type type;
        eng::Color color;
        double scale;
        double degrees;
    } cases[] = {
        {Type::DEFAULT, {250 / 255.0, 250 / 255.0, 210 / 255.0, 1}, 0.7, 0},
        {Type::FOE, {1, 20 / 255.0, 147 / 255.0, 1}, 0.7, 0},
        {Type::ACTIVE_HERO, {0, 1, 127 / 255.0, 1}, 0.8, 0},
        {Type::EVENT, {1, 0, 0, 1}, 1.35, 360},
        {Type::DEATH, {0, 0, 0, 1}, 0.0, 720},
    };
    for (const Case& c : cases) {
        const UnitArrow::TypeInfo& look = UnitArrow::type_info(c.type);
        EXPECT_TRUE(near(look.color.r, c.color.r) && near(look.color.g, c.color.g) &&
                    near(look.color.b, c.color.b))
            << static_cast<int>(c.type);
        EXPECT_DOUBLE_EQ(look.scale, c.scale);
        EXPECT_DOUBLE_EQ(look.rotation_degrees, c.degrees);

        // A fresh stage per case keeps the reason of one case from staying on the arrow in the
        // next.
        ArrowStage stage;
        UnitArrow* arrow = stage.add();
        // For DEFAULT this adds a second holder of a reason the arrow starts with, and the look
        // must stay the same.
        arrow->add_type(c.type);
        stage.settle();
        EXPECT_TRUE(shows(arrow, c.type)) << static_cast<int>(c.type);
    }
}

// Each step: a call on the arrow, then the reason whose look it settles on.
struct Step {
    const char* call;
    Type shown;
};

// Plays the steps in order on one arrow, so reasons pile up from step to step. A call name that
// matches no branch does nothing, and the test would notice only if the expected reason differs
// from the one already shown.
void run(UnitArrow* arrow, ArrowStage& stage, const std::vector<Step>& steps, const char* story) {
    for (const Step& step : steps) {
        const std::string call = step.call;
        if (call == "foe") arrow->add_type(Type::FOE);
        if (call == "unfoe") arrow->remove_type(Type::FOE);
        if (call == "die") arrow->add_type(Type::DEATH);
        if (call == "revive") arrow->remove_type(Type::DEATH);
        if (call == "enter") arrow->enter_event_area();
        if (call == "exit") arrow->exit_event_area();
        if (call == "lead") arrow->unit_set_as_active();
        if (call == "unlead") arrow->unit_set_as_inactive();
        // Settling first means that end looks are compared here, not the way between them.
        stage.settle();
        EXPECT_TRUE(shows(arrow, step.shown)) << story << ", after " << call;
        EXPECT_EQ(arrow->get_highest_type(), step.shown) << story << ", after " << call;
    }
}

// Together the stories fix the order DEFAULT, FOE, ACTIVE_HERO, EVENT, DEATH, from lowest to
// highest. Reasons are counted, not just set: after two enters, the first exit leaves one EVENT
// and the look stays, and the second exit uncovers ACTIVE_HERO.
TEST(UnitArrow, TheReasonOfHighestPriorityIsShown) {
    struct Story {
        const char* name;
        std::vector<Step> steps;
    } stories[] = {
        {"a foe dies and is revived", {{"foe", Type::FOE}, {"die", Type::DEATH}, {"revive", Type::FOE}}},
        {"the led hero walks through an area",
         {{"lead", Type::ACTIVE_HERO}, {"enter", Type::EVENT}, {"exit", Type::ACTIVE_HERO}}},
        {"two overlapping areas",
         {{"lead", Type::ACTIVE_HERO},
          {"enter", Type::EVENT},
          {"enter", Type::EVENT},
          {"exit", Type::EVENT},
          {"exit", Type::ACTIVE_HERO}}},
        {"a led hero marked as foe",
         {{"lead", Type::ACTIVE_HERO}, {"foe", Type::ACTIVE_HERO}, {"unlead", Type::FOE}}},
        {"a dead foe in an area",
         {{"foe", Type::FOE}, {"die", Type::DEATH}, {"enter", Type::DEATH}, {"exit", Type::DEATH}}},
        {"an area left while dead, then revival",
         {{"lead", Type::ACTIVE_HERO},
          {"enter", Type::EVENT},
          {"die", Type::DEATH},
          {"exit", Type::DEATH},
          {"revive", Type::ACTIVE_HERO}}},
    };
    for (const Story& story : stories) {
        ArrowStage stage;
        UnitArrow* arrow = stage.add();
        stage.settle();
        // Stops the test if the starting look is wrong, since the story's steps would then say
        // little.
        ASSERT_TRUE(shows(arrow, Type::DEFAULT));
        run(arrow, stage, story.steps, story.name);
    }
}

// The change to the hero look is caught halfway, disturbed, and given the other half plus 0.05 s.
// A restart at that point would need the whole ColorTweenTime again and would not be done,
// provided the margin stays below half of it.
TEST(UnitArrow, AReasonBelowTheShownOneStartsNoChangeOfLook) {
    ArrowStage stage;
    UnitArrow* arrow = stage.add();
    arrow->unit_set_as_active();
    stage.seconds(UnitArrow::ColorTweenTime / 2);
    const double mid_scale = arrow->get_frame()->get_scale().x;
    // The strict bounds prove that the change from 0.7 to 0.8 is really under way when the lower
    // reason arrives.
    ASSERT_GT(mid_scale, 0.7);
    ASSERT_LT(mid_scale, 0.8);
    // A lower reason added or removed mid-change neither restarts nor reverses it.
    arrow->add_type(Type::FOE);
    arrow->remove_type(Type::FOE);
    stage.seconds(UnitArrow::ColorTweenTime / 2 + 0.05);
    EXPECT_TRUE(shows(arrow, Type::ACTIVE_HERO));
}

TEST(UnitArrow, ADeadUnitSpinsAwayAndComesBackTheSameWay) {
    ArrowStage stage;
    UnitArrow* arrow = stage.add();
    arrow->add_type(Type::EVENT);
    stage.settle();
    arrow->add_type(Type::DEATH);
    stage.seconds(UnitArrow::ColorTweenTime / 2);
    // The death look is one turn beyond the event look, so the angle must climb from 360 towards
    // 720 and is read without wrapping.
    const double rotation = eng::rad_to_deg(arrow->get_frame()->get_rotation());
    EXPECT_GT(rotation, 360.0) << "one turn more from the event look";
    EXPECT_LT(rotation, 720.0);
    EXPECT_GT(arrow->get_frame()->get_scale().x, 0.0);
    EXPECT_LT(arrow->get_frame()->get_scale().x, 1.35);
    stage.settle();
    EXPECT_TRUE(shows(arrow, Type::DEATH));
    arrow->remove_type(Type::DEATH);
    stage.settle();
    // EVENT was held underneath the whole time, so lifting DEATH turns the arrow back to 360
    // degrees and scale 1.35 without adding it again.
    EXPECT_TRUE(shows(arrow, Type::EVENT));
}

TEST(UnitArrow, ReasonsGivenBeforeEnteringTheTreeShowWhenReady) {
    ArrowStage stage;
    auto owned = std::make_unique<UnitArrow>();
    owned->add_type(Type::FOE);
    owned->add_type(Type::DEATH);
    owned->add_type(Type::FOE);
    // The list is kept by priority, not by order of calls, and keeps duplicates: FOE, DEATH, FOE
    // ends as two FOE entries before DEATH, with the shown reason last.
    EXPECT_EQ(owned->current_types, (std::vector<Type>{Type::DEFAULT, Type::FOE, Type::FOE, Type::DEATH}));
    UnitArrow* arrow = stage.add(std::move(owned));
    stage.settle();
    EXPECT_TRUE(shows(arrow, Type::DEATH));
    arrow->remove_type(Type::DEATH);
    // Takes away one of the two FOE entries, not both.
    arrow->remove_type(Type::FOE);
    stage.settle();
    EXPECT_TRUE(shows(arrow, Type::FOE)) << "one holder of FOE is left";
}

TEST(UnitArrow, RemovingAReasonNobodyHoldsChangesNothing) {
    std::vector<std::string> checks;
    // The handler writes into a local vector by reference, so it has to be unset before that
    // vector goes out of scope.
    eng::set_dev_check_handler([&](std::string_view text) { checks.emplace_back(text); });
    ArrowStage stage;
    UnitArrow* arrow = stage.add();
    arrow->add_type(Type::FOE);
    arrow->remove_type(Type::EVENT);
    // Neither removal changes the list, yet one message is expected from the two calls, and its
    // text is compared letter for letter.
    arrow->remove_type(Type::DEFAULT);
    eng::set_dev_check_handler(nullptr);
    EXPECT_EQ(checks, std::vector<std::string>{"tried to remove non-existant index"});
    EXPECT_EQ(arrow->current_types, (std::vector<Type>{Type::DEFAULT, Type::FOE}))
        << "the default reason stays, so there is always one to show";
    stage.settle();
    EXPECT_TRUE(shows(arrow, Type::FOE));
}

TEST(UnitArrow, FloatsOverTheHeadAndBobsBetweenItsEnds) {
    ArrowStage stage;
    auto root = std::make_unique<UnitRoot>();
    auto* skeleton = root->create_child<UnitSkeleton>();
    skeleton->model_height = 150;
    root->skeleton = skeleton;
    auto arrow_owned = std::make_unique<UnitArrow>();
    // The links to hub and skeleton are set before the subtree enters the tree, and the height is
    // checked before a frame is stepped. With y growing downwards, a model 150 tall puts the arrow
    // at -150.
    arrow_owned->unit_root = root.get();
    UnitArrow* arrow = static_cast<UnitArrow*>(root->add_child(std::move(arrow_owned)));
    stage.tree.get_root()->add_child(std::move(root));
    EXPECT_DOUBLE_EQ(arrow->get_position().y, -150.0);

    // The smallest y is the highest point. The starting values lie at the opposite ends, so the
    // first frames replace them.
    double top = 0.0, bottom = -1000.0;
    bool frame_trailed = false;
    for (int i = 0; i < 60 * 5; ++i) {
        stage.tree.step(1.0 / 60);
        const double y = arrow->get_background()->get_position().y;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        EXPECT_GE(y, UnitArrow::YTop - 1e-9);
        EXPECT_LE(y, UnitArrow::YStart + 1e-9);
        // A larger y is lower on screen, so this notes a moment when the frame is more than a
        // pixel below the background.
        if (arrow->get_frame()->get_position().y > y + 1.0) frame_trailed = true;
        // Both sprites meet at the end of each half: at the top, then back at the start.
        const int half = static_cast<int>(std::lround(UnitArrow::TweenTime * 60));
        // After i + 1 steps, an odd number of finished halves ends at the top and an even number
        // at the start: half steps give 1 and YTop, twice that gives 2 and YStart.
        if ((i + 1) % half == 0) {
            const double end = ((i + 1) / half) % 2 == 1 ? UnitArrow::YTop : UnitArrow::YStart;
            EXPECT_NEAR(y, end, 1e-6) << "background at frame " << i + 1;
            EXPECT_NEAR(arrow->get_frame()->get_position().y, end, 1e-6) << "frame at frame " << i + 1;
        }
    }
    EXPECT_NEAR(top, UnitArrow::YTop, 0.5);
    EXPECT_NEAR(bottom, UnitArrow::YStart, 0.5);
    EXPECT_TRUE(frame_trailed) << "the frame lags the background on the way up";
}

}  // namespace
}  // namespace quib
