#pragma once

#include "engine/core/node2d.h"
#include "engine/core/signal.h"

namespace quib {

// What the units know of a map space: a y-sorted region they stand in and sort under, which lights
// up while the led hero stands in it. The map's spaces are these.
class MapSpaceBase : public eng::Node2D {
public:
    eng::Signal<> became_active_hero_space;
    eng::Signal<> lost_active_hero_space;
};

// A body that reports the map spaces it stands in (a unit, the guide arrow).
class MapSpaceVisitor {
public:
    virtual ~MapSpaceVisitor() = default;
    virtual void map_space_entered(MapSpaceBase* map_space) = 0;
    virtual void map_space_exited(MapSpaceBase* map_space) = 0;
};

}  // namespace quib
