#pragma once

#include "main/game_zone.h"

namespace quib {

// What the act reads and clears of the field: the zone the party is in, whose definition the act
// builds, and the bonfire rest point, which a new day clears. The zone system fills it in, so the act
// need not know the maps.
class ActField {
public:
    virtual ~ActField() = default;
    virtual Zone act_current_zone() const = 0;
    virtual void clear_bonfire_save() = 0;
};

}  // namespace quib
