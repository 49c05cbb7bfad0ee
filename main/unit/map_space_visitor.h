#pragma once

namespace quib {

class MapSpace;

// A body that reports the map spaces it stands in (a unit, the guide arrow).
class MapSpaceVisitor {
public:
    virtual ~MapSpaceVisitor() = default;
    virtual void map_space_entered(MapSpace* map_space) = 0;
    virtual void map_space_exited(MapSpace* map_space) = 0;
};

}  // namespace quib
