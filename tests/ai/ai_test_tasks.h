#pragma once
// Leaf tasks for the behaviour-tree tests: they answer from a script and write what happens to them
// into a journal the test reads.

#include <memory>
#include <string>
#include <vector>

#include "engine/ai/behavior_tree.h"
#include "engine/ai/bt_task.h"
#include "engine/ai/bt_task_registry.h"
#include "engine/core/class_info.h"

namespace ai_test {

using eng::BtStatus;
constexpr BtStatus S = BtStatus::SUCCESS;
constexpr BtStatus F = BtStatus::FAILURE;
constexpr BtStatus R = BtStatus::RUNNING;

using Journal = std::vector<std::string>;

// Answers its script tick by tick (the last answer again once the script is used up); every run
// starts the script afresh.
class ScriptedTask : public eng::BtTask {
public:
    ScriptedTask(std::string name, std::vector<BtStatus> script, Journal* journal)
        : name_(std::move(name)), script_(std::move(script)), journal_(journal) {}

    int enters = 0;
    int ticks = 0;
    int exits = 0;

protected:
    void enter() override {
        ++enters;
        step_ = 0;
        if (journal_) journal_->push_back("enter " + name_);
    }
    BtStatus tick(double) override {
        ++ticks;
        if (journal_) journal_->push_back("tick " + name_);
        BtStatus s = script_.empty() ? S : script_[std::min(step_, script_.size() - 1)];
        ++step_;
        return s;
    }
    void exit() override {
        ++exits;
        if (journal_) journal_->push_back("exit " + name_);
    }

private:
    std::string name_;
    std::vector<BtStatus> script_;
    Journal* journal_;
    size_t step_ = 0;
};

// A task a tree file can name: answers `answer` ("success", "failure", "running") and counts runs in
// the tree variable named by `count_var`.
class CountRunsTask : public eng::BtTask {
    ENG_CLASS_STATIC(CountRunsTask)
public:
    std::string answer = "success";
    eng::StringName count_var = "runs";
    double weight = 1.0;

protected:
    void enter() override;
    BtStatus tick(double dt) override;
};

// The tasks above under "count_runs", in the global registry too (trees named by scenes use that one).
void register_test_tasks(eng::BtTaskRegistry& registry);
void register_test_tasks_globally();

}  // namespace ai_test
