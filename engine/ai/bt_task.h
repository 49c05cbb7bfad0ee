#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class BehaviorTree;
class Blackboard;
class Node;
class RandomNumberGenerator;

enum class BtStatus : uint8_t { SUCCESS, FAILURE, RUNNING };
const char* bt_status_name(BtStatus status);

// One node of a behaviour tree. A run of a task begins with enter, ticks until the task answers
// success or failure, and ends with exit; exit also runs when the tree abandons the run (abort).
// A task keeps its fields from one run to the next, so enter sets them afresh.
//
//   class WaitForSpeedbar : public eng::BtTask {
//   protected:
//       eng::BtStatus tick(double dt) override;
//   };
class BtTask {
public:
    BtTask() = default;
    virtual ~BtTask() = default;
    BtTask(const BtTask&) = delete;
    BtTask& operator=(const BtTask&) = delete;

    // One tick of the current run, starting a run first when none is going on. When the run ends,
    // children that still run are aborted before this task's exit.
    BtStatus execute(double dt);
    // Ends the run in progress: running children first (deepest first), then this task's exit.
    // Nothing happens when the task is not running.
    void abort();
    bool is_running() const { return running_; }
    // The answer of the last tick (failure before the first one).
    BtStatus get_last_status() const { return last_status_; }

    // The tree this task belongs to, with its agent, variables and random generator.
    BehaviorTree* get_tree() const { return tree_; }
    Node* get_agent() const;
    template <class T>
    T* get_agent_as() const {
        return dynamic_cast<T*>(get_agent());
    }
    Blackboard& blackboard() const;
    RandomNumberGenerator& rng() const;

    // The name the task was built under from a tree file (empty for tasks built in code).
    const std::string& get_task_name() const { return task_name_; }
    void set_task_name(std::string name) { task_name_ = std::move(name); }
    // What tree views show; the task's name unless a task says more.
    virtual std::string get_label() const { return task_name_; }
    // How labels show a tree variable's name: "$skill_target".
    static std::string variable_label(const std::string& name) { return "$" + name; }
    // After a tree file has set the task's parameters: false, with the problem, when they cannot work.
    virtual bool check_params(std::string& problem) const {
        (void)problem;
        return true;
    }

    size_t get_child_count() const { return children_.size(); }
    BtTask* get_child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    BtTask* add_child(std::unique_ptr<BtTask> child);

protected:
    virtual void enter() {}
    virtual BtStatus tick(double dt) = 0;
    virtual void exit() {}

    std::vector<std::unique_ptr<BtTask>> children_;

private:
    friend class BehaviorTree;
    void attach(BehaviorTree* tree);

    BehaviorTree* tree_ = nullptr;
    std::string task_name_;
    bool running_ = false;
    BtStatus last_status_ = BtStatus::FAILURE;
};

}  // namespace eng
