#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Moves the wander home to another of the unit's anchors, never the same one twice running.
class CycleWanderAnchor : public eng::BtTask {
    ENG_CLASS_STATIC(CycleWanderAnchor)
public:
    eng::StringName start_pos_var = "starting_pos";
    eng::StringName anchors_var = "anchor_positions";
    eng::StringName last_index_var = "last_anchor_index";
    std::string get_label() const override { return "Cycle Wander Anchor"; }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
