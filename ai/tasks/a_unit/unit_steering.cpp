/*
 * Moves a body straight towards a goal by setting its position, and keeps movement_vector and the
 * start and stop signals in line with that.
 */
#include "ai/tasks/a_unit/unit_steering.h"

#include "main/unit/unit_body.h"
#include "main/unit/unit_controllers.h"

namespace quib {

void UnitSteering::halt(UnitController& controller) {
    UnitBody* body = controller.body.get();
    // A body already at rest returns here, so stopped_moving is emitted once per stop.
    if (!body || body->movement_vector == eng::Vector2()) return;
    body->movement_vector = {};
    body->stopped_moving.emit();
}

bool UnitSteering::step(UnitController& controller, eng::Vector2 goal, double radius, double dt) {
    UnitBody* body = controller.body.get();
    if (!body || controller.killed) return false;
    const eng::Vector2 at = body->get_global_position();
    const double distance = at.distance_to(goal);
    if (distance <= radius) {
        halt(controller);
        return true;
    }
    // The stride is capped so the body lands on the radius, not past it: 10 away with radius 4 and
    // a full stride of 9, it moves 6.
    const double stride = std::min(WalkSpeed * body->speed_scalar * dt, distance - radius);
    // This is read before the vector is overwritten, or started_moving would never be emitted.
    const bool was_still = body->movement_vector == eng::Vector2();
    body->movement_vector = at.direction_to(goal);
    body->set_global_position(at + body->movement_vector * stride);
    if (was_still) body->started_moving.emit();
    if (distance - stride <= radius) {
        halt(controller);
        return true;
    }
    return false;
}

}  // namespace quib
