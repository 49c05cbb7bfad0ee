#pragma once

#include <memory>
#include <string>
#include <vector>

#include "main/game_zone.h"

namespace quib {

class UnitData;

// The party chosen at party select: the heroes' records in the order chosen, and where the run begins.
struct PartySelectSelection {
    std::vector<std::shared_ptr<UnitData>> data_array;
    std::string first_map;
    Zone zone = Zone::IMPERIUM_PRISON;
};

}  // namespace quib
