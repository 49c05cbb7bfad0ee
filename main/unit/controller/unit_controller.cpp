/*
 * Turns a target point into the body's movement_vector: aim_agent hands the target to the agent
 * and tells whether the walk is over, and steer writes a direction scaled by the throttle.
 */
#include "main/unit/controller/unit_controller.h"

#include <cmath>

#include "main/unit/unit_body.h"

namespace quib {

double UnitController::compute_arrival_throttle(double distance) {
    // A distance of 10 gives sqrt(10 / 40) = 0.5; from 40 outward the clamp holds it at 1.
    return std::sqrt(eng::clamp(distance / SLOWDOWN_RADIUS, 0.0, 1.0));
}

void UnitController::kill_node() { stop_and_free(); }

bool UnitController::stop_and_free() {
    if (is_queued_for_deletion()) return false;
    set_physics_process(false);
    set_process_unhandled_input(false);
    queue_free();
    return true;
}

bool UnitController::aim_agent(eng::Vector2 target, double tolerance) {
    UnitBody* body = unit_body.get();
    eng::NavigationAgent2D* agent = body ? body->get_nav_agent() : nullptr;
    // Without a body or agent the walk counts as over.
    if (!agent) return true;
    agent->set_target_desired_distance(tolerance);
    agent->set_target_position(target);
    return agent->is_navigation_finished();
}

void UnitController::steer(double throttle) {
    UnitBody* body = unit_body.get();
    eng::NavigationAgent2D* agent = body ? body->get_nav_agent() : nullptr;
    if (!agent) return;
    const eng::Vector2 next = agent->get_next_path_position();
    body->movement_vector = (next - body->get_global_position()).normalized() * throttle;
}

}  // namespace quib
