#pragma once

#include <vector>

#include "engine/core/node.h"
#include "main/unit/unit_enums.h"

namespace quib {

class UnitRoot;

// The battle's heat as foe targeting weighs it: the units on either side of a team and how strongly
// each draws the other side's picks. The battle's heat tracker is one, so the targeting need not
// know the battle.
class TargetHeat : public eng::Node {
public:
    // The live units held for `team`'s own side, or for the other side when `enemies`, in the order
    // they joined, put in `out` (emptied first: a caster asking every frame reuses one list).
    virtual void heat_side(UnitTeam team, bool enemies, std::vector<UnitRoot*>& out) = 0;
    // 0 for a unit that is not held.
    virtual double heat_of(const UnitRoot* unit) const = 0;
};

}  // namespace quib
