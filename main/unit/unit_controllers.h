#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace quib {

class UnitBody;

// Movement controllers live under the body; their steering arrives with their own issue.
class UnitController : public eng::Node {
public:
    eng::WeakRef<UnitBody> body;
    bool killed = false;
    // Ends the controller at the end of the frame.
    void kill_node();
};

class UnitInputController : public UnitController {};

class UnitMoveToController : public UnitController {
public:
    eng::Vector2 target_point;
    eng::Signal<> reached_point;
};

class UnitFollowNodeController : public UnitController {
public:
    eng::WeakRef<eng::Node> target_node;
    double final_point_radius = 0.0;
    bool free_on_arrival = false;
    eng::Signal<> reached_point;
};

}  // namespace quib
