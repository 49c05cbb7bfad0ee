#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

class UnitBody;

// A child of a unit's body that decides each physics step where the unit wants to go and writes the
// body's movement request. Controllers are made through the unit facade only.
class UnitController : public eng::Node {
public:
    enum class Type { INPUT, MOVE_TO, FOLLOW_NODE };

    static constexpr double SLOWDOWN_RADIUS = 40.0;
    static constexpr double DEFAULT_TARGET_DISTANCE = 10.0;

    Type type = Type::INPUT;
    // Set by the facade before the controller enters the tree.
    eng::WeakRef<UnitBody> unit_body;

    // Full speed from the slowdown radius out; the square root keeps the last stretch brisk.
    static double compute_arrival_throttle(double distance);

    // Stops the controller at once and frees it at the end of the frame.
    virtual void kill_node();

protected:
    // Points the body's agent at `target` with the arrival tolerance; true when the walk is over.
    bool aim_agent(eng::Vector2 target, double tolerance);
    // Heads for the agent's next path point at the given throttle.
    void steer(double throttle);
    // Stops processing and queues the free; false when the controller was already going.
    bool stop_and_free();
};

}  // namespace quib
