/*
 * Drives state machines with events and compares what happened, in order, with an expected
 * journal. The states' entered and exited signals write to it, and so do the scripted tasks of the
 * casting state's tree, so state changes and task steps can be checked as one sequence. A machine
 * is initialised first and then switched on, which enters its initial state. After that the tests
 * dispatch events, call update directly or step the scene tree that holds the machine. The last
 * test nests one machine in another and follows an event through both.
 */
#include "engine/ai/state_machine.h"

#include <gtest/gtest.h>

#include "engine/ai/behavior_tree_state.h"
#include "engine/ai/bt_composites.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "tests/ai/ai_test_tasks.h"

namespace ai_test {
namespace {

using eng::State;
using eng::StateMachine;

// Journals its entries and exits as listeners see them.
void watch(State* state, Journal* j) {
    // The listeners keep the bare pointers, so the journal has to outlive the state's signals.
    state->entered.connect([state, j] { j->push_back("enter " + state->get_name()); });
    state->exited.connect([state, j] { j->push_back("exit " + state->get_name()); });
}

// A unit's battle life: ticking, turn, casting (a tree), dead, finished.
struct BattleMachine {
    // Declared before the tree and therefore destroyed after it: listeners and tasks below the
    // tree hold pointers to this journal.
    Journal j;
    eng::SceneTree tree;
    // The pointers from here on own nothing. They serve as shortcuts for the tests and go stale
    // once the node or task behind them is freed.
    eng::Node* unit = nullptr;
    StateMachine* machine = nullptr;
    State* ticking = nullptr;
    State* turn = nullptr;
    eng::BehaviorTreeState* casting = nullptr;
    State* dead = nullptr;
    State* finished = nullptr;
    ScriptedTask* cast = nullptr;
    ScriptedTask* hits = nullptr;

    // The script gives the answers of the waiting task, one per tick. With the default the task is
    // still running after two updates, so casting lasts until some event ends it.
    explicit BattleMachine(std::vector<BtStatus> hit_script = {R}) {
        unit = tree.get_root()->create_child<eng::Node>("Unit");
        machine = unit->create_child<StateMachine>("UnitBattleStateHsm");
        // Created first, which makes it the state the machine starts in unless a test picks
        // another.
        ticking = machine->create_child<State>("TickingState");
        turn = machine->create_child<State>("TurnState");
        casting = machine->create_child<eng::BehaviorTreeState>("CastingState");
        dead = machine->create_child<State>("DeadState");
        finished = machine->create_child<State>("FinishedState");
        // Connected before a test can add listeners of its own, so "enter" and "exit" lines come
        // ahead of whatever those write. The cast is needed because a braced list in a loop takes
        // elements of one type only.
        for (State* s : {ticking, turn, static_cast<State*>(casting), dead, finished}) watch(s, &j);

        auto root = std::make_unique<eng::BtSequence>();
        // add_child returns the task under its base type; the cast back is valid because the
        // object was made as a ScriptedTask in this same statement.
        cast = static_cast<ScriptedTask*>(
            root->add_child(std::make_unique<ScriptedTask>("cast_skill", std::vector<BtStatus>{S}, &j)));
        hits = static_cast<ScriptedTask*>(
            root->add_child(std::make_unique<ScriptedTask>("wait_for_skill_events", hit_script, &j)));
        // Moving the root hands over ownership without moving the tasks themselves, so cast and
        // hits stay valid.
        casting->set_behavior_tree(std::make_unique<eng::BehaviorTree>(std::move(root)));
        // The state dispatches one of these when its tree finishes. They have to match the event
        // names of the transitions from casting below, or a finished cast would leave the unit in
        // casting.
        casting->success_event = "cast_complete";
        casting->failure_event = "cast_failure";

        machine->add_transition(ticking, turn, "speedbar_completed");
        machine->add_transition(turn, casting, "target_reached");
        machine->add_transition(casting, ticking, "cast_complete");
        machine->add_transition(casting, ticking, "cast_failure");
        machine->add_transition(turn, ticking, "debug_skip_turn");
        // Applies whichever state is active, except that a unit already in the target state does
        // not enter it again.
        machine->add_any_transition(dead, "unit_died");
        machine->add_transition(dead, ticking, "unit_revived");
        machine->add_any_transition(finished, "battle_ended");
    }

    // Kept apart from the constructor so that a test can first add transitions, listeners or
    // another initial state. The order matters: a machine that is not initialised refuses to be
    // switched on.
    void start() {
        machine->initialize(unit);
        machine->set_active(true);
    }
};

TEST(StateMachineTransitions, EventsMoveAUnitThroughItsTurn) {
    BattleMachine m;
    m.start();
    EXPECT_EQ(m.j, (Journal{"enter TickingState"})) << "the first state is entered at once";
    EXPECT_EQ(m.machine->get_active_state(), m.ticking);

    // Drops the entries of the start, so the next comparison sees only what the events cause.
    m.j.clear();
    m.machine->dispatch("target_reached");
    m.machine->dispatch("debug_skip_turn");
    m.machine->dispatch("no_such_event");
    EXPECT_TRUE(m.j.empty()) << "events without a transition from ticking are ignored";

    // Each dispatch from outside a transition is carried out before it returns, so the second
    // event already finds the unit in its turn.
    m.machine->dispatch("speedbar_completed");
    m.machine->dispatch("target_reached");
    EXPECT_EQ(m.j, (Journal{"exit TickingState", "enter TurnState", "exit TurnState", "enter CastingState"}));
    EXPECT_TRUE(m.casting->is_active());
    EXPECT_FALSE(m.turn->is_active());
}

TEST(StateMachineTransitions, AnyStateTransitionsReachTheirTargetFromEveryState) {
    BattleMachine m;
    m.start();
    m.machine->dispatch("speedbar_completed");
    m.j.clear();
    m.machine->dispatch("unit_died");
    EXPECT_EQ(m.j, (Journal{"exit TurnState", "enter DeadState"}));

    m.j.clear();
    m.machine->dispatch("unit_died");
    m.machine->dispatch("speedbar_completed");
    EXPECT_TRUE(m.j.empty()) << "a dead unit is not killed again and takes no turn";

    // Being dead does not block this one: it is an any-state transition with a target other than
    // the active state.
    m.machine->dispatch("battle_ended");
    EXPECT_EQ(m.j, (Journal{"exit DeadState", "enter FinishedState"}));
}

TEST(StateMachineTransitions, TheInitialStateCanBeNamedOrSet) {
    BattleMachine named;
    // Has to be set before start, where the first state is entered. The name is that of the
    // state's node.
    named.machine->initial_state = "DeadState";
    named.start();
    EXPECT_EQ(named.machine->get_active_state(), named.dead);

    BattleMachine set;
    set.machine->set_initial_state(set.turn);
    set.start();
    EXPECT_EQ(set.machine->get_active_state(), set.turn);
}

TEST(StateMachineTransitions, ASelfTransitionLeavesAndEntersAgain) {
    BattleMachine m;
    // A transition that names the same state as source and target does leave and enter it. An
    // any-state transition to the active state, or change_active_state with it, does nothing.
    m.machine->add_transition(m.ticking, m.ticking, "reset_bar");
    m.start();
    m.j.clear();
    m.machine->dispatch("reset_bar");
    EXPECT_EQ(m.j, (Journal{"exit TickingState", "enter TickingState"}));
}

// Two events are sent while the move from ticking to turn is under way, and both wait in a queue.
// unit_died comes first, sent on leaving ticking, then target_reached, sent on entering turn. Once
// all listeners of the entry have run, the first leads from turn to dead, and the second finds no
// transition there.
TEST(StateMachineDispatch, AnEventSentDuringATransitionIsHandledAfterIt) {
    BattleMachine m;
    // The turn-start check of a target dummy: straight on to casting.
    m.turn->entered.connect([&] {
        m.j.push_back("dummy check");
        // Returns at once, since a transition is in progress. That is why "dummy check done" and
        // the next listener's line come before "exit TurnState".
        m.machine->dispatch("target_reached");
        m.j.push_back("dummy check done");
    });
    m.turn->entered.connect([&] { m.j.push_back("plate pulses"); });
    // Sent through turn, which is not active yet at this point; the event still reaches the
    // machine and is queued there.
    m.ticking->exited.connect([&] { m.turn->dispatch("unit_died"); });
    m.start();
    m.j.clear();
    m.machine->dispatch("speedbar_completed");
    EXPECT_EQ(m.j, (Journal{"exit TickingState", "enter TurnState", "dummy check", "dummy check done",
                            "plate pulses", "exit TurnState", "enter DeadState"}))
        << "the death sent while leaving ticking comes first, the dummy's event then finds no transition";
}

TEST(StateMachineDispatch, HandlersSeeTheCargoAndMayUseTheEventUp) {
    BattleMachine m;
    eng::Variant seen;
    // Captured by reference, so changing it later changes the answer of the handler already added.
    bool use_up = true;
    m.turn->add_event_handler("turn_failed", [&](const eng::Variant& cargo) {
        seen = cargo;
        // True uses the event up and the transitions are not tried; false lets it go on to them.
        return use_up;
    });
    m.machine->add_transition(m.turn, m.ticking, "turn_failed");
    m.start();
    m.machine->dispatch("speedbar_completed");
    m.machine->dispatch("turn_failed", eng::Variant("no target"));
    EXPECT_EQ(seen, eng::Variant("no target"));
    EXPECT_EQ(m.machine->get_active_state(), m.turn) << "the handler used the event up";

    use_up = false;
    // Sent without cargo. The handler overwrites seen with nil, which shows that it ran this time
    // too, before the transition.
    m.machine->dispatch("turn_failed");
    EXPECT_TRUE(seen.is_nil()) << "no cargo reads as nil";
    EXPECT_EQ(m.machine->get_active_state(), m.ticking) << "an unused event goes on to the transitions";
}

TEST(StateMachineDispatch, ChangeActiveStateMovesDirectlyAndIgnoresTheCurrentState) {
    BattleMachine m;
    m.start();
    m.j.clear();
    // Already the active state, so nothing is left or entered.
    m.machine->change_active_state(m.ticking);
    EXPECT_TRUE(m.j.empty());
    m.machine->change_active_state(m.finished);
    EXPECT_EQ(m.j, (Journal{"exit TickingState", "enter FinishedState"}));
}

TEST(StateMachineDispatch, SwitchingOffLeavesTheStateAndIgnoresEvents) {
    BattleMachine m;
    m.start();
    m.j.clear();
    // Leaves the active state as a transition would and then has none, so the event below finds
    // nothing to act on.
    m.machine->set_active(false);
    m.machine->dispatch("speedbar_completed");
    EXPECT_EQ(m.j, (Journal{"exit TickingState"}));
    EXPECT_EQ(m.machine->get_active_state(), nullptr);
}

TEST(StateMachineDispatch, SwitchingOnBeforeInitialisingIsRefused) {
    BattleMachine m;
    eng::LogCapture log;
    // Called without start, so no agent has been set; the machine logs the error and enters no
    // state.
    m.machine->set_active(true);
    EXPECT_TRUE(log.contains("before it is initialised", eng::LogLevel::ERROR));
    EXPECT_TRUE(m.j.empty());
}

TEST(StateMachineDispatch, AMachineFreedByAListenerStopsCleanly) {
    BattleMachine m;
    m.turn->entered.connect([&] {
        m.machine->dispatch("target_reached");
        // Frees the machine while its own dispatch is still on the call stack, with target_reached
        // waiting in the queue. Afterwards m.machine must not be used, so the checks below ask
        // only the unit and the journal.
        m.machine->free();
    });
    m.start();
    m.machine->dispatch("speedbar_completed");
    EXPECT_EQ(m.unit->get_child_count(), 0);
    EXPECT_EQ(m.j.back(), "enter TurnState") << "the event queued before the machine went is dropped";
}

TEST(BehaviorTreeStates, TheTreeRunsEachFrameAndItsSuccessBecomesAnEvent) {
    BattleMachine m({R, R, S});
    m.start();
    m.machine->dispatch("speedbar_completed");
    m.machine->dispatch("target_reached");
    m.j.clear();
    // The first frame runs cast_skill to its end and goes straight on to the waiting task, because
    // a sequence moves to the next child within the same tick. The second frame waits. The third
    // gets the success, and the state changes in that same frame. Entering casting alone ticks
    // nothing: the journal was cleared after it and still holds "enter cast_skill".
    m.tree.step(1.0 / 60);
    m.tree.step(1.0 / 60);
    EXPECT_EQ(m.machine->get_active_state(), m.casting);
    m.tree.step(1.0 / 60);
    EXPECT_EQ(m.j, (Journal{"enter cast_skill", "tick cast_skill", "exit cast_skill",
                            "enter wait_for_skill_events", "tick wait_for_skill_events",
                            "tick wait_for_skill_events", "tick wait_for_skill_events",
                            "exit wait_for_skill_events", "exit CastingState", "enter TickingState"}));
}

TEST(BehaviorTreeStates, AFailedTreeDispatchesTheFailureEvent) {
    BattleMachine m({F});
    m.start();
    // Goes straight to casting without passing through turn. A single update then runs the tree to
    // its failure and takes the transition.
    m.machine->change_active_state(m.casting);
    m.j.clear();
    m.machine->update(0.1);
    EXPECT_EQ(m.j, (Journal{"enter cast_skill", "tick cast_skill", "exit cast_skill",
                            "enter wait_for_skill_events", "tick wait_for_skill_events",
                            "exit wait_for_skill_events", "exit CastingState", "enter TickingState"}))
        << "cast_failure leads back to ticking";
}

TEST(StateMachineDispatch, AnEventNoStateTakesReachesTheMachinesOwnHandlers) {
    BattleMachine m;
    std::vector<std::string> seen;
    m.machine->add_event_handler("battle_paused", [&](const eng::Variant&) {
        // Asks for the state at the time of the call, so the list shows that the handler answers
        // in ticking as well as in turn.
        seen.push_back(m.machine->get_active_state()->get_name());
        return true;
    });
    m.start();
    m.machine->dispatch("battle_paused");
    m.machine->dispatch("speedbar_completed");
    m.machine->dispatch("battle_paused");
    EXPECT_EQ(seen, (std::vector<std::string>{"TickingState", "TurnState"}));
}

TEST(BehaviorTreeStates, LeavingAbortsTheTreeAndEnteringRestartsIt) {
    BattleMachine m;
    m.start();
    m.machine->change_active_state(m.casting);
    // The first update finishes cast_skill and starts the waiting task; the second leaves it
    // waiting.
    m.machine->update(0.1);
    m.machine->update(0.1);
    EXPECT_TRUE(m.hits->is_running());
    m.j.clear();
    m.machine->dispatch("unit_died");
    EXPECT_EQ(m.j, (Journal{"exit wait_for_skill_events", "exit CastingState", "enter DeadState"}))
        << "a death mid-cast ends the waiting task before the state is left";

    // No transition leads from dead to casting, so the test moves there directly.
    m.machine->change_active_state(m.casting);
    m.j.clear();
    m.machine->update(0.1);
    EXPECT_EQ(m.j.front(), "enter cast_skill") << "a new cast starts from the first task";
    // One entry for each cast: the count belongs to the task, which is kept when its tree is
    // aborted and restarted.
    EXPECT_EQ(m.cast->enters, 2);
}

TEST(BehaviorTreeStates, TreesGetTheMachinesAgentAndSharedVariables) {
    eng::SceneTree tree;
    auto* unit = tree.get_root()->create_child<eng::Node>("Unit");
    auto* machine = unit->create_child<StateMachine>("UnitMapHsm");
    auto* wandering = machine->create_child<eng::BehaviorTreeState>("WanderingState");
    auto* battle = machine->create_child<eng::BehaviorTreeState>("BattleState");
    // This tree is set before initialize and the other one after it; both have to end up with the
    // agent and the blackboard.
    wandering->set_behavior_tree(std::make_unique<eng::BehaviorTree>(std::make_unique<CountRunsTask>()));
    machine->get_shared_blackboard()->set_object("unit_root", unit);
    machine->initialize(unit);
    battle->set_behavior_tree(std::make_unique<eng::BehaviorTree>(std::make_unique<CountRunsTask>()));
    machine->add_any_transition(battle, "battle_started");
    machine->set_active(true);

    tree.step(1.0 / 60);
    machine->dispatch("battle_started");
    tree.step(1.0 / 60);
    for (auto* state : {wandering, battle}) {
        eng::BehaviorTree* t = state->get_behavior_tree();
        EXPECT_EQ(t->get_agent(), unit);
        EXPECT_EQ(t->get_blackboard(), machine->get_shared_blackboard());
        EXPECT_EQ(t->blackboard().get_object("unit_root"), unit);
    }
    // Each state was active for one frame and its tree counted one run. The sum of 2 shows that
    // both wrote to the same variable.
    EXPECT_EQ(machine->get_shared_blackboard()->get("runs").as_int(), 2);
    EXPECT_EQ(wandering->get_agent(), unit);
}

// Field life: Wandering (Walking, Resting) and Battle, the wandering part a machine of its own.
TEST(HierarchicalStateMachines, InnerStatesAnswerFirstAndLeaveBeforeTheirMachine) {
    // Declared ahead of the tree so that it outlives the listeners writing to it.
    Journal j;
    eng::SceneTree tree;
    auto* unit = tree.get_root()->create_child<eng::Node>("Unit");
    auto* field = unit->create_child<StateMachine>("Field");
    // A machine is itself a state, so it can be the source or target of the outer machine's
    // transitions.
    auto* wandering = field->create_child<StateMachine>("Wandering");
    auto* walking = wandering->create_child<State>("Walking");
    auto* resting = wandering->create_child<State>("Resting");
    auto* battle = field->create_child<State>("Battle");
    for (State* s : {static_cast<State*>(wandering), walking, resting, battle}) watch(s, &j);
    wandering->add_transition(walking, resting, "tired");
    wandering->add_transition(resting, walking, "rested");
    // The same event name as in the inner machine. From walking the inner transition uses it up,
    // so the outer one is not taken.
    field->add_transition(wandering, battle, "tired");
    field->add_any_transition(battle, "battle_started");
    field->add_any_transition(wandering, "battle_ended");
    field->initialize(unit);
    field->set_active(true);
    EXPECT_EQ(j, (Journal{"enter Wandering", "enter Walking"}));

    j.clear();
    walking->dispatch("tired");
    EXPECT_EQ(j, (Journal{"exit Walking", "enter Resting"})) << "the inner machine takes the event first";

    j.clear();
    // The inner machine has no use for this event, so the outer one leaves wandering, and the
    // active inner state is left before it.
    field->dispatch("battle_started");
    EXPECT_EQ(j, (Journal{"exit Resting", "exit Wandering", "enter Battle"}));
    EXPECT_FALSE(resting->is_active());

    j.clear();
    // Wandering was left while resting, but that is not remembered: it begins at walking again.
    field->dispatch("battle_ended");
    EXPECT_EQ(j, (Journal{"exit Battle", "enter Wandering", "enter Walking"}))
        << "coming back starts the inner machine at its first state";
    // The agent and the blackboard given to the outer machine reach the states two levels down.
    EXPECT_EQ(walking->get_agent(), unit);
    EXPECT_EQ(walking->get_blackboard(), field->get_shared_blackboard().get());
}

}  // namespace
}  // namespace ai_test
