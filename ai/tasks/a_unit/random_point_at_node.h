#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Picks a point in a disc around a node held in a tree variable (a follower's formation slot).
class RandomPointAtNode : public eng::BtTask {
    ENG_CLASS_STATIC(RandomPointAtNode)
public:
    eng::StringName node_var = "formation_node";
    eng::StringName move_to_var = "move_to_position";
    // When set, the radius comes from this variable, with `fallback_radius` when it is missing.
    eng::StringName radius_var;
    double fallback_radius = 40.0;
    std::string get_label() const override;

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
