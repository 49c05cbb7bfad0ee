#pragma once

#include "engine/core/node2d.h"

namespace quib {

class UnitRoot;

// The slot a mount sits in.
class UnitMount : public eng::Node2D {
public:
    eng::WeakRef<UnitRoot> unit_root;
};

// A sprite under the figure.
class GroundShadow : public eng::Node2D {};

}  // namespace quib
