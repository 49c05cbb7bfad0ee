#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/unit/controller/unit_controller.h"

namespace quib {

// Keeps its unit walking towards a moving node (another unit, a chat partner) until within the radius.
class FollowNodeController : public UnitController {
public:
    FollowNodeController() { type = Type::FOLLOW_NODE; }
    std::string get_class_name() const override { return "FollowNodeController"; }

    // Any node with a world position (a 2D node or a unit hub); may be swapped while running.
    eng::WeakRef<eng::Node> move_to_node;
    double final_point_radius = DEFAULT_TARGET_DISTANCE;
    bool free_on_arrival = false;
    bool is_navigating = true;

    eng::Signal<> reached_point;

    void end_navigation();
    void kill_node() override;
    void _physics_process(double delta) override;

    // The followed node's world position; false when it is gone or has none.
    static bool position_of(const eng::Node* node, eng::Vector2& out);
};

}  // namespace quib
