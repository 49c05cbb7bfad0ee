/*
 * Runs nested states through one request queue held by the outermost machine. Events and direct
 * changes asked of a nested machine are passed up to it, while switching on or off is accepted
 * only there. While busy_ is set new requests wait, so a hook can ask for a change without one
 * transition starting in the middle of another. State changes end in switch_to, and the substate
 * hooks carry entry and exit down into nested machines. initialize must come before the machine is
 * switched on.
 */
#include "engine/ai/state_machine.h"

#include "engine/core/log.h"

namespace eng {

ENG_DEFINE_CLASS(StateMachine, "StateMachine") {
    c.field("initial_state", &StateMachine::initial_state).base<State>();
}

StateMachine::StateMachine() : blackboard_(std::make_shared<Blackboard>()) {}
StateMachine::StateMachine(std::string name)
    : State(std::move(name)), blackboard_(std::make_shared<Blackboard>()) {}
StateMachine::~StateMachine() = default;

void StateMachine::add_transition(State* from, State* to, const StringName& event) {
    ENG_DEV_CHECK(from && from->get_parent() == this,
                  "add_transition: `from` is not a state of this machine");
    ENG_DEV_CHECK(to && to->get_parent() == this, "add_transition: `to` is not a state of this machine");
    // Weak references let a state be freed while transitions still name it; try_transition passes
    // over a transition whose target is gone.
    transitions_.push_back({WeakRef<State>(from), WeakRef<State>(to), event});
}

void StateMachine::add_any_transition(State* to, const StringName& event) {
    ENG_DEV_CHECK(to && to->get_parent() == this, "add_any_transition: `to` is not a state of this machine");
    any_transitions_.push_back({WeakRef<State>(), WeakRef<State>(to), event});
}

void StateMachine::set_initial_state(State* state) {
    ENG_DEV_CHECK(!state || state->get_parent() == this, "set_initial_state: not a state of this machine");
    initial_ = state;
}

State* StateMachine::get_initial_state() const {
    if (State* s = initial_.get()) return s;
    // A name with no matching child falls through to the first child state, so the machine can
    // still start; initialize logs the mismatch.
    if (!initial_state.empty()) {
        if (State* named = get_state(initial_state.str())) return named;
    }
    return first_child_of<State>();
}

State* StateMachine::get_state(std::string_view name) const {
    for (int i = 0; i < get_child_count(); ++i) {
        auto* s = dynamic_cast<State*>(get_child(i));
        if (s && s->get_name() == name) return s;
    }
    return nullptr;
}

void StateMachine::initialize(Node* agent) {
    if (!is_outermost()) {
        ENG_DEV_CHECK(false, "StateMachine::initialize: only the outermost machine is initialised");
        return;
    }
    if (!initial_state.empty() && !get_state(initial_state.str())) {
        log_error(strf("[AI] state machine %s has no state %s to start in", get_name().c_str(),
                       initial_state.c_str()));
    }
    prepare(agent, blackboard_);
}

void StateMachine::prepare(Node* agent, const std::shared_ptr<Blackboard>& blackboard) {
    agent_ = agent;
    blackboard_ = blackboard;
    initialized_ = true;
    if (!is_outermost()) set_process(false);
    _on_initialize();
    for (Node* child : get_children()) {
        if (auto* machine = dynamic_cast<StateMachine*>(child)) {
            // The recursive call runs the nested machine's own _on_initialize and replaces its
            // blackboard with the root's, so one set of variables serves the whole tree.
            machine->prepare(agent, blackboard);
        } else if (auto* state = dynamic_cast<State*>(child)) {
            state->_on_initialize();
        }
    }
}

void StateMachine::set_active(bool on) {
    if (!is_outermost()) {
        ENG_DEV_CHECK(false, "StateMachine::set_active: nested machines follow their parent");
        return;
    }
    queue({on ? Request::ACTIVATE : Request::DEACTIVATE, {}, {}, {}});
}

void StateMachine::dispatch(const StringName& event, const Variant& cargo) {
    if (!is_outermost()) {
        get_root_machine()->dispatch(event, cargo);
        return;
    }
    queue({Request::EVENT, event, cargo, {}});
}

void StateMachine::change_active_state(State* state) {
    if (!is_outermost()) {
        get_root_machine()->change_active_state(state);
        return;
    }
    queue({Request::CHANGE, {}, {}, WeakRef<State>(state)});
}

void StateMachine::queue(Request request) {
    queue_.push_back(std::move(request));
    // When idle, the request runs before this call returns. When busy, the loop already running,
    // or the one that follows an update, picks it up.
    if (!busy_) run_queue();
}

void StateMachine::run_queue() {
    // A handler may free the machine; the weak reference sees it go.
    WeakRef<Node> self(this);
    busy_ = true;
    while (!queue_.empty()) {
        // Taken off the queue before it runs, since its handlers may append to queue_ or free the
        // machine, leaving nothing to pop from.
        Request request = std::move(queue_.front());
        queue_.pop_front();
        run(request);
        if (!self) return;
    }
    busy_ = false;
}

void StateMachine::run(const Request& request) {
    switch (request.kind) {
        case Request::ACTIVATE:
            if (is_active()) return;
            if (!initialized_) {
                log_error(strf("[AI] state machine %s is switched on before it is initialised",
                               get_name().c_str()));
                return;
            }
            enter_state();
            return;
        case Request::DEACTIVATE:
            if (is_active()) exit_state();
            return;
        case Request::EVENT:
            if (is_active()) handle_event(request.event, request.cargo);
            return;
        case Request::CHANGE: {
            State* target = request.state.get();
            if (!target || !is_active()) return;
            StateMachine* owner = target->get_machine();
            if (!owner || owner->get_root_machine() != this || !owner->is_active()) {
                log_warning(strf(
                    "[AI] state machine %s cannot change to %s, which is not a state of an active machine",
                    get_name().c_str(), target->get_name().c_str()));
                return;
            }
            if (owner->get_active_state() != target) owner->switch_to(target);
            return;
        }
    }
}

void StateMachine::handle_event(const StringName& event, const Variant& cargo) {
    // Go down to the innermost active state, then ask outward. If this machine is in state A,
    // itself a machine in state B, the order is B's handlers, A's transitions from B, A's
    // handlers, this machine's transitions from A, and last its own handlers.
    State* state = this;
    while (auto* machine = dynamic_cast<StateMachine*>(state)) {
        State* inner = machine->get_active_state();
        if (!inner) break;
        state = inner;
    }
    for (; state; state = state->get_machine()) {
        if (state->_on_event(event, cargo)) return;
        StateMachine* machine = state->get_machine();
        if (machine && machine->try_transition(state, event)) return;
    }
}

bool StateMachine::try_transition(State* from, const StringName& event) {
    for (const Transition& t : transitions_) {
        // The first match in order of adding wins, and transitions from a given state go before
        // those from any state. With idle to hurt and any to dead both on "hit", idle goes to
        // hurt.
        if (t.event == event && t.from.get() == from && t.to.get()) {
            switch_to(t.to.get());
            // Return straight after the switch: the hooks it ran may have added transitions, which
            // can invalidate this loop, or freed the machine.
            return true;
        }
    }
    for (const Transition& t : any_transitions_) {
        if (t.event == event && t.to.get() && t.to.get() != from) {
            switch_to(t.to.get());
            return true;
        }
    }
    return false;
}

void StateMachine::switch_to(State* state) {
    WeakRef<Node> self(this);
    WeakRef<State> target(state);
    if (State* current = active_state_.get()) {
        // Cleared before leaving, so during the exit hooks get_active_state answers nullptr rather
        // than a state on its way out.
        active_state_.reset();
        current->exit_state();
        if (!self || !target) return;
    }
    active_state_ = target;
    if (is_active()) target->enter_state();
}

void StateMachine::enter_substates() {
    active_state_.reset();
    if (State* first = get_initial_state()) {
        // Set before entering, so the entry hooks already find this state as the active one.
        active_state_ = first;
        first->enter_state();
    }
}

void StateMachine::exit_substates() {
    if (State* current = active_state_.get()) {
        active_state_.reset();
        current->exit_state();
    }
}

void StateMachine::update_substates(double delta) {
    if (State* current = active_state_.get()) current->update_state(delta);
}

void StateMachine::update(double delta) {
    if (!is_outermost() || !is_active()) return;
    if (busy_) {
        ENG_DEV_CHECK(false, "StateMachine::update: called from inside the machine's own work");
        return;
    }
    WeakRef<Node> self(this);
    // This holds back what the updates ask for. run_queue handles it afterwards and also clears
    // the flag, so it has to follow even when nothing was queued.
    busy_ = true;
    update_state(delta);
    if (!self) return;
    run_queue();
}

void StateMachine::_process(double delta) {
    if (!is_outermost()) {
        Node::_process(delta);
        return;
    }
    update(delta);
}

}  // namespace eng
