/*
 * Ties a behaviour tree to a state's hooks: initialising loads one if code gave none, entering and
 * leaving abort the run in progress, and each update ticks the tree and turns a finished run into
 * an event. bind hands the tree the root machine's agent and variables. It is called both when a
 * tree is set and when the state is initialised, so either may come first.
 */
#include "engine/ai/behavior_tree_state.h"

#include "engine/ai/bt_loader.h"
#include "engine/ai/state_machine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

ENG_DEFINE_CLASS(BehaviorTreeState, "BehaviorTreeState") {
    c.field("tree_path", &BehaviorTreeState::tree_path)
        .field("success_event", &BehaviorTreeState::success_event)
        .field("failure_event", &BehaviorTreeState::failure_event)
        .base<State>();
}

void BehaviorTreeState::set_behavior_tree(std::unique_ptr<BehaviorTree> tree) {
    if (tree_) tree_->abort();
    tree_ = std::move(tree);
    bind();
}

// Does nothing until the root machine is initialised, so a tree set earlier waits for
// _on_initialize to bind it.
void BehaviorTreeState::bind() {
    if (!tree_) return;
    StateMachine* root = get_root_machine();
    if (!root || !root->is_initialized()) return;
    tree_->set_agent(root->get_machine_agent());
    tree_->set_blackboard(root->get_shared_blackboard());
}

void BehaviorTreeState::_on_initialize() {
    if (!tree_ && !tree_path.empty()) {
        // The path comes from a scene file: it must stay inside the packaged resources.
        if (auto path = path_inside(resource_root(), tree_path)) {
            tree_ = load_behavior_tree(*path);
        } else {
            log_error(strf("[AI] %s: the tree path %s leaves the resources", get_name().c_str(),
                           tree_path.c_str()));
        }
    }
    bind();
}

void BehaviorTreeState::_on_enter() {
    if (tree_) tree_->abort();
}

void BehaviorTreeState::_on_exit() {
    if (tree_) tree_->abort();
}

void BehaviorTreeState::_on_update(double delta) {
    if (!tree_) return;
    BtStatus status = tree_->tick(delta);
    // RUNNING dispatches nothing, and status is a local copy, so whatever the first dispatch does
    // cannot trigger the second.
    if (status == BtStatus::SUCCESS && !success_event.empty()) dispatch(success_event);
    if (status == BtStatus::FAILURE && !failure_event.empty()) dispatch(failure_event);
}

}  // namespace eng
