#pragma once

#include <algorithm>

#include "engine/core/node2d.h"
#include "engine/core/object.h"

namespace quib {

class UnitRoot;

// Rides with the led hero: its smoothed speed ratio and the followers' formation around it.
class ActiveHeroDriver : public eng::Node2D {
public:
    ActiveHeroDriver() { set_name("ActiveHeroDriver"); }

    eng::WeakRef<UnitRoot> hero;
    // The led hero's speed against its maximum, smoothed; 0 while it stands.
    double speed_ratio = 0.0;

    // Speed over maximum speed, within 0 and 1; 0 without a maximum.
    static double ratio_of(double speed, double max_speed) {
        return max_speed > 0.0 ? std::clamp(speed / max_speed, 0.0, 1.0) : 0.0;
    }
    // Recomputes the followers' slots around the led hero.
    void rebuild_formation();
};

}  // namespace quib
