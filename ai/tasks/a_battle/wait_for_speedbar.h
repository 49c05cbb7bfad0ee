#pragma once

#include "engine/ai/blackboard_object.h"
#include "engine/ai/bt_task.h"

namespace quib {
class UnitRoot;

// Fills the speed bar, the only clock of the unit's battle time; holds still while the battle is
// paused. A full bar is emptied and the task succeeds.
class WaitForSpeedbar : public eng::BtTask {
protected:
    eng::BtStatus tick(double dt) override;

private:
    eng::BlackboardObject<UnitRoot> unit_;
};

}  // namespace quib
