#pragma once

#include <memory>
#include <string>

#include "engine/ai/blackboard.h"
#include "engine/ai/bt_task.h"
#include "engine/core/node.h"
#include "engine/core/random.h"

namespace eng {

// One instance of a behaviour tree: its tasks, its agent, its variables and its own clock and random
// generator. Each tick runs the root; once the root has answered success or failure, the next tick
// begins a new run from the first task.
class BehaviorTree {
public:
    // The generator is seeded from the global one, so seeding that makes whole runs repeatable.
    explicit BehaviorTree(std::unique_ptr<BtTask> root, std::string source = {});
    ~BehaviorTree();
    BehaviorTree(const BehaviorTree&) = delete;
    BehaviorTree& operator=(const BehaviorTree&) = delete;

    BtStatus tick(double dt);
    // Abandons the run in progress: every running task gets its exit, and the next tick starts
    // afresh. Asked for during a tick, it takes effect when that tick returns.
    void abort();
    bool is_running() const { return root_ && root_->is_running(); }
    // The answer of the last tick (failure before the first one).
    BtStatus get_status() const { return status_; }

    // Seconds ticked so far; the tree's cooldowns and time limits count this time.
    double get_time() const { return time_; }

    Node* get_agent() const { return agent_.get(); }
    template <class T>
    T* get_agent_as() const {
        return dynamic_cast<T*>(get_agent());
    }
    void set_agent(Node* agent) { agent_ = agent; }

    Blackboard& blackboard() { return *blackboard_; }
    const std::shared_ptr<Blackboard>& get_blackboard() const { return blackboard_; }
    // Shares another tree's or a state machine's variables; nullptr gives the tree variables of its own.
    void set_blackboard(std::shared_ptr<Blackboard> blackboard);

    RandomNumberGenerator& rng() { return rng_; }

    BtTask* get_root() const { return root_.get(); }
    // The file the tree was read from, for messages.
    const std::string& get_source() const { return source_; }
    size_t get_task_count() const;

private:
    std::unique_ptr<BtTask> root_;
    std::string source_;
    WeakRef<Node> agent_;
    std::shared_ptr<Blackboard> blackboard_;
    RandomNumberGenerator rng_;
    double time_ = 0.0;
    BtStatus status_ = BtStatus::FAILURE;
    bool ticking_ = false;
    bool abort_pending_ = false;
};

}  // namespace eng
