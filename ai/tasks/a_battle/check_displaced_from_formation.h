#pragma once

#include <string>

#include "engine/ai/blackboard_object.h"
#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"

namespace quib {
class BattleFormation;
class UnitRoot;

// Succeeds when the unit stands farther than the threshold from its formation slot.
class CheckDisplacedFromFormation : public eng::BtTask {
    ENG_CLASS_STATIC(CheckDisplacedFromFormation)
public:
    double displacement_threshold = 30.0;
    std::string get_label() const override;

protected:
    eng::BtStatus tick(double dt) override;

private:
    eng::BlackboardObject<BattleFormation> formation_;
    eng::BlackboardObject<UnitRoot> unit_;
};

}  // namespace quib
