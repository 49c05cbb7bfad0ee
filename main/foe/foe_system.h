#pragma once

#include <map>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

class UnitRoot;

// The foes of the running session by encounter, the slain count and the last victory's experience.
class FoeSystem : public eng::Node {
public:
    std::map<int, std::vector<eng::WeakRef<UnitRoot>>> active_foes;
    int foes_slain = 0;
    int last_battle_xp = 0;

    virtual void reset_active_system_vars();
    virtual void save_from_system();
    virtual void load_from_save();
};

}  // namespace quib
