#pragma once

#include <vector>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"

namespace eng {

// A task that runs its children in an order: the file order, or with `random` a fresh shuffle from
// the tree's generator at the start of every run.
class BtComposite : public BtTask {
public:
    explicit BtComposite(bool random = false) : random_(random) {}
    bool is_random() const { return random_; }

protected:
    void enter() override;
    BtTask* child_in_order(size_t i) const { return children_[order_[i]].get(); }

private:
    bool random_;
    std::vector<size_t> order_;
};

// Runs its children one after another until one answers `stop`, which it answers then; when none
// does, the other of success and failure.
class BtOrdered : public BtComposite {
protected:
    BtOrdered(BtStatus stop, bool random) : BtComposite(random), stop_(stop) {}
    void enter() override;
    BtStatus tick(double dt) override;

private:
    BtStatus stop_;
    size_t current_ = 0;
};

// Fails with the first child that fails, succeeds when all have.
class BtSequence : public BtOrdered {
public:
    explicit BtSequence(bool random = false) : BtOrdered(BtStatus::FAILURE, random) {}
};

// Succeeds with the first child that succeeds, fails when all have.
class BtSelector : public BtOrdered {
public:
    explicit BtSelector(bool random = false) : BtOrdered(BtStatus::SUCCESS, random) {}
};

// Ticks every unfinished child each tick. With the default policies it succeeds once all children
// have succeeded and fails as soon as one fails; "one" and "all" set either side. Failure is judged
// first, and a run whose children have all finished without meeting either policy fails. Children
// still running when it finishes are aborted.
class BtParallel : public BtComposite {
    ENG_CLASS_STATIC(BtParallel)
public:
    enum class Policy { ALL, ONE };
    using BtComposite::BtComposite;

    Policy success_policy = Policy::ALL;
    Policy failure_policy = Policy::ONE;

    bool check_params(std::string& problem) const override;

protected:
    void enter() override;
    BtStatus tick(double dt) override;

private:
    std::string get_success_policy() const;
    void set_success_policy(const std::string& text);
    std::string get_failure_policy() const;
    void set_failure_policy(const std::string& text);

    std::vector<BtStatus> results_;
    std::string bad_policy_;
};

}  // namespace eng
