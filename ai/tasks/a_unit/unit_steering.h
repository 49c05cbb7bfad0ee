#pragma once

#include "engine/core/math.h"

namespace quib {

class UnitController;

// Walks a unit's body for its movement controller, one frame at a time. The battle's approach and
// slot tasks move units only through here.
class UnitSteering {
public:
    static constexpr double WalkSpeed = 360.0;

    // Moves the controller's body towards `goal`; true, with the body stopped, once it is within
    // `radius` of it. A controller that is switched off or has no body moves nothing.
    static bool step(UnitController& controller, eng::Vector2 goal, double radius, double dt);
    // Stops the body where it stands.
    static void halt(UnitController& controller);
};

}  // namespace quib
