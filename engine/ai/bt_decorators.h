#pragma once

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"

namespace eng {

// A task with exactly one child whose answer it shapes.
class BtDecorator : public BtTask {
protected:
    BtTask* child() const { return children_.front().get(); }
};

// Success becomes failure and failure success.
class BtInvert : public BtDecorator {
protected:
    BtStatus tick(double dt) override;
};

// Succeeds whenever the child finishes.
class BtAlwaysSucceed : public BtDecorator {
protected:
    BtStatus tick(double dt) override;
};

// Fails whenever the child finishes.
class BtAlwaysFail : public BtDecorator {
protected:
    BtStatus tick(double dt) override;
};

// Runs the child `count` times in a row (forever when count is 0 or less), one run per tick, and
// succeeds after the last; a failing run fails the repeat.
class BtRepeat : public BtDecorator {
    ENG_CLASS_STATIC(BtRepeat)
public:
    int64_t count = 1;

protected:
    void enter() override;
    BtStatus tick(double dt) override;

private:
    int64_t done_ = 0;
};

// After a run of the child ends, however it ends, the decorator fails at once for `duration`
// seconds of the tree's time without running the child.
class BtCooldown : public BtDecorator {
    ENG_CLASS_STATIC(BtCooldown)
public:
    double duration = 0.0;
    bool check_params(std::string& problem) const override;

protected:
    void enter() override;
    BtStatus tick(double dt) override;
    void exit() override;

private:
    double ready_at_ = 0.0;
    bool cooling_ = false;
};

// Fails, aborting the child, when the child is still running once `duration` seconds have passed
// since the run began.
class BtTimeLimit : public BtDecorator {
    ENG_CLASS_STATIC(BtTimeLimit)
public:
    double duration = 1.0;
    bool check_params(std::string& problem) const override;

protected:
    void enter() override;
    BtStatus tick(double dt) override;

private:
    double elapsed_ = 0.0;
};

// Runs the child until it has finished once in the tree's life; later runs answer at once with
// failure, or success when `later` is "success".
class BtRunOnce : public BtDecorator {
    ENG_CLASS_STATIC(BtRunOnce)
public:
    BtStatus later = BtStatus::FAILURE;
    bool check_params(std::string& problem) const override;

protected:
    BtStatus tick(double dt) override;

private:
    std::string get_later() const;
    void set_later(const std::string& text);

    bool done_ = false;
    std::string bad_later_;
};

}  // namespace eng
