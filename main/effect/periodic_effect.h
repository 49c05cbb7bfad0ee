#pragma once

#include "main/effect/effect.h"

namespace quib {

// An effect whose on_tick comes once every `period` of its unit's battle time; the period is counted
// before the effect's own time wears down.
template <typename Base>
class PeriodicEffect : public Base {
public:
    template <typename Kind>
    PeriodicEffect(Kind kind, eng::Object* source, double duration, double period)
        : Base(kind, source, duration), period_(period) {}
    void tick(double delta) override {
        this->_count_period(delta, period_);
        Base::tick(delta);
    }

private:
    double period_;
};

}  // namespace quib
