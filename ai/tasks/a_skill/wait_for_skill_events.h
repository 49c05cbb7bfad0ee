#pragma once

#include "engine/ai/bt_task.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

// Turns the cast animation's events into the skill's hits until the animation completes.
class WaitForSkillEvents : public eng::BtTask {
protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    bool finished_ = false;
    bool no_ai_ = false;
    eng::WeakRef<eng::Object> skeleton_;
    eng::Connection event_;
    eng::Connection complete_;
};

}  // namespace quib
