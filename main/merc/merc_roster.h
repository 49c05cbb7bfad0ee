#pragma once

#include <vector>

namespace quib {

// What hiring and loading mercenaries needs of the roster that owns them; the party system fills it
// in, so the mercenary records need not know the party.
class MercRoster {
public:
    virtual ~MercRoster() = default;
    virtual const std::vector<int>& available_merc_ids() const = 0;
    virtual int allocate_unit_id() = 0;
    virtual void add_merc_to_available(int id) = 0;
    virtual void add_to_loadout(int id) = 0;
};

}  // namespace quib
