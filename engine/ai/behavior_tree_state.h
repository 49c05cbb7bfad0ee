#pragma once

#include <memory>
#include <string>

#include "engine/ai/behavior_tree.h"
#include "engine/ai/state.h"

namespace eng {

// A state that runs a behaviour tree: entering starts the tree from its first task, each update
// ticks it, leaving aborts it (every running task gets its exit). When a run ends the state
// dispatches `success_event` or `failure_event` (when set); the next update starts a new run.
// Subclasses that override the hooks call these versions too.
class BehaviorTreeState : public State {
    ENG_CLASS(BehaviorTreeState)
public:
    BehaviorTreeState() = default;
    explicit BehaviorTreeState(std::string name) : State(std::move(name)) {}
    std::string get_class_name() const override { return "BehaviorTreeState"; }

    // A packaged tree file (below the resource root) read when the machine is initialised and no
    // tree has been given in code.
    std::string tree_path;
    StringName success_event;
    StringName failure_event;

    // Replaces the tree (a running one is aborted first). It shares the machine's agent and variables.
    void set_behavior_tree(std::unique_ptr<BehaviorTree> tree);
    BehaviorTree* get_behavior_tree() const { return tree_.get(); }

protected:
    void _on_initialize() override;
    void _on_enter() override;
    void _on_exit() override;
    void _on_update(double delta) override;

private:
    void bind();

    std::unique_ptr<BehaviorTree> tree_;
};

}  // namespace eng
