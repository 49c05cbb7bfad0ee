#pragma once

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"

namespace quib {

class MapSpace;

// Makes units standing on the ground in front of a prop draw over it: its overlap area's polygon
// becomes a map space of its own, placed right after the prop's space.
class PropSortBody : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "PropSortBody"; }

    eng::WeakRef<MapSpace> front_space;
    eng::WeakRef<MapSpace> prop_space;

protected:
    void _ready() override;
    void _exit_tree() override;
};

}  // namespace quib
