/*
 * Runs a tree of tasks that share a blackboard, and keeps the status of the last tick. Each tick
 * hands the time step to the root task. An abort asked for during a tick waits until the root has
 * returned, so tasks are not aborted through the tree while still executing.
 */
#include "engine/ai/behavior_tree.h"

namespace eng {

namespace {
size_t count_tasks(const BtTask* task) {
    size_t n = 1;
    for (size_t i = 0; i < task->get_child_count(); ++i) n += count_tasks(task->get_child(i));
    return n;
}
}  // namespace

BehaviorTree::BehaviorTree(std::unique_ptr<BtTask> root, std::string source)
    : root_(std::move(root)),
      source_(std::move(source)),
      blackboard_(std::make_shared<Blackboard>()),
      rng_(global_rng().randi()) {
    if (root_) root_->attach(this);
}

BehaviorTree::~BehaviorTree() {
    // Running tasks let go of what they hold (controllers, connections) even when the tree just goes.
    if (root_) root_->abort();
}

BtStatus BehaviorTree::tick(double dt) {
    if (!root_) return status_ = BtStatus::FAILURE;
    time_ += dt;
    ticking_ = true;
    status_ = root_->execute(dt);
    ticking_ = false;
    if (abort_pending_) {
        // Cleared first, so one request aborts once; the tick still returns what execute gave.
        abort_pending_ = false;
        root_->abort();
    }
    return status_;
}

void BehaviorTree::abort() {
    if (!root_) return;
    if (ticking_) {
        abort_pending_ = true;
        return;
    }
    root_->abort();
}

void BehaviorTree::set_blackboard(std::shared_ptr<Blackboard> blackboard) {
    // Null gives a new blackboard, so blackboard_ is never null.
    blackboard_ = blackboard ? std::move(blackboard) : std::make_shared<Blackboard>();
}

size_t BehaviorTree::get_task_count() const { return root_ ? count_tasks(root_.get()) : 0; }

}  // namespace eng
