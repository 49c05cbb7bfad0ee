#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

class FollowNodeController;

// Keeps the unit following a node for as long as the tree runs this task.
class FollowNode : public eng::BtTask {
    ENG_CLASS_STATIC(FollowNode)
public:
    eng::StringName move_to_node_var = "move_to_node";
    double final_point_radius = 75.0;

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    eng::WeakRef<FollowNodeController> controller_;
};

}  // namespace quib
