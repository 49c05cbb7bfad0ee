#pragma once

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Writes the unit's formation slot, in world coordinates, to a variable.
class FindBattleFormation : public eng::BtTask {
    ENG_CLASS_STATIC(FindBattleFormation)
public:
    eng::StringName move_to_var = "move_to_position";

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
