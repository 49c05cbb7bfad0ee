#pragma once

#include "engine/ai/bt_task.h"

namespace quib {

// Casts the deck's priority skill; target dummies cast nothing.
class CastSkill : public eng::BtTask {
protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
