/*
 * Runs battles in an arena and checks the state machine that steers each unit through ticking,
 * turn, casting, dead and finished. Tests prepare units before the battle starts, then step frames
 * or call into a unit and read the active state, since damage, healing and the battle's end change
 * it within the call. Two tests follow a unit's walk to its target through its
 * FollowNodeController. The last runs two behaviour tree checks on their own against exact
 * distances.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ai/tasks/a_battle/check_displaced_from_formation.h"
#include "ai/tasks/a_battle/in_range_of.h"
#include "engine/ai/behavior_tree.h"
#include "engine/ai/blackboard.h"
#include "engine/core/log.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/unit_behavior/battle_states/ticking/ticking_state.h"
#include "main/battle/unit_behavior/battle_states/turn/turn_state.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_data.h"
#include "tests/battle/battle_arena.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

// Counts one unit's turns, casts and cast lines.
struct TurnCounter {
    // The handlers keep a pointer to this counter, so it must stay at one address once built.
    // Tests that need several hold them through unique_ptr, which lets the vector grow without
    // moving them.
    explicit TurnCounter(UnitRoot* unit) : unit(unit) {
        UnitInfo* info = unit->get_unit_info();
        info->turn_entered.connect([this] { ++turns; });
        info->casting_entered.connect([this] { ++casts; });
    }
    // Counts the casts that reached the battle log with this unit as their source. casts counts
    // entries into the casting state instead, and the two differ for a unit that passes through
    // without casting.
    int cast_lines() const {
        int n = 0;
        for (const auto& entry : BattleGlob::get().battle_log()) {
            if (entry->category == BattleLogInfo::Category::SKILL_CAST && entry->source_unit.get() == unit)
                ++n;
        }
        return n;
    }
    UnitRoot* unit;
    int turns = 0;
    int casts = 0;
};

TEST(UnitBattleStateTest, FrozenFoesGoBackToTickingWithAnEmptyBarAndHandWhileTheHeroesPlayOn) {
    eng::LogCapture log;
    BattleArena arena(11);
    // A developer switch of the battle system, which goes with the arena's root scene.
    BattleGlob::get().set_debug_freeze_foes(true);
    std::vector<std::unique_ptr<TurnCounter>> foes, heroes;
    for (UnitRoot* foe : arena.foes) {
        foes.push_back(std::make_unique<TurnCounter>(foe));
        // A frozen turn goes straight back to ticking, its bar empty and nothing drawn.
        UnitInfo* info = foe->get_unit_info();
        // Checked on each turn's exit and not after the fight, because by then the bar has begun
        // to fill again.
        info->turn_exited.connect([foe, info] {
            EXPECT_DOUBLE_EQ(info->current_speed, 0.0);
            EXPECT_TRUE(foe->get_skill_deck()->hand.empty());
        });
    }
    for (UnitRoot* hero : arena.heroes) heroes.push_back(std::make_unique<TurnCounter>(hero));
    arena.fight(30.0);
    for (const auto& foe : foes) {
        // Without this the zero casts would also hold for foes that never got a turn.
        EXPECT_GT(foe->turns, 0);
        EXPECT_EQ(foe->casts, 0);
    }
    int hero_casts = 0;
    for (const auto& hero : heroes) hero_casts += hero->cast_lines();
    EXPECT_GT(hero_casts, 0) << "the heroes play on";
}

TEST(UnitBattleStateTest, AUnitDeadAtTheStartWaitsInDeadUntilHealedAndFinishesWithTheBattle) {
    eng::LogCapture log;
    BattleArena arena(12);
    UnitRoot* fallen = arena.heroes[1];
    // The unit is dead before the battle begins, so its machine has to start in dead instead of
    // getting there through a killing blow.
    fallen->get_unit_info()->set_dead_silently();
    // As a map does when it places a fallen unit.
    fallen->get_unit_arrow()->add_type(UnitArrow::Type::DEATH);
    // Just long enough for the battle to start and the machines to exist.
    arena.fight(0.02);
    ASSERT_TRUE(BattleGlob::get().is_active());
    UnitBattleStateHSM* machine = BattleArena::machine_of(fallen);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->get_active_state(), machine->dead_state);
    const double bar = fallen->get_unit_info()->current_speed;
    arena.world.step(Frame, 300);
    EXPECT_EQ(machine->get_active_state(), machine->dead_state);
    EXPECT_DOUBLE_EQ(fallen->get_unit_info()->current_speed, bar) << "the dead bar does not fill";

    // Healing brings the unit back by itself: the machine is ticking again before the next frame.
    fallen->get_unit_info()->heal_damage(10);
    EXPECT_EQ(machine->get_active_state(), static_cast<eng::State*>(machine->ticking_state));
    fallen->get_unit_info()->apply_damage_packet(
        DamagePacket(nullptr, 100000, DamagePacket::DamageType::DIRECT));
    ASSERT_EQ(machine->get_active_state(), machine->dead_state);
    // Taken before the battle ends, because the machine is freed soon after and the raw pointer
    // could not tell.
    eng::WeakRef<UnitBattleStateHSM> ref(machine);
    BattleGlob::get().end_battle(true);
    ASSERT_NE(ref.get(), nullptr) << "freed only at the end of the frame";
    EXPECT_EQ(machine->get_active_state(), machine->finished_state);
    arena.world.step(Frame);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(UnitBattleStateTest, ATargetDummysTurnPassesThroughCastingWithoutCasting) {
    eng::LogCapture log;
    BattleArena arena(13);
    UnitRoot* dummy = arena.foes[0];
    // Set before the fight begins, so the dummy has no AI from its first turn on.
    dummy->unit_data->no_ai = true;
    TurnCounter counter(dummy);
    int back_to_ticking = 0;
    // Counts exits from casting. Equal counts of entries and exits show that no cast was left
    // hanging when the fight stopped.
    dummy->get_unit_info()->casting_exited.connect([&] { ++back_to_ticking; });
    arena.fight(20.0);
    EXPECT_GT(counter.casts, 0);
    EXPECT_EQ(back_to_ticking, counter.casts) << "every dummy cast ends at once";
    EXPECT_EQ(counter.cast_lines(), 0);
}

// Starts the battle with the foes standing far off, so every unit has a walk to make, and steps
// until one of `units` walks towards its target in its turn; none when no one does in time.
UnitRoot* step_until_approaching(BattleArena& arena, const std::vector<UnitRoot*>& units) {
    // Must come before start(), so that the foes take their places at the far position.
    arena.encounter->get_foe_pos()->set_position({2500.0, 0.0});
    arena.start();
    // The limit of 3600 frames keeps a battle in which nobody walks from hanging the test.
    for (int frame = 0; frame < 60 * 60 && BattleGlob::get().is_active(); ++frame) {
        arena.world.step(Frame);
        for (UnitRoot* unit : units) {
            UnitBattleStateHSM* machine = BattleArena::machine_of(unit);
            FollowNodeController* controller = unit->follow_node_controller.get();
            // Being in the turn state is not enough, since a turn need not include a walk. A
            // controller waiting to be freed belongs to a walk that is already over.
            if (machine && machine->get_active_state() == machine->turn_state && controller &&
                !controller->is_queued_for_deletion())
                return unit;
        }
    }
    return nullptr;
}

TEST(UnitBattleStateTest, AnApproachHoldsStillWhilePausedAndEndsWhenTheWalkerDies) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed on the way" : "paused on the way");
        eng::LogCapture log;
        BattleArena arena(14);
        UnitRoot* walker = step_until_approaching(arena, arena.heroes);
        ASSERT_NE(walker, nullptr);
        UnitBattleStateHSM* machine = BattleArena::machine_of(walker);
        if (killed) {
            // The damage is far above any need and has no source unit, so one packet kills the
            // walker in the middle of its turn.
            walker->get_unit_info()->apply_damage_packet(
                DamagePacket(nullptr, 100000, DamagePacket::DamageType::DIRECT));
            EXPECT_EQ(machine->get_active_state(), machine->dead_state);
            FollowNodeController* controller = walker->follow_node_controller.get();
            EXPECT_TRUE(!controller || controller->is_queued_for_deletion())
                << "the approach lets go of its controller";
            const eng::Vector2 at = walker->get_global_position();
            // Sixty frames show that nothing left over from the approach still moves the body.
            arena.world.step(Frame, 60);
            EXPECT_EQ(walker->get_global_position(), at);
            continue;
        }
        BattleGlob::get().pause_battle();
        // Two frames pass before the position is taken, so the comparison covers the standstill
        // and not the moment the pause takes hold.
        arena.world.step(Frame, 2);
        const eng::Vector2 at = walker->get_global_position();
        arena.world.step(Frame, 120);
        EXPECT_EQ(walker->get_global_position(), at) << "a paused approach stands still";
        // The pause suspends the turn and does not end it, so the resume can carry on with the
        // same walk.
        EXPECT_EQ(machine->get_active_state(), machine->turn_state);
        BattleGlob::get().resume_battle();
        arena.world.step(Frame, 10);
        EXPECT_NE(walker->get_global_position(), at) << "and goes on after the resume";
    }
}

TEST(UnitBattleStateTest, AFoeWhoseTargetDiesOnTheWayTurnsToAnotherHero) {
    eng::LogCapture log;
    BattleArena arena(16);
    UnitRoot* walker = step_until_approaching(arena, arena.foes);
    ASSERT_NE(walker, nullptr);
    FollowNodeController* controller = walker->follow_node_controller.get();
    // The controller follows a general node. The cast gives null if that is no unit, and the check
    // below then stops the test.
    auto* target = dynamic_cast<UnitRoot*>(controller->move_to_node.get());
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->get_unit_info()->team, UnitTeam::PARTY);
    target->get_unit_info()->apply_damage_packet(
        DamagePacket(nullptr, 100000, DamagePacket::DamageType::DIRECT));
    // One frame is all the approach gets to notice the death and pick a new target.
    arena.world.step(Frame);
    UnitBattleStateHSM* machine = BattleArena::machine_of(walker);
    EXPECT_EQ(machine->get_active_state(), machine->turn_state) << "the approach goes on";
    // Read from the same controller as before: the walk is redirected by a new move_to_node, not
    // begun again with another controller.
    auto* next = dynamic_cast<UnitRoot*>(controller->move_to_node.get());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, target);
    EXPECT_FALSE(next->get_unit_info()->is_dead);
}

// Runs a one-task tree once with the given agent and variables.
eng::BtStatus run_once(std::unique_ptr<eng::BtTask> task, eng::Node* agent,
                       const std::function<void(eng::Blackboard&)>& seed) {
    // The tree takes over the task. Agent and variables are set before the single tick, because
    // the task reads them during it.
    eng::BehaviorTree tree(std::move(task));
    tree.set_agent(agent);
    seed(tree.blackboard());
    return tree.tick(Frame);
}

TEST(UnitBattleStateTest, RangeAndFormationChecksMeetTheirThresholdsExactly) {
    eng::LogCapture log;
    BattleArena arena(15);
    // The battle has to be running before the hero has a machine and a formation to ask for its
    // slot.
    arena.fight(0.02);
    UnitRoot* hero = arena.heroes[0];
    UnitBattleStateHSM* machine = BattleArena::machine_of(hero);
    ASSERT_NE(machine, nullptr);
    BattleFormation* formation = machine->get_formation();
    const eng::Vector2 slot = formation->get_position_for(hero);
    struct Case {
        double offset;
        eng::BtStatus in_range;   // within 100 of the point
        eng::BtStatus displaced;  // more than 30 from the slot
    };
    // Both limits are tested on the edge and half a unit beyond. At 30.0 the hero still counts as
    // in place, at 30.5 as displaced; at 100.0 the point is still in range, at 100.5 no longer.
    const Case cases[] = {
        {30.0, eng::BtStatus::SUCCESS, eng::BtStatus::FAILURE},
        {30.5, eng::BtStatus::SUCCESS, eng::BtStatus::SUCCESS},
        {100.0, eng::BtStatus::SUCCESS, eng::BtStatus::SUCCESS},
        {100.5, eng::BtStatus::FAILURE, eng::BtStatus::SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Moved along x alone, so the offset is also the distance. The slot serves both checks, as
        // the target point of one and the place to keep in the other.
        hero->get_unit_body()->set_global_position(slot + eng::Vector2(c.offset, 0.0));
        auto in_range = std::make_unique<InRangeOf>();
        in_range->distance = 100.0;
        EXPECT_EQ(
            run_once(std::move(in_range), hero, [&](eng::Blackboard& vars) { vars.set("target", slot); }),
            c.in_range);
        EXPECT_EQ(run_once(std::make_unique<CheckDisplacedFromFormation>(), hero,
                           [&](eng::Blackboard& vars) {
                               vars.set_object("unit_root", hero);
                               vars.set_object("battle_formation", formation);
                           }),
                  c.displaced);
    }
    EXPECT_EQ(run_once(std::make_unique<InRangeOf>(), hero, [](eng::Blackboard&) {}), eng::BtStatus::FAILURE)
        << "no point stored";
    // The hero still stands 100.5 from its slot, where the last row reported it displaced while
    // alive, so the failure below comes from its death and not from its position.
    hero->get_unit_info()->set_dead_silently();
    EXPECT_EQ(run_once(std::make_unique<CheckDisplacedFromFormation>(), hero,
                       [&](eng::Blackboard& vars) {
                           vars.set_object("unit_root", hero);
                           vars.set_object("battle_formation", formation);
                       }),
              eng::BtStatus::FAILURE)
        << "the dead keep no slot";
}

}  // namespace
}  // namespace quib::test
