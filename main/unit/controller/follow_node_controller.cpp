/*
 * Each physics step looks up the followed node's position, aims the agent at it and either steers
 * or reports arrival. The unit stands still inside the radius and sets off again when the target
 * leaves it, so reached_point fires once per arrival.
 */
#include "main/unit/controller/follow_node_controller.h"

#include "engine/core/node2d.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"

namespace quib {

bool FollowNodeController::position_of(const eng::Node* node, eng::Vector2& out) {
    // Units are tested first because one without a body must count as having no position; out is
    // left untouched on false.
    if (const auto* unit = dynamic_cast<const UnitRoot*>(node)) {
        if (!unit->get_unit_body()) return false;
        out = unit->get_global_position();
        return true;
    }
    if (const auto* placed = dynamic_cast<const eng::Node2D*>(node)) {
        out = placed->get_global_position();
        return true;
    }
    return false;
}

void FollowNodeController::end_navigation() {
    is_navigating = false;
    reached_point.emit();
    if (free_on_arrival) kill_node();
}

void FollowNodeController::kill_node() {
    if (is_queued_for_deletion()) return;
    UnitBody* body = unit_body.get();
    UnitRoot* root = body ? body->unit_root.get() : nullptr;
    // Clears the hub's reference only if it still names this controller, so a successor already
    // installed there is kept.
    if (root && root->follow_node_controller.get() == this) root->follow_node_controller.reset();
    stop_and_free();
}

void FollowNodeController::_physics_process(double) {
    UnitBody* body = unit_body.get();
    eng::Vector2 target;
    if (!body || !position_of(move_to_node.get(), target)) return;
    if (aim_agent(target, final_point_radius)) {
        if (is_navigating) end_navigation();
        return;
    }
    is_navigating = true;
    steer(compute_arrival_throttle(body->get_global_position().distance_to(target)));
}

}  // namespace quib
