/*
 * Drives the life of a task: execute opens a run with enter, ticks it and closes it with exit,
 * while abort closes it early. running_ pairs each enter with one exit. Tasks reach the agent,
 * variables and generator through tree_, which attach sets for a whole subtree.
 */
#include "engine/ai/bt_task.h"

#include "engine/ai/behavior_tree.h"
#include "engine/core/log.h"

namespace eng {

const char* bt_status_name(BtStatus status) {
    switch (status) {
        case BtStatus::SUCCESS: return "success";
        case BtStatus::FAILURE: return "failure";
        case BtStatus::RUNNING: return "running";
    }
    return "?";
}

BtStatus BtTask::execute(double dt) {
    if (!running_) {
        running_ = true;
        enter();
    }
    BtStatus status = tick(dt);
    last_status_ = status;
    // running_ is tested again because tick may have led to an abort of this task, whose exit has
    // then already run.
    if (status != BtStatus::RUNNING && running_) {
        for (auto& child : children_) child->abort();
        running_ = false;
        exit();
    }
    return status;
}

void BtTask::abort() {
    if (!running_) return;
    for (auto& child : children_) child->abort();
    // Cleared before exit, so an abort called from there returns at once.
    running_ = false;
    exit();
}

Node* BtTask::get_agent() const { return tree_ ? tree_->get_agent() : nullptr; }

Blackboard& BtTask::blackboard() const {
    ENG_DEV_CHECK(tree_, "BtTask::blackboard: the task belongs to no tree");
    return tree_->blackboard();
}

RandomNumberGenerator& BtTask::rng() const {
    ENG_DEV_CHECK(tree_, "BtTask::rng: the task belongs to no tree");
    return tree_->rng();
}

BtTask* BtTask::add_child(std::unique_ptr<BtTask> child) {
    ENG_DEV_CHECK(child, "BtTask::add_child: no child");
    children_.push_back(std::move(child));
    BtTask* added = children_.back().get();
    // Without a tree yet, the child gets its pointer later, when attach reaches this task.
    if (tree_) added->attach(tree_);
    return added;
}

void BtTask::attach(BehaviorTree* tree) {
    tree_ = tree;
    for (auto& child : children_) child->attach(tree);
}

}  // namespace eng
