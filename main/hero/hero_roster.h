#pragma once

#include <vector>

namespace quib {

// What the hero system reads of the roster that owns the heroes; the party system fills it in, so
// the hero records need not know the party.
class HeroRoster {
public:
    virtual ~HeroRoster() = default;
    virtual const std::vector<int>& available_hero_ids() const = 0;
    // The hero chosen at party select but not yet met; 0 for none.
    virtual int pending_hero() const = 0;
};

}  // namespace quib
