#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ai/blackboard.h"
#include "engine/ai/state.h"

namespace eng {

// A hierarchical state machine: its states are its child State nodes, and a child may itself be a
// machine with states of its own. The outermost machine holds the agent and the variables that all
// its behaviour trees share, and is updated every frame while it is active.
//
// Events go to the innermost active state first and move outward: at each level the active state's
// handlers, then a transition of its machine from that state, then one from any state. An event
// with no taker is ignored. Events, state changes and switching on or off asked for while the machine
// is busy (in a transition or an update) are queued and handled, in order, right after.
//
//   machine->add_transition(ticking, turn, "speedbar_completed");
//   machine->add_any_transition(dead, "unit_died");
//   machine->initialize(unit);
//   machine->set_active(true);   // enters the initial state at once
class StateMachine : public State {
    ENG_CLASS(StateMachine)
public:
    StateMachine();
    explicit StateMachine(std::string name);
    ~StateMachine() override;
    std::string get_class_name() const override { return "StateMachine"; }

    // `from` and `to` are states of this machine. A transition from a state to itself leaves and
    // enters it again; one from any state is not taken when its target is already active.
    void add_transition(State* from, State* to, const StringName& event);
    void add_any_transition(State* to, const StringName& event);

    // The state entered first: the one set here, else the child named by `initial_state`, else the
    // first child state.
    void set_initial_state(State* state);
    State* get_initial_state() const;
    StringName initial_state;

    // On the outermost machine: gives every state the agent and binds every behaviour tree to the
    // agent and the shared variables. Nested machines are updated by their parent.
    void initialize(Node* agent);
    bool is_initialized() const { return initialized_; }
    // Switching on enters the initial state at once (when not busy); off leaves the active states.
    void set_active(bool on);

    void dispatch(const StringName& event, const Variant& cargo = {});
    // Leaves the active state of the state's own machine for `state`; nothing when already there.
    void change_active_state(State* state);
    State* get_active_state() const { return active_state_.get(); }
    // The child state of that name, or nullptr.
    State* get_state(std::string_view name) const;

    // Runs the active states' updates, outermost first (the frame update calls it).
    void update(double delta);

    const std::shared_ptr<Blackboard>& get_shared_blackboard() const { return blackboard_; }
    Node* get_machine_agent() const { return agent_.get(); }

    void _process(double delta) override;

private:
    void enter_substates() override;
    void exit_substates() override;
    void update_substates(double delta) override;

    struct Transition {
        WeakRef<State> from;
        WeakRef<State> to;
        StringName event;
    };
    struct Request {
        enum Kind { EVENT, CHANGE, ACTIVATE, DEACTIVATE } kind;
        StringName event;
        Variant cargo;
        WeakRef<State> state;
    };

    bool is_outermost() const { return get_machine() == nullptr; }
    void queue(Request request);
    void run_queue();
    void run(const Request& request);
    void handle_event(const StringName& event, const Variant& cargo);
    bool try_transition(State* from, const StringName& event);
    void switch_to(State* state);
    void prepare(Node* agent, const std::shared_ptr<Blackboard>& blackboard);

    std::vector<Transition> transitions_;
    std::vector<Transition> any_transitions_;
    WeakRef<State> initial_;
    WeakRef<State> active_state_;
    WeakRef<Node> agent_;
    std::shared_ptr<Blackboard> blackboard_;
    std::deque<Request> queue_;
    bool busy_ = false;
    bool initialized_ = false;
};

}  // namespace eng
