#pragma once

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "main/zone/map/on_off_area.h"

namespace quib {

class UnitRoot;

// Where the second hero picked at party select waits, dormant, on the first map; talking to it there
// ("interact" beside it) brings it into the party as the last follower.
class UnlockHeroMapNode : public OnOffArea {
    ENG_CLASS(UnlockHeroMapNode)
public:
    static constexpr const char* UnlockedEntry = "hero_unlocked";
    static constexpr double TalkRadius = 90.0;

    UnlockHeroMapNode();
    std::string get_class_name() const override { return "UnlockHeroMapNode"; }

    // The waiting hero on the map, once placed.
    eng::WeakRef<UnitRoot> pending_unit;

    // The hero joins: recorded for the zone, entered in the loadout, given its formation place and
    // woken; then the node goes.
    eng::Task<void> unlock();

protected:
    void _ready() override;
    void on_used() override;

private:
    void on_map_units_placed();
    bool unlocking_ = false;
};

}  // namespace quib
