#pragma once

namespace quib {

// The share of their maximum health that heroes revived after a lost battle come back with; the
// chief system holds it, so the defeat pop-up need not know the chief.
class DefeatRevive {
public:
    virtual ~DefeatRevive() = default;
    virtual double defeat_revive_share() const = 0;
};

}  // namespace quib
