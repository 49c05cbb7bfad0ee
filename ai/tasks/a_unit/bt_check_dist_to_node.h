#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Whether the unit stands within (or beyond) a distance of a node held in a tree variable.
class BtCheckDistToNode : public eng::BtTask {
    ENG_CLASS_STATIC(BtCheckDistToNode)
public:
    eng::StringName node_var = "target_node";
    // When set, the threshold comes from this variable, with `fallback_distance` when it is missing.
    eng::StringName distance_var;
    double fallback_distance = 60.0;
    bool check_within = true;
    std::string get_label() const override;

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
