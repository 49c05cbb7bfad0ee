#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"

namespace quib {

// The unit a passive manager serves, as the passives see it: the passive ids its record keeps, and
// the signal that ends each of its casts. The unit's hub is one, so the passives need not know units.
class PassiveHolder {
public:
    virtual ~PassiveHolder() = default;
    virtual std::vector<std::string> saved_passive_ids() const = 0;
    // None while the unit has no battle state.
    virtual eng::Signal<>* casting_exited_signal() = 0;
};

}  // namespace quib
