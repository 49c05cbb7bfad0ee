/*
 * Gives a state its order of entry, exit and update, and its way up to the machines above it.
 * Entering runs the state's own hook, then the signal, then the substates; exiting starts with the
 * substates. Hooks and listeners may free the state, so these methods recheck a weak reference
 * before touching members again.
 */
#include "engine/ai/state.h"

#include "engine/ai/state_machine.h"

namespace eng {

ENG_DEFINE_CLASS(State, "State") { (void)c; }

void State::add_event_handler(const StringName& event, EventHandler handler) {
    handlers_.emplace_back(event, std::move(handler));
}

StateMachine* State::get_machine() const {
    Node* parent = get_parent();
    if (!parent) return nullptr;
    // Agents and variables are looked up through the machines many times a frame.
    if (parent->get_instance_id() != machine_parent_id_) {
        // The cast is repeated only when the parent's id differs, so a null machine_ is a cached
        // answer too: this parent is known not to be a machine.
        machine_parent_id_ = parent->get_instance_id();
        machine_ = dynamic_cast<StateMachine*>(parent);
    }
    return machine_;
}

StateMachine* State::get_root_machine() const {
    StateMachine* root = get_machine();
    if (!root) return const_cast<StateMachine*>(dynamic_cast<const StateMachine*>(this));
    while (StateMachine* up = root->get_machine()) root = up;
    return root;
}

Node* State::get_agent() const {
    StateMachine* root = get_root_machine();
    return root ? root->get_machine_agent() : nullptr;
}

Blackboard* State::get_blackboard() const {
    StateMachine* root = get_root_machine();
    return root ? root->get_shared_blackboard().get() : nullptr;
}

void State::dispatch(const StringName& event, const Variant& cargo) {
    if (StateMachine* root = get_root_machine()) root->dispatch(event, cargo);
}

bool State::_on_event(const StringName& event, const Variant& cargo) {
    for (size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].first != event) continue;
        // A copy: the handler may add handlers of its own.
        EventHandler handler = handlers_[i].second;
        if (handler(cargo)) return true;
    }
    return false;
}

void State::enter_state() {
    WeakRef<Node> self(this);
    active_ = true;
    _on_enter();
    if (!self) return;
    entered.emit();
    if (!self || !active_) return;
    enter_substates();
}

void State::exit_state() {
    WeakRef<Node> self(this);
    exit_substates();
    if (!self) return;
    // Cleared before the hook, so code run from _on_exit or `exited` finds is_active() false,
    // while the substates have left with it still true.
    active_ = false;
    _on_exit();
    if (!self) return;
    exited.emit();
}

void State::update_state(double delta) {
    WeakRef<Node> self(this);
    _on_update(delta);
    if (self && active_) update_substates(delta);
}

}  // namespace eng
