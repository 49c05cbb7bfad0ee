/*
 * Checks the popup that shows experience, renown and fatigue above a hero: which lines appear,
 * where it stands, how long it lives and when none is made. Each test builds its own ServiceWorld
 * and moves time by whole frames, so the animation can be checked at exact moments.
 */
#include "main/ui/reward_popup.h"

#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/zone/zone_glob.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

TEST(RewardPopupTest, EachPositiveAmountHasItsLineAndTheRestAreHidden) {
    ServiceWorld world;
    UnitRoot* hero = world.spawn_hero(1, 10, 10);
    // The tracker stands where the body stands.
    hero->get_unit_body()->set_global_position({300, 200});
    world.step(Frame);
    struct Case {
        int xp, renown, fatigue;
        const char* xp_text;
        const char* renown_text;
        const char* fatigue_text;
    };
    // A null text means that the line must be hidden. In the last case -3 experience hides its
    // line just as zero does, while the renown line still shows.
    const Case cases[] = {
        {0, 15, 1, nullptr, "+15 Renown", "+1 Fatigue"},
        {40, 0, 0, "+40 XP", nullptr, nullptr},
        {-3, 5, 0, nullptr, "+5 Renown", nullptr},
    };
    for (const Case& c : cases) {
        RewardPopup* p = RewardPopup::show_popup(c.xp, c.renown, c.fatigue);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->get_parent(), ZoneGlob::get().ui_canvas());
        // Up is negative y, so the popup stands VerticalLift above the hero's body at (300, 200).
        EXPECT_EQ(p->get_position(), eng::Vector2(300, 200 - RewardPopup::VerticalLift));
        const std::pair<QuibTextLabel*, const char*> lines[] = {{p->xp_label(), c.xp_text},
                                                                {p->renown_label(), c.renown_text},
                                                                {p->fatigue_label(), c.fatigue_text}};
        for (const auto& [label, text] : lines) {
            EXPECT_EQ(label->is_visible(), text != nullptr) << label->get_name();
            if (text) {
                EXPECT_EQ(label->get_text(), text);
            }
        }
        // queue_free only marks the popup, and the step lets the tree delete it before the next
        // case.
        p->queue_free();
        world.step(Frame);
    }
    for (const auto& amounts : {std::array{0, 0, 0}, std::array{-5, 0, 0}}) {
        EXPECT_EQ(RewardPopup::show_popup(amounts[0], amounts[1], amounts[2]), nullptr);
    }
}

TEST(RewardPopupTest, ItGrowsHoldsShrinksAndFreesItself) {
    ServiceWorld world;
    world.spawn_hero(1, 10, 10);
    // The popup frees itself, so a weak reference is held: it turns invalid then, where a raw
    // pointer would dangle.
    eng::WeakRef<RewardPopup> p(RewardPopup::show_popup(10, 0, 0));
    ASSERT_TRUE(p.is_valid());
    world.step(Frame);
    EXPECT_FALSE(p->is_visible()) << "hidden for two frames";
    world.step(Frame, 2);
    EXPECT_TRUE(p->is_visible());
    world.step(Frame, 60);
    EXPECT_NEAR(p->scale_node()->get_scale().x, 1.0, 0.05);
    // This makes 1 + 2 + 60 + 108 = 171 frames, which at 60 a second is 2.85 s. The drift is
    // almost complete and the scale is still full.
    world.step(Frame, 108);
    ASSERT_TRUE(p.is_valid()) << "2.85 s in";
    EXPECT_LT(p->scale_node()->get_position().y, -RewardPopup::DriftHeight + 1.0);
    EXPECT_NEAR(p->scale_node()->get_scale().x, 1.0, 1e-9);
    world.step(Frame, 36);
    EXPECT_FALSE(p.is_valid()) << "gone after about 3.4 s";
}

TEST(RewardPopupTest, WithoutAHeroOnTheMapNothingIsShown) {
    ServiceWorld world;
    EXPECT_EQ(RewardPopup::show_popup(10, 10, 1), nullptr);
    EXPECT_TRUE(ZoneGlob::get().ui_canvas()->get_children().empty());
}

}  // namespace
}  // namespace quib::test
