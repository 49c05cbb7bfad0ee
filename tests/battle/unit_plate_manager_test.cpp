/*
 * Runs a UnitPlateManager inside a small battle world and checks where it puts the units' plates,
 * in what order and at what scale. A test spawns units at chosen heights, hands them to the
 * manager and steps the tree a frame or two before it reads any placement. Expected positions are
 * worked out from the viewport size, the measured plate size and footprint_rise, so no plate
 * height is written into the checks.
 */
#include "main/battle/interface/unit_plate/unit_plate_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "main/battle/interface/unit_plate/unit_plate.h"
#include "main/unit/unit_body.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

constexpr eng::Vector2 View{1280, 720};

// The viewport size and an identity canvas transform are set before the manager exists. Under the
// identity, world and canvas heights agree, which lets a test compare a unit's y directly with its
// plate's.
class PlateManagerTest : public ::testing::Test {
protected:
    PlateManagerTest() {
        eng::Gui::of(world.tree).set_viewport_size(View);
        eng::Input::get().set_canvas_transform(eng::Transform2D());
        manager = world.main->create_child<UnitPlateManager>();
    }
    UnitRoot* spawn(const std::string& name, UnitTeam team, double y) {
        return world.spawn(name, team, {640, y});
    }
    static void move(UnitRoot* unit, double y) { unit->get_unit_body()->set_global_position({640, y}); }
    void step() { world.tree.step(1.0 / 60); }
    eng::Vector2 at(UnitRoot* unit) const { return manager->plate_of(unit)->get_position(); }
    std::vector<std::string> order(UnitTeam team) const {
        std::vector<std::string> names;
        for (UnitRoot* unit : manager->team_order(static_cast<int>(team))) {
            names.push_back(unit->get_unit_info()->display_name);
        }
        return names;
    }

    test::BattleWorld world;
    UnitPlateManager* manager = nullptr;
};

TEST_F(PlateManagerTest, EachTeamStacksCentredAtItsEdge) {
    const double rise = UnitPlateManager::footprint_rise();
    EXPECT_NEAR(rise, 69.6, 1e-9);
    EXPECT_NEAR(UnitPlateManager::footprint_band(), 64.96, 1e-9);
    for (bool party_on_right : {false, true}) {
        SCOPED_TRACE(party_on_right ? "party on the right" : "party on the left");
        test::BattleWorld fresh;
        eng::Gui::of(fresh.tree).set_viewport_size(View);
        auto* plates = fresh.main->create_child<UnitPlateManager>();
        plates->party_on_right = party_on_right;
        UnitRoot* hero = fresh.spawn("Hero", UnitTeam::PARTY, {100, 300});
        std::vector<UnitRoot*> foes{fresh.spawn("A", UnitTeam::FOE, {900, 100}),
                                    fresh.spawn("B", UnitTeam::FOE, {900, 200}),
                                    fresh.spawn("C", UnitTeam::FOE, {900, 300})};
        plates->setup({hero, foes[0], foes[1], foes[2]});
        fresh.tree.step(1.0 / 60);
        fresh.tree.step(1.0 / 60);
        const UnitPlate* hero_plate = plates->plate_of(hero);
        const double w = hero_plate->get_size().x;
        // Here h is the whole footprint: the plate body plus the rise kept free above it for the
        // icons. A plate's own y is therefore its footprint's top plus rise.
        const double h = hero_plate->get_size().y + rise;
        EXPECT_EQ(hero_plate->get_position().x, party_on_right ? View.x - w - 50 : 50.0);
        EXPECT_NEAR(hero_plate->get_position().y, View.y / 2 - h / 2 + rise, 1e-6);
        for (int k = 0; k < 3; ++k) {
            const UnitPlate* plate = plates->plate_of(foes[static_cast<size_t>(k)]);
            EXPECT_EQ(plate->get_position().x, party_on_right ? 50.0 : View.x - w - 50);
            // Three footprints and two gaps of 10 make 3h + 20. For k = 1 the top is 360 - (3h +
            // 20) / 2 + h + 10 = 360 - h / 2, the same height as the hero's lone plate.
            EXPECT_NEAR(plate->get_position().y - rise, View.y / 2 - (3 * h + 20) / 2 + k * (h + 10), 1e-6);
        }
    }
}

TEST_F(PlateManagerTest, PlatesSwapOnlyOnceAUnitRisesWellAboveTheOneBefore) {
    UnitRoot* upper = spawn("Upper", UnitTeam::FOE, 200);
    UnitRoot* lower = spawn("Lower", UnitTeam::FOE, 300);
    // Lower is handed over first, so the order checked below has to come from height and not from
    // arrival.
    manager->setup({lower, upper});
    step();
    ASSERT_EQ(order(UnitTeam::FOE), (std::vector<std::string>{"Upper", "Lower"}));
    move(lower, 150);  // 50 above: within the threshold
    step();
    EXPECT_EQ(order(UnitTeam::FOE), (std::vector<std::string>{"Upper", "Lower"}));
    move(lower, 130);  // 70 above
    step();
    EXPECT_EQ(order(UnitTeam::FOE), (std::vector<std::string>{"Lower", "Upper"}));
    EXPECT_LT(at(lower).y, at(upper).y);
}

TEST_F(PlateManagerTest, TheDeadSinkAndFollowTheirUnitWhileTheStackClosesUp) {
    UnitRoot* a = spawn("A", UnitTeam::FOE, 100);
    UnitRoot* b = spawn("B", UnitTeam::FOE, 200);
    UnitRoot* c = spawn("C", UnitTeam::FOE, 600);
    manager->setup({a, b, c});
    step();
    step();
    const double rise = UnitPlateManager::footprint_rise();
    // Unlike in the stacking test, this h is the plate body alone, without the rise.
    const double h = manager->plate_of(a)->get_size().y;
    test::BattleWorld::kill(b);
    step();
    EXPECT_EQ(manager->get_child(0), manager->plate_of(b)) << "drawn beneath the others";
    EXPECT_NEAR(at(b).y, 200 - h / 2, 1e-6) << "level with its unit";
    // Two footprints and one gap: 360 - (2(h + 69.6) + 10) / 2 is the stack's top, which puts the
    // body of A at y = 355 - h.
    EXPECT_NEAR(at(a).y - rise, View.y / 2 - (2 * (h + rise) + 10) / 2, 1e-6) << "two left, re-centred";
    EXPECT_EQ(order(UnitTeam::FOE), (std::vector<std::string>{"A", "C"}));
    move(b, 400);
    step();
    EXPECT_NEAR(at(b).y, 400 - h / 2, 1e-6);

    UnitInfo* info = b->get_unit_info();
    // The flag is cleared before the signal, so a handler that reads it finds a living unit. B now
    // stands at 400, between A at 100 and C at 600, and that decides its place.
    info->is_dead = false;
    info->revived.emit();
    step();
    EXPECT_EQ(manager->get_child(manager->get_child_count() - 1), manager->plate_of(b))
        << "drawn above the others";
    EXPECT_EQ(order(UnitTeam::FOE), (std::vector<std::string>{"A", "B", "C"})) << "back by its height";
}

TEST_F(PlateManagerTest, ATallStackShrinksToFitUnderTheTitlesWithoutOverlapping) {
    std::vector<UnitRoot*> foes;
    for (int i = 0; i < 8; ++i) foes.push_back(spawn("F" + std::to_string(i), UnitTeam::FOE, 50.0 * i));
    UnitRoot* hero = spawn("H", UnitTeam::PARTY, 300);
    std::vector<UnitRoot*> all = foes;
    all.push_back(hero);
    manager->setup(all);
    step();
    step();
    const double h = manager->plate_of(foes[0])->get_size().y;
    const double k = manager->plate_of(foes[0])->get_scale().x;
    EXPECT_LT(k, 1.0);
    EXPECT_DOUBLE_EQ(k, UnitPlateManager::stack_scale(8, h, View.y));
    EXPECT_DOUBLE_EQ(manager->plate_of(hero)->get_scale().x, 1.0) << "a side of one keeps its size";
    const double rise = UnitPlateManager::footprint_rise() * k;
    // The foes were spawned from the top down, at 0, 50 and so on to 350, so the loop follows the
    // stack. bottom carries the lower edge of the plate before; the first plate has to clear
    // TitleRoom instead. Both rise and h are multiplied by k because the plate is drawn at that
    // scale.
    double bottom = UnitPlateManager::TitleRoom;
    for (UnitRoot* foe : foes) {
        SCOPED_TRACE(foe->get_name());
        EXPECT_GE(at(foe).y - rise, bottom - 1e-9) << "its icons clear the plate above";
        bottom = at(foe).y + h * k;
        EXPECT_LE(bottom, View.y + 1e-9);
    }
}

TEST_F(PlateManagerTest, AddingTwiceOrRemovingAStrangerChangesNothing) {
    UnitRoot* a = spawn("A", UnitTeam::FOE, 100);
    UnitRoot* stranger = spawn("Stranger", UnitTeam::PARTY, 100);
    manager->add_unit(a);
    manager->add_unit(a);
    EXPECT_EQ(manager->plate_count(), 1u);
    manager->remove_unit(stranger);
    EXPECT_EQ(manager->plate_count(), 1u);
    step();
    // A weak reference does not keep the plate alive, so it turns false once the plate has been
    // freed.
    eng::WeakRef<UnitPlate> plate(manager->plate_of(a));
    manager->remove_unit(a);
    step();
    EXPECT_FALSE(plate);
    EXPECT_TRUE(order(UnitTeam::FOE).empty());
    test::BattleWorld::kill(a);  // no handler left to run
    step();
    EXPECT_EQ(manager->plate_count(), 0u);
}

}  // namespace
}  // namespace quib
