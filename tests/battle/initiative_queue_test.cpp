/*
 * Checks how the turn-order queue arranges its slots as speed bars, deaths and staggers change. A
 * test changes a unit through its UnitInfo or emits one of its signals, and the queue re-sorts
 * within that call. The slides, brightening and shrinking that follow need frames, so tests step
 * the world before reading them. Sorts have a cooldown, so a test that needs a second sort steps
 * past it first.
 */
#include "main/battle/interface/inititative_queue/initiative_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

// Three units with equal speed ratios, so their times to turn follow their bars alone.
class InitiativeQueueTest : public ::testing::Test {
protected:
    InitiativeQueueTest() {
        for (const char* name : {"Ranger", "Beaker", "Ripper"}) {
            UnitRoot* unit =
                world.spawn(name, std::string(name) == "Ranger" ? UnitTeam::PARTY : UnitTeam::FOE);
            unit->get_unit_info()->max_speed = 100.0;
            units.push_back(unit);
        }
        queue = world.main->create_child<InitiativeQueue>();
        queue->setup(units);
    }
    static std::string name(const InitiativeQueueSlot* slot) {
        return slot->unit()->get_unit_info()->display_name;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const InitiativeQueueSlot* slot : queue->slots()) names.push_back(name(slot));
        return names;
    }
    void speed(int unit, double value) {
        units[static_cast<size_t>(unit)]->get_unit_info()->set_current_speed(value);
    }
    // Runs whole frames of 1/60 s. The small margin absorbs rounding in the sum, so 0.05 gives
    // three frames and not a fourth.
    void step(double seconds = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world.tree.step(1.0 / 60);
    }

    test::BattleWorld world;
    std::vector<UnitRoot*> units;
    InitiativeQueue* queue = nullptr;
};

TEST_F(InitiativeQueueTest, SlotsFollowTheSpeedBarsAndSlideToTheirPlaces) {
    // A slot is 96 wide with a gap of 8, hence a pitch of 104 and no gap after the last: 3 * 104 -
    // 8 = 304, of which half, 152, lies left of the centre.
    EXPECT_EQ(queue->slots_holder()->get_offset(eng::Side::LEFT), -(3 * 104 - 8) / 2.0);
    EXPECT_EQ(queue->slots()[0]->speed_bar()->tint_progress, InitiativeQueueSlot::PartyColor);
    EXPECT_EQ(queue->slots()[1]->speed_bar()->tint_progress, InitiativeQueueSlot::FoeColor);
    speed(2, 80.0);
    // Ranger and Beaker tie at 0 and keep their earlier order.
    EXPECT_EQ(order(), (std::vector<std::string>{"Ripper", "Ranger", "Beaker"}));
    EXPECT_EQ(queue->slots()[0]->get_z_index(), 3) << "the first slot lies above the others";
    step(InitiativeQueue::SlideDuration + 0.1);
    EXPECT_NEAR(queue->slots()[0]->get_position().x, 0.0, 0.01);
    EXPECT_NEAR(queue->slots()[1]->get_position().x, 104.0, 0.01);
    EXPECT_NEAR(queue->slots()[2]->get_position().x, 208.0, 0.01);
    // Beaker is last with an empty bar, so its time to turn times its speed ratio gives back the
    // full 100.
    EXPECT_NEAR(queue->slots()[2]->get_ticks_until_turn() * units[1]->get_unit_info()->get_speed_ratio(),
                100.0, 1e-9);
}

TEST_F(InitiativeQueueTest, ASortWithinTheCooldownIsDroppedAndTheNextChangeCatchesUp) {
    speed(1, 50.0);
    ASSERT_EQ(order(), (std::vector<std::string>{"Beaker", "Ranger", "Ripper"}));
    step(0.05);
    speed(2, 90.0);
    EXPECT_EQ(order(), (std::vector<std::string>{"Beaker", "Ranger", "Ripper"})) << "dropped, not postponed";
    step(0.1);
    EXPECT_EQ(order(), (std::vector<std::string>{"Beaker", "Ranger", "Ripper"}));
    // The cooldown is over 0.15 s after the first sort. Ranger's change sorts by the current
    // values of all three bars, so Ripper's 90 counts now: 90, 50, 10.
    speed(0, 10.0);
    EXPECT_EQ(order(), (std::vector<std::string>{"Ripper", "Beaker", "Ranger"}));
}

TEST_F(InitiativeQueueTest, TheDeadWaitAtTheEndUntilRevived) {
    speed(0, 90.0);
    // Lets the cooldown run out, or the sort on Ranger's death would be dropped.
    step(0.2);
    ASSERT_EQ(order().front(), "Ranger");
    UnitInfo* ranger = units[0]->get_unit_info();
    test::BattleWorld::kill(units[0]);
    EXPECT_EQ(order().back(), "Ranger");
    step(0.2);
    // The flag is cleared first, so that a sort set off by the signal finds Ranger among the
    // living.
    ranger->is_dead = false;
    ranger->revived.emit();
    EXPECT_EQ(order().front(), "Ranger") << "back among the living by its time to turn";
}

TEST_F(InitiativeQueueTest, SlotsThatStayPutNeitherSlideNorJiggle) {
    speed(1, 50.0);  // Beaker and Ranger swap; Ripper keeps the last place
    InitiativeQueueSlot* ripper = queue->slots()[2];
    step(0.05);
    EXPECT_EQ(ripper->get_position(), eng::Vector2(208, 0));
    EXPECT_EQ(ripper->get_modulate(), eng::Color(1, 1, 1, 1));
    EXPECT_NE(queue->slots()[0]->get_modulate(), eng::Color(1, 1, 1, 1)) << "a moving slot brightens";
}

TEST_F(InitiativeQueueTest, AStaggeredSlotStaysShrunkUntilTheStaggerEnds) {
    InitiativeQueueSlot* slot = queue->slots()[1];
    units[1]->get_unit_info()->staggered.emit();
    step(1.0);
    EXPECT_NEAR(slot->get_scale().x, 0.65, 1e-6);
    units[1]->get_unit_info()->unstaggered.emit();
    step(0.6);
    EXPECT_NEAR(slot->get_scale().x, 1.0, 1e-6);
}

TEST(InitiativeQueueSingle, OneUnitIsOneCentredSlot) {
    test::BattleWorld world;
    UnitRoot* unit = world.spawn("Alone", UnitTeam::PARTY);
    auto* queue = world.main->create_child<InitiativeQueue>();
    queue->setup({unit});
    ASSERT_EQ(queue->slots().size(), 1u);
    // One slot has no gap to count: 104 - 8 = 96, half to each side.
    EXPECT_EQ(queue->slots_holder()->get_offset(eng::Side::LEFT), -48.0);
    EXPECT_EQ(queue->slots_holder()->get_offset(eng::Side::RIGHT), 48.0);
    EXPECT_EQ(queue->slots()[0]->get_size().x, 96.0);
}

}  // namespace
}  // namespace quib
