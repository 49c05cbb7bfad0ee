#include "main/battle/interface/battle_screens.h"

#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/main.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

TEST(BattleScreens, TheInspectPopupSitsOnThePopupLayerAndClosesOnceWhenItsUnitDies) {
    test::BattleWorld world;
    auto* popups = world.main->create_child<eng::CanvasLayer>();
    popups->set_layer(Main::POPUP);
    UnitRoot* foe = world.spawn("Foe", UnitTeam::FOE);
    eng::LogCapture log;
    auto* popup = world.battle->create_child<UnitInspectPopup>();
    world.tree.step(0.016);
    EXPECT_EQ(popup->get_parent(), popups);
    int closed = 0;
    popup->closed.connect([&] { ++closed; });
    popup->open(foe);
    eng::WeakRef<UnitInspectPopup> ref(popup);
    test::BattleWorld::kill(foe);
    popup->on_backdrop_clicked();
    world.tree.step(0.016);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace quib
