#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/variant.h"

namespace eng {

class Blackboard;
class StateMachine;

// A state of a hierarchical state machine: a child node of its machine, found by its name. Game
// states derive from it and override the _on_ hooks; listeners use entered and exited.
class State : public Node, public Reflected {
    ENG_CLASS(State)
public:
    using EventHandler = std::function<bool(const Variant& cargo)>;

    State() = default;
    explicit State(std::string name) : Node(std::move(name)) {}
    std::string get_class_name() const override { return "State"; }

    // After the state's own entry work, and before it leaves.
    Signal<> entered;
    Signal<> exited;

    // While this state is active an event goes to its handlers before any transition is looked up;
    // a handler answering true uses the event up.
    void add_event_handler(const StringName& event, EventHandler handler);

    bool is_active() const { return active_; }
    // The machine this state belongs to (its parent), or nullptr for the outermost machine.
    StateMachine* get_machine() const;
    StateMachine* get_root_machine() const;
    // The outermost machine's agent and variables (nullptr outside a machine).
    Node* get_agent() const;
    template <class T>
    T* get_agent_as() const {
        return dynamic_cast<T*>(get_agent());
    }
    Blackboard* get_blackboard() const;

    // Sends an event to the outermost machine.
    void dispatch(const StringName& event, const Variant& cargo = {});

protected:
    virtual void _on_enter() {}
    virtual void _on_exit() {}
    virtual void _on_update(double delta) { (void)delta; }
    // When the outermost machine is initialised; the agent and the variables are set by then.
    virtual void _on_initialize() {}
    // Runs the handlers added for the event; overrides may answer events of their own first.
    virtual bool _on_event(const StringName& event, const Variant& cargo);

private:
    friend class StateMachine;
    void enter_state();
    void exit_state();
    void update_state(double delta);
    // A machine's own states follow it in and out: entered after it, left before it.
    virtual void enter_substates() {}
    virtual void exit_substates() {}
    virtual void update_substates(double delta) { (void)delta; }

    std::vector<std::pair<StringName, EventHandler>> handlers_;
    // The parent last asked about, by its id (never reused), and whether it was a machine.
    mutable ObjectId machine_parent_id_ = 0;
    mutable StateMachine* machine_ = nullptr;
    bool active_ = false;
};

}  // namespace eng
