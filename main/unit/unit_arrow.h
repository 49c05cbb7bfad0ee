#pragma once

#include <vector>

#include "engine/core/node2d.h"

namespace quib {

class UnitRoot;

// The marker under a unit: which kinds it shows decides its look.
class UnitArrow : public eng::Node2D {
public:
    enum class ArrowType { DEFAULT, FOE, ACTIVE_HERO, EVENT, DEATH };

    eng::WeakRef<UnitRoot> unit_root;
    // Sorted; one entry per holder of a reason.
    std::vector<ArrowType> current_types{ArrowType::DEFAULT};

    virtual void add_type(ArrowType type);
    virtual void remove_type(ArrowType type);
    bool has_type(ArrowType type) const;
};

}  // namespace quib
