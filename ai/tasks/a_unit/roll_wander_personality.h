#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Gives the unit its lasting wander traits once; later runs change nothing.
class RollWanderPersonality : public eng::BtTask {
public:
    std::string get_label() const override { return "Roll Wander Personality"; }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
