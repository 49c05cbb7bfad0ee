#include <gtest/gtest.h>

#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "main/battle/interface/inititative_queue/initiative_queue.h"
#include "main/battle/interface/unit_plate/unit_plate_manager.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/main.h"
#include "main/targeting/targeting_glob.h"
#include "tests/battle/battle_window.h"

namespace quib::test {
namespace {

// The arena's battle in a real window with the initiative queue along the top, a plate per unit at
// the screen edges and a target request's reticle aimed at a foe.
TEST(BattleWidgetsInAWindow, QueuePlatesAndReticleOnScreen) {
    BattleWindow window;
    if (!window.open(5, {500.0, 0.0})) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    BattleArena& arena = *window.arena;
    auto frames = [&](double seconds) { window.frames(seconds); };

    arena.start();
    frames(0.1);
    ASSERT_TRUE(BattleGlob::get().is_active());
    std::vector<UnitRoot*> units = arena.heroes;
    units.insert(units.end(), arena.foes.begin(), arena.foes.end());

    auto* battle_layer = arena.world.main->create_child<eng::CanvasLayer>();
    battle_layer->set_layer(Main::BATTLE);
    auto* queue = battle_layer->create_child<InitiativeQueue>();
    queue->set_anchors_and_offsets_preset(eng::LayoutPreset::TOP_WIDE);
    queue->set_offset(eng::Side::TOP, 12);
    queue->setup(units);
    auto* plates = arena.world.zone->map_overlay_canvas->create_child<UnitPlateManager>();
    plates->setup(units);

    frames(3.0);
    UnitRoot* foe = arena.foes[1];
    foe->get_unit_info()->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::TOXIN, Effect::ENDLESS));
    foe->get_unit_info()->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::OPEN, 4.0));
    foe->get_unit_info()->add_effect(EffectGlob::get().create_buff_effect(nullptr, BuffType::QUICK, 6.5));

    auto request = std::make_shared<TargetRequest>();
    request->origin_node = eng::WeakRef<eng::Node2D>(arena.heroes[0]->get_unit_body());
    request->max_range = 900.0;
    auto pick = TargetingGlob::get().request_target(request);
    const eng::Vector2 aim = eng::Input::get().get_canvas_transform().xform(foe->get_global_position());
    eng::Input::get().parse_input_event(eng::InputEventMouseMotion(aim + eng::Vector2(30, 10)));
    frames(0.5);

    window.shot("quib_battle_widgets.png");
    ASSERT_TRUE(TargetingGlob::get().is_targeting());
    TargetingGlob::get().reticle()->cancelled.emit();
    arena.world.step(1.0 / 60.0);
    EXPECT_TRUE(pick.is_done());
}

}  // namespace
}  // namespace quib::test
