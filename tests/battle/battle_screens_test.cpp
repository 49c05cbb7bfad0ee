/*
 * Checks that UnitPlateManager keeps one plate per unit: adding one unit twice and another once
 * gives two plates, and a single removal drops the first unit's plate.
 */
#include "main/battle/interface/battle_screens.h"

#include <gtest/gtest.h>

#include "tests/battle/battle_world.h"

namespace quib {
namespace {

TEST(BattleScreens, EachUnitGetsOnePlate) {
    test::BattleWorld world;
    UnitRoot* a = world.spawn("A", UnitTeam::FOE);
    UnitRoot* b = world.spawn("B", UnitTeam::PARTY);
    UnitPlateManager plates;
    plates.add_unit(a);
    plates.add_unit(a);
    plates.add_unit(b);
    EXPECT_EQ(plates.plate_count(), 2u);
    plates.remove_unit(a);
    EXPECT_FALSE(plates.has_plate(a));
    EXPECT_TRUE(plates.has_plate(b));
}

}  // namespace
}  // namespace quib
