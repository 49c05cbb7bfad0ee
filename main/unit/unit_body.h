#pragma once

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/signal.h"

namespace quib {

class UnitRoot;

// The unit's moving body; its movement arrives with the body's own issue.
class UnitBody : public eng::Node2D {
public:
    eng::WeakRef<UnitRoot> unit_root;
    eng::Vector2 movement_vector;
    double speed_scalar = 1.0;
    unsigned nav_layers = 1;
    bool is_dead = false;
    // Knockback leaves it standing (the target dummy).
    bool no_knockback = false;

    eng::Signal<eng::Vector2> facing_check_requested;
    eng::Signal<> started_moving;
    eng::Signal<> stopped_moving;

    virtual void on_dead();
    virtual void on_revived();
};

}  // namespace quib
