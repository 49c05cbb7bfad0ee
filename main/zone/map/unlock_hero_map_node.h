#pragma once

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace quib {

class UnitRoot;

// Where the second hero picked at party select waits, dormant, on the first map until the map's
// script brings it into the party as the last follower.
class UnlockHeroMapNode : public eng::Node2D {
public:
    static constexpr const char* ZONE_DATA_KEY = "hero_unlocked";
    static constexpr const char* UnlockedEntry = ZONE_DATA_KEY;

    UnlockHeroMapNode();
    std::string get_class_name() const override { return "UnlockHeroMapNode"; }

    // The waiting hero on the map, once placed.
    eng::WeakRef<UnitRoot> pending_unit;

    // The hero joins: recorded for the zone, entered in the loadout, given its formation place and
    // woken; then the node goes.
    eng::Task<void> unlock();

protected:
    void _ready() override;

private:
    void on_map_units_placed();
    bool unlocking_ = false;
};

}  // namespace quib
