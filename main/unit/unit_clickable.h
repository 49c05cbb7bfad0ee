#pragma once

#include "engine/core/node2d.h"
#include "engine/core/signal.h"

namespace quib {

class UnitRoot;

// The pointer-pickable area under the body.
class UnitClickable : public eng::Node2D {
public:
    eng::WeakRef<UnitRoot> unit_root;
    bool enabled = false;
    int adopted_shapes = 0;

    eng::Signal<UnitRoot*> clicked;

    void set_enabled(bool on) { enabled = on; }
    // Takes over the shapes of the skeleton's hitbox node.
    void adopt_shapes_from(eng::Node* hitbox);
};

}  // namespace quib
