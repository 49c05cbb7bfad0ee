/*
 * Plays a seeded arena battle in a real window, puts effects on a foe, aims a target request at it
 * and saves a screenshot. Cancelling the reticle then has to finish the request. The test is
 * skipped where no window can be opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/targeting/targeting_glob.h"
#include "tests/battle/battle_window.h"

namespace quib::test {
namespace {

// The arena's battle in a real window, with the queue and plates its interface builds, and a target
// request's reticle aimed at a foe.
TEST(BattleWidgetsInAWindow, QueuePlatesAndReticleOnScreen) {
    BattleWindow window;
    if (!window.open(5, {500.0, 0.0}))
        GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    BattleArena& arena = *window.arena;
    auto frames = [&](double seconds) { window.frames(seconds); };

    arena.start();
    frames(0.1);
    ASSERT_TRUE(BattleGlob::get().is_active());
    // Runs 180 steps of 1/60 second, so the battle is well under way before the effects are added.
    frames(3.0);
    UnitRoot* foe = arena.foes[1];
    foe->get_unit_info()->add_effect(
        EffectGlob::get().create_debuff_effect(nullptr, DebuffType::TOXIN, Effect::ENDLESS));
    foe->get_unit_info()->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::OPEN, 4.0));
    foe->get_unit_info()->add_effect(EffectGlob::get().create_buff_effect(nullptr, BuffType::QUICK, 6.5));

    auto request = std::make_shared<TargetRequest>();
    request->origin_node = eng::WeakRef<eng::Node2D>(arena.heroes[0]->get_unit_body());
    request->max_range = 900.0;
    auto pick = TargetingGlob::get().request_target(request);
    // The foe's position is in world space while mouse events use screen space, so it goes through
    // the canvas transform first.
    const eng::Vector2 aim = eng::Input::get().get_canvas_transform().xform(foe->get_global_position());
    eng::Input::get().parse_input_event(eng::InputEventMouseMotion(aim + eng::Vector2(30, 10)));
    frames(0.5);

    window.shot("quib_battle_widgets.png");
    // Must hold before the reticle is used on the next line.
    ASSERT_TRUE(TargetingGlob::get().is_targeting());
    TargetingGlob::get().reticle()->cancelled.emit();
    arena.world.step(1.0 / 60.0);
    EXPECT_TRUE(pick.is_done());
}

}  // namespace
}  // namespace quib::test
