#pragma once

#include "engine/ai/bt_task.h"

namespace quib {

// Waits until the unit stands still and one frame more, then faces the other side.
class TurnAfterStop : public eng::BtTask {
protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;

private:
    enum class Phase { MOVING, SETTLING, DONE };
    Phase phase_ = Phase::MOVING;
};

}  // namespace quib
