#pragma once

#include "engine/ai/bt_task.h"

namespace quib {

// The deck draws its hand and sets its priority skill.
class DrawFromDeck : public eng::BtTask {
protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
