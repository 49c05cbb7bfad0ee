#pragma once

#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "main/unit/unit_enums.h"

namespace quib {

class UnitRoot;

// One side's layout in a battle; its slots come with the formations' own work.
class BattleFormation : public eng::Node2D {
public:
    UnitTeam team = UnitTeam::PARTY;
    // The foe side's list, shared with the battle interface.
    std::vector<eng::WeakRef<UnitRoot>> foes;
};

}  // namespace quib
