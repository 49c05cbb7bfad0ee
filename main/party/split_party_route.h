#pragma once

#include <string>
#include <vector>

#include "main/game_zone.h"

namespace eng {
class Variant;
}

namespace quib {

// One route of a split-party exit: what the split screen shows of it and where its group goes.
struct SplitPartyRoute {
    std::string route_name;
    std::string route_desc;
    std::string foe_types;
    std::string to_map_name;
    Zone to_zone = Zone::DEBUG_ZONE;
    // The fewest units the route's group must hold before the split can be confirmed.
    int min_heroes = 1;

    // A route from an exit's list entry (a dictionary of the fields above); missing fields keep their
    // defaults.
    static SplitPartyRoute from_variant(const eng::Variant& value);
};

}  // namespace quib
