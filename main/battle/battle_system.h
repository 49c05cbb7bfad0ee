#pragma once

#include "engine/core/node.h"

namespace quib {

// Runs a battle between the party and an encounter's foes.
class BattleSystem : public eng::Node {
public:
    bool is_active = false;

    // The teardown: every battle part freed and the battle marked inactive.
    virtual void end_battle();
    // Tears a running battle down without announcing its end.
    virtual void reset_active_system_vars();
};

}  // namespace quib
