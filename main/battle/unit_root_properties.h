#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

class BattleFormation;
class UnitBattleStateHSM;
class UnitRoot;

// One unit's place in the running battle; membership of the system's map means the unit is fighting.
// A record of its own, so the unit's trees can hold it as a variable.
class UnitRootBattleProperties : public eng::Object {
public:
    std::string get_class_name() const override { return "UnitRootBattleProperties"; }

    eng::WeakRef<BattleFormation> formation;
    eng::WeakRef<UnitBattleStateHSM> battle_behavior;
    eng::WeakRef<UnitRoot> unit_root;
    // The system's death check on the unit's `died`; none for companions.
    eng::Connection death_callable;
};

}  // namespace quib
