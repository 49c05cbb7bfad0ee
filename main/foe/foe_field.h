#pragma once

namespace quib {

class UnitRoot;

// The map a removed foe is taken off; the zone system fills it in, so the foe roster need not know the
// maps.
class FoeField {
public:
    virtual ~FoeField() = default;
    virtual void remove_foe_from_map(UnitRoot* foe) = 0;
};

}  // namespace quib
