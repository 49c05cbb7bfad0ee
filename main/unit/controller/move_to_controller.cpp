/*
 * Re-aims the unit's agent at one fixed point on each physics step and steers the body there until
 * the agent reports the walk finished. Arrival and kill_node both empty the root's controller slot
 * before queuing the free.
 */
#include "main/unit/controller/move_to_controller.h"

#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"

namespace quib {

void MoveToController::release_hub_slot() {
    UnitBody* body = unit_body.get();
    UnitRoot* root = body ? body->unit_root.get() : nullptr;
    // The slot is cleared only while it still names this controller, so a successor already stored
    // there keeps its place.
    if (root && root->move_to_controller.get() == this) root->move_to_controller.reset();
}

void MoveToController::kill_node() {
    if (is_queued_for_deletion()) return;
    release_hub_slot();
    stop_and_free();
}

void MoveToController::_physics_process(double) {
    UnitBody* body = unit_body.get();
    if (!body) return;
    // The agent may still hold the finish of an earlier walk to this very point.
    if (!started_) {
        started_ = true;
        eng::NavigationAgent2D* agent = body->get_nav_agent();
        if (agent && agent->get_target_position() == move_to_point) agent->walk_again();
    }
    if (aim_agent(move_to_point, DEFAULT_TARGET_DISTANCE)) {
        reached_point.emit();
        release_hub_slot();
        stop_and_free();
        return;
    }
    steer(compute_arrival_throttle(body->get_global_position().distance_to(move_to_point)));
}

}  // namespace quib
