#pragma once

#include <string>

#include "main/zone/zone_glob.h"

namespace quib {

// The zone and map the party stands on: the debug zone and no map without a zone system.
struct QuestPlace {
    Zone zone = Zone::DEBUG_ZONE;
    std::string map_name;
    bool has_zone_system = false;
};
QuestPlace current_place();

}  // namespace quib
