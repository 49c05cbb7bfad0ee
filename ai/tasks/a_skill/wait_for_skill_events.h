#pragma once

#include <memory>

#include "engine/ai/bt_task.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

class UnitRoot;

// Turns the cast animation's events into the skill's hits until the animation completes. A unit
// without a skeleton lands its hits as a figure without the animation would, so its turn ends.
class WaitForSkillEvents : public eng::BtTask {
protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    void land_hit();

    bool finished_ = false;
    bool no_ai_ = false;
    // Said once for a unit fighting without a skeleton.
    bool warned_without_skeleton_ = false;
    eng::WeakRef<UnitRoot> caster_;
    eng::WeakRef<eng::Object> skeleton_;
    eng::Connection event_;
    eng::Connection complete_;
    // Hits landed without a skeleton arrive a frame later; a run that has ended by then ignores them.
    std::shared_ptr<bool> fallback_live_;
};

}  // namespace quib
