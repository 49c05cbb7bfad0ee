// Each hero's field state machine: led, following, in battle or dormant, with its job's personality.
#include <gtest/gtest.h>

#include "engine/ai/behavior_tree_state.h"
#include "main/battle/battle_glob.h"
#include "main/party/party_system.h"
#include "tests/party/field_party.h"

namespace quib::test {
namespace {

using Job = JobGlob::Job;

// Both helpers dereference whatever FieldParty::machine returns, so they suit only units that
// already have a machine. A test that first has to prove the machine exists fetches the pointer
// and asserts on it instead.
eng::Blackboard& vars(UnitRoot* unit) { return *FieldParty::machine(unit)->get_shared_blackboard(); }
eng::State* state(UnitRoot* unit) { return FieldParty::machine(unit)->get_active_state(); }

// The order of the jobs given to FieldParty is the order of units(), so index 0 is the monk and
// index 1 the brute.
TEST(HeroMapHSM, EachFollowerTakesItsJobsPersonalityForTheMap) {
    FieldParty party({Job::MONK, Job::BRUTE});
    std::vector<UnitRoot*> units = party.units();
    eng::Blackboard& monk = vars(units[0]);
    eng::Blackboard& brute = vars(units[1]);
    EXPECT_DOUBLE_EQ(monk.get("settle_radius").as_float(), 12.0);
    EXPECT_DOUBLE_EQ(monk.get("drift_radius").as_float(), 30.0);
    // The reaction delay is checked against a range, not a fixed number, so the value found here
    // is kept and compared again after the steps.
    const double delay = brute.get("follow_react_delay").as_float();
    EXPECT_GE(delay, 0.35);
    EXPECT_LE(delay, 0.7);
    EXPECT_DOUBLE_EQ(brute.get("idle_step_min").as_float(), 2.5);
    EXPECT_DOUBLE_EQ(brute.get("idle_step_max").as_float(), 5.0);
    // These steps let the machines run for a while; a delay chosen anew during an update would
    // then differ from the stored one.
    party.step(120);
    EXPECT_DOUBLE_EQ(brute.get("follow_react_delay").as_float(), delay) << "fixed until the next map";
    EXPECT_EQ(&HeroMapHSM::personality_for(nullptr), &HeroMapHSM::DefaultPersonality);
}

// The first hero of the list is the led one. The follower's blackboard must hold the very node,
// hero and driver objects the party uses, which is why pointers are compared and not positions.
TEST(HeroMapHSM, TheLedHeroIsActiveAndTheOthersFollowTheirSlots) {
    FieldParty party({Job::BANDIT, Job::JESTER});
    std::vector<UnitRoot*> units = party.units();
    HeroMapHSM* led = FieldParty::machine(units[0]);
    HeroMapHSM* follower = FieldParty::machine(units[1]);
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->get_name(), "HeroMapHsm");
    EXPECT_EQ(led->get_active_state(), led->active_hero_state);
    EXPECT_EQ(follower->get_active_state(), follower->inactive_hero_state);
    EXPECT_EQ(vars(units[1]).get_object("formation_node"), party.driver()->get_formation_node(units[1]));
    EXPECT_EQ(vars(units[1]).get_object("active_hero"), units[0]);
    EXPECT_EQ(vars(units[1]).get_object("active_hero_driver"), party.driver());
    ASSERT_NE(follower->inactive_hero_state->get_behavior_tree(), nullptr) << "the follower tree loads";

    // The leader walks off; the follower catches up with its slot.
    party.add_ground({{0, 0}, {1200, 0}, {1200, 600}, {0, 600}});
    // The leader is moved straight to a point inside the 1200 by 600 ground, so the follower has a
    // long way to go and walkable space to cover it.
    units[0]->get_unit_body()->set_global_position({900, 250});
    party.step(360);
    // The slot's position is read after the steps, since it belongs to the formation around the
    // moved leader. The follower only has to come within 70 units of it, not stand on it exactly.
    EXPECT_LT(units[1]->get_global_position().distance_to(party.driver()->get_formation_position(units[1])),
              70.0);
}

// The body's signals are emitted by hand and no step runs between emit and check, so the
// follower's flag has to change inside the signal call itself. Before any signal the leader counts
// as stopped.
TEST(HeroMapHSM, FollowersHearWhenTheLeaderStartsAndStops) {
    FieldParty party({Job::BANDIT, Job::RANGER});
    UnitRoot* follower = party.units()[1];
    UnitBody* leader = party.led()->get_unit_body();
    EXPECT_TRUE(vars(follower).get("is_active_hero_stopped").as_bool());
    leader->started_moving.emit();
    EXPECT_FALSE(vars(follower).get("is_active_hero_stopped").as_bool());
    leader->stopped_moving.emit();
    EXPECT_TRUE(vars(follower).get("is_active_hero_stopped").as_bool());
}

TEST(HeroMapHSM, ABattleTakesEveryMachineInAndSendsEachBackToItsPlace) {
    FieldParty party({Job::BANDIT, Job::MONK});
    // A third hero waits, dormant, to join.
    auto data = UnitDataFactory::hero(static_cast<int>(Job::REAPER), 0, 3, UnitStatArchetype::HARBINGER);
    // The record needs its id before it is saved, and pending_hero_id must name that same id
    // before the spawn call, which takes only a position and so relies on the party to know which
    // hero is meant.
    data->id = party.world.party->allocate_unit_id();
    HeroGlob::get().save_new_data(data);
    party.world.party->pending_hero_id = data->id;
    UnitRoot* pending = party.world.party->spawn_pending_hero_to_map({200, 200});
    ASSERT_NE(pending, nullptr);
    party.map->add_unit_to_map(pending);
    party.step();
    std::vector<UnitRoot*> units = party.units();
    HeroMapHSM* waiting = FieldParty::machine(pending);
    EXPECT_EQ(waiting->get_active_state(), waiting->dormant_state);
    EXPECT_EQ(vars(pending).get_object("formation_node"), nullptr);
    // This baseline is taken once all three machines are on the map and before the battle. If
    // leaving the battle connected a follower again without dropping its old connection, the later
    // count would be higher.
    const size_t leader_listeners = units[0]->get_unit_body()->started_moving.get_connection_count();

    // The battle signal reaches every machine, whatever state it was in, so the led, following and
    // dormant heroes all end up in the battle state. The end signal must then tell the three cases
    // apart again.
    BattleGlob::get().battle_started.emit();
    for (UnitRoot* unit : {units[0], units[1], pending})
        EXPECT_EQ(state(unit), FieldParty::machine(unit)->in_battle_state) << unit->get_name();
    BattleGlob::get().battle_ended.emit();
    EXPECT_EQ(state(units[0]), FieldParty::machine(units[0])->active_hero_state);
    EXPECT_EQ(state(units[1]), FieldParty::machine(units[1])->inactive_hero_state);
    EXPECT_EQ(state(pending), waiting->dormant_state);
    EXPECT_EQ(vars(units[1]).get_object("formation_node"), party.driver()->get_formation_node(units[1]))
        << "the new driver's slot";
    EXPECT_EQ(vars(pending).get_object("formation_node"), nullptr) << "no slot while dormant";
    EXPECT_EQ(units[0]->get_unit_body()->started_moving.get_connection_count(), leader_listeners)
        << "each machine listens to the leader once";

    // It joins: the formation makes room and the wake gives it the new slot.
    const int id = party.world.party->unlock_pending_hero();
    // Order matters from here on: the hero has to be in the loadout before the formation is
    // rebuilt, and the slot has to exist before wake() looks for it. Waking first would leave the
    // hero without a node.
    party.world.party->promote_pending_unit_to_loadout(pending, id);
    party.driver()->rebuild_formation();
    waiting->wake();
    EXPECT_EQ(waiting->get_active_state(), waiting->inactive_hero_state);
    EXPECT_EQ(vars(pending).get_object("formation_node"), party.driver()->get_formation_node(pending));
    // The equality above would also hold if both sides were null, so this check proves that a slot
    // was really handed out.
    EXPECT_NE(vars(pending).get_object("formation_node"), nullptr);
}

TEST(HeroMapHSM, ANewLedHeroGivesTheFollowersItsDriversSlots) {
    FieldParty party({Job::BANDIT, Job::MONK, Job::JESTER});
    std::vector<UnitRoot*> units = party.units();
    // The lead passes from the first hero to the third, so one follower was the leader until now
    // and the other followed a different hero. Both have to switch over.
    party.world.party->make_hero_active(units[2], false);
    ASSERT_EQ(party.led(), units[2]);
    // party.driver() is asked again after the change and so gives the new leader's driver. A
    // follower that kept a node from the former driver would fail here.
    for (UnitRoot* follower : {units[0], units[1]}) {
        EXPECT_EQ(vars(follower).get_object("active_hero"), units[2]);
        EXPECT_EQ(vars(follower).get_object("formation_node"), party.driver()->get_formation_node(follower));
    }
}

}  // namespace
}  // namespace quib::test
