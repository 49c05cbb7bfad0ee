/*
 * Checks where units stand in a battle, from the pure arithmetic of spacing and layout up to the
 * slots of a running fight. fit_spacing turns the gap between the sides into lane spacing and
 * spread, layout_points turns those into local points, and the formation places its holders on
 * them through the position's turn and the camera's scale. The later tests use an arena with three
 * heroes and four foes, and most of them fight for 0.02 seconds, just enough for the battle to
 * start and the formations to exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_formation/battle_formation_unit_holder.h"
#include "main/battle/battle_system.h"
#include "main/battle/heat_tracker.h"
#include "tests/battle/battle_arena.h"

namespace quib::test {
namespace {

void expect_near(eng::Vector2 a, eng::Vector2 b, double tolerance = 1e-6) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST(FormationTest, TheSpacingFitsFortyPercentOfTheGapBetweenTheSides) {
    struct Case {
        double gap;
        double scale;
        double spacing;
        double spread;
    };
    // Spacing is 0.4 of the gap divided by the scale, held between 120 and 600. A gap of 200 gives
    // 80 and is raised to 120; a gap of 1000 at scale 0.5 gives 800 and is lowered to 600. A scale
    // of 0 cannot be divided by and gives the same result as 1. The spread grows with the spacing,
    // but by less: 200 goes with 280 and 400 with 455.
    const Case cases[] = {
        {1000.0, 1.0, 400.0, 455.0}, {500.0, 1.0, 200.0, 280.0}, {200.0, 1.0, 120.0, 210.0},
        {1500.0, 1.0, 600.0, 525.0}, {40.0, 1.0, 120.0, 210.0},  {1000.0, 0.5, 600.0, 525.0},
        {1000.0, 0.0, 400.0, 455.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " scale " << c.scale);
        const eng::Vector2 fit = BattleFormation::fit_spacing(c.gap, c.scale);
        EXPECT_NEAR(fit.x, c.spacing, 1e-9);
        EXPECT_NEAR(fit.y, c.spread, 1e-9);
    }
}

TEST(FormationTest, UnjitteredLayoutsPlaceOneToSevenUnitsInTheirPatterns) {
    // D is passed as the spacing between lanes, along x, and S as the spread within a lane, along
    // y.
    const double D = 400.0, S = 350.0;
    using P = std::vector<eng::Vector2>;
    // The index is the number of units. From four units on, point i goes to lane i mod 3, at x =
    // -D, 0 or D, and the lanes are shifted across by -25, 20 and -15. With five units, points 0
    // and 3 share the first lane, 1 and 4 the second, and 2 is alone in the third.
    const std::vector<P> expected = {
        {},
        {{0, 0}},
        {{-0.15 * D, -0.4 * S}, {0.15 * D, 0.4 * S}},
        {{0.5 * D, 0}, {-0.5 * D, -0.5 * S}, {-0.5 * D, 0.5 * S}},
        {{-D, -0.5 * S - 25}, {0, 20}, {D, -15}, {-D, 0.5 * S - 25}},
        {{-D, -0.5 * S - 25}, {0, -0.5 * S + 20}, {D, -15}, {-D, 0.5 * S - 25}, {0, 0.5 * S + 20}},
    };
    for (size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(testing::Message() << n << " units");
        const P points = BattleFormation::layout_points(static_cast<int>(n), D, S, false);
        ASSERT_EQ(points.size(), n);
        for (size_t i = 0; i < n; ++i) expect_near(points[i], expected[n][i]);
    }
    // Seven units: lanes of three, two and two, each centred across.
    const P seven = BattleFormation::layout_points(7, D, S, false);
    // Points 0, 3 and 6 fill the first lane at -S, 0 and S, shifted by -25, so seven[0] has y =
    // -350 - 25 = -375.
    expect_near(seven[0], {-D, -S - 25});
    expect_near(seven[3], {-D, -25});
    expect_near(seven[6], {-D, S - 25});
    expect_near(seven[1], {0, -0.5 * S + 20});
    // Jitter stays within its bound on each axis.
    for (int round = 0; round < 20; ++round) {
        // Jitter is drawn anew in each round, and the unjittered five-unit pattern is the centre
        // it is measured from.
        const P jittered = BattleFormation::layout_points(5, D, S, true);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_LE(std::abs(jittered[i].x - expected[5][i].x), BattleFormation::PositionJitter);
            EXPECT_LE(std::abs(jittered[i].y - expected[5][i].y), BattleFormation::PositionJitter);
        }
    }
}

class FormationBattleTest : public ::testing::Test {
protected:
    // Finds the running formation of one side, passing over references that have expired. Gives
    // null when the side has none, so callers check it before use.
    BattleFormation* formation_of(UnitTeam team) const {
        for (const auto& ref : arena.world.battle->formations) {
            if (ref && ref->team == team) return ref.get();
        }
        return nullptr;
    }
    eng::LogCapture log;
    BattleArena arena{3};
};

TEST_F(FormationBattleTest, PrecomputedFoePositionsAreTheSlotsTheFoesWillHold) {
    // A turned foe position and a zoomed camera: the slots go through both, at the zoom the battle
    // camera frames both sides with.
    arena.camera->set_zoom({2.0, 2.0});
    const std::vector<eng::Vector2> world = BattleGlob::get().precompute_foe_positions(0, 4);
    ASSERT_EQ(world.size(), 4u);
    // Read after the precomputation, which has by then framed the camera and lowered its natural
    // zoom from 2. A zoom below 2 makes this inverse larger than 0.5.
    const double scale = 1.0 / arena.camera->natural_zoom().x;
    EXPECT_GT(scale, 0.5) << "zoomed out from 2 to frame both sides";
    const BattlePosition* foe_pos = arena.encounter->get_foe_pos();
    // The last foe of the list takes layout point 0: the back lane, on the negative spread side,
    // which the turn of half a circle puts behind and below the position as the party sees it.
    const eng::Vector2 fit = BattleFormation::fit_spacing(1000.0, scale);
    const eng::Vector2 point0 = BattleFormation::layout_points(4, fit.x, fit.y, false)[0];
    // Half a turn negates both coordinates, and the scale then converts the point to world units.
    // Foes take the points from the end of the list, so of four foes the one at index 3 has point
    // 0.
    expect_near(world[3], foe_pos->get_global_position() + eng::Vector2(-point0.x, -point0.y) * scale);
    arena.fight(0.02);
    BattleFormation* foes = formation_of(UnitTeam::FOE);
    ASSERT_NE(foes, nullptr);
    for (size_t i = 0; i < arena.foes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "foe " << i);
        expect_near(foes->get_position_for(arena.foes[i]), world[i]);
    }
    EXPECT_TRUE(BattleGlob::get().cached_foe_positions().empty()) << "the cache serves one formation";
}

TEST_F(FormationBattleTest, ABigBattleClosesRanksRatherThanShrinkTheFiguresAndFramesAlikeTwice) {
    const BattlePosition* party = arena.encounter->get_party_pos();
    const BattlePosition* foes = arena.encounter->get_foe_pos();
    struct Case {
        int heroes;
        int foes;
        bool readable;
    };
    // Twelve foes stand as close as they may and only then does the camera zoom out further.
    for (const Case c : {Case{3, 4, true}, Case{4, 8, true}, Case{4, 12, false}}) {
        SCOPED_TRACE(testing::Message() << c.heroes << " v " << c.foes);
        // Each case starts from the same natural view at zoom 1, so the framing of the case before
        // cannot carry over.
        arena.camera->set_natural_view(arena.camera->natural_position(), {1.0, 1.0});
        const eng::Vector2 scale =
            BattleFormation::frame_camera(*arena.camera, party, foes, c.heroes, c.foes);
        const double zoom = arena.camera->natural_zoom().x;
        EXPECT_EQ(zoom >= BattleFormation::MinReadableZoom - 1e-6, c.readable) << zoom;
        // Scale times zoom is how wide the formation looks on screen, with 1 as the full spread.
        // Closing ranks lowers it; once it reaches MinFormationSpread, the only room left is to
        // zoom out below the readable limit.
        EXPECT_LE(scale.x * zoom, 1.0 + 1e-9) << "the slots never spread wider than the zoom asks";
        if (!c.readable) {
            EXPECT_NEAR(scale.x * zoom, BattleFormation::MinFormationSpread, 1e-9);
        }
        const eng::Vector2 centre = arena.camera->natural_position();
        // Framing must settle at once: if a second call started from its own result and moved on,
        // the camera would creep with each new framing.
        const eng::Vector2 again =
            BattleFormation::frame_camera(*arena.camera, party, foes, c.heroes, c.foes);
        EXPECT_NEAR(again.x, scale.x, 1e-4) << "framed again from its own view";
        EXPECT_NEAR(arena.camera->natural_zoom().x, zoom, 1e-4);
        EXPECT_NEAR((arena.camera->natural_position() - centre).length(), 0.0, 0.5);
    }
}

TEST_F(FormationBattleTest, SlotsFollowTheLoadoutAndLateFoesReLayTheFoeSide) {
    arena.fight(0.02);
    BattleFormation* party = formation_of(UnitTeam::PARTY);
    BattleFormation* foes = formation_of(UnitTeam::FOE);
    ASSERT_TRUE(party && foes);
    // Three heroes: the first in loadout order takes the triangle's last point, the last its apex.
    const eng::Vector2 apex = party->get_holder_for(arena.heroes[2])->get_position();
    // The apex lies half a lane spacing from the centre. The absolute value leaves open to which
    // side, and the jitter bound is the whole tolerance.
    EXPECT_NEAR(std::abs(apex.x), 0.5 * party->lane_spacing, BattleFormation::PositionJitter);
    EXPECT_NEAR(apex.y, 0.0, BattleFormation::PositionJitter);
    EXPECT_EQ(party->unit_position_dict.size(), 3u);

    UnitRoot* late = arena.foe({1200.0, 400.0}, 1);
    // Copied before the join, because the join lays the whole foe side out again for five units
    // instead of four.
    const eng::Vector2 before = foes->get_holder_for(arena.foes[0])->get_position();
    auto join = BattleGlob::get().encounter_request(1);
    ASSERT_TRUE(join.is_done());
    ASSERT_TRUE(foes->has_slot_for(late));
    EXPECT_EQ(foes->unit_position_dict.size(), 5u);
    EXPECT_NE(foes->get_holder_for(arena.foes[0])->get_position(), before) << "the earlier foes move up";
    EXPECT_DOUBLE_EQ(late->get_unit_info()->current_speed, 0.0);
    EXPECT_DOUBLE_EQ(BattleGlob::get().get_heat_tracker()->get_heat(late), 0.0);
}

TEST_F(FormationBattleTest, ACompanionStandsAcrossFromItsMasterAndSlotsDriftOnALeash) {
    arena.fight(0.02);
    BattleFormation* party = formation_of(UnitTeam::PARTY);
    // Any unit without a slot in the scratch formation will do as the companion, so a foe is
    // borrowed.
    UnitRoot* buddy = arena.world.battle->battle_foes.front().get();
    BattleFormation scratch;
    scratch.lane_spread = 300.0;
    auto* master_holder = scratch.create_child<BattleFormationUnitHolder>();
    master_holder->unit_root = eng::WeakRef<UnitRoot>(arena.heroes[0]);
    master_holder->set_position({10.0, 20.0});
    scratch.unit_position_dict.emplace_back(eng::WeakRef<UnitRoot>(arena.heroes[0]),
                                            eng::WeakRef<BattleFormationUnitHolder>(master_holder));
    scratch.add_companion_slot(buddy, arena.heroes[0]);
    // The companion keeps the master's x and stands 180 further across, which is 0.6 of the spread
    // of 300: 20 + 180 = 200.
    expect_near(scratch.get_holder_for(buddy)->get_position(), {10.0, 200.0});

    BattleFormationUnitHolder* holder = party->get_holder_for(arena.heroes[0]);
    for (int cast = 0; cast < 10; ++cast) {
        // The end of a cast makes the holder choose a new spot near its slot. The choice is
        // random, so ten casts are tried against the leash.
        arena.heroes[0]->get_unit_info()->casting_exited.emit();
        EXPECT_LE(holder->_target_local.length(), BattleFormationUnitHolder::LEASH_RADIUS + 1e-9);
    }
    EXPECT_GT(holder->_target_local.length(), 0.0);
    // The position handed out is the drifted target in global coordinates, not the centre of the
    // slot.
    expect_near(party->get_position_for(arena.heroes[0]), holder->to_global(holder->_target_local));
}

}  // namespace
}  // namespace quib::test
