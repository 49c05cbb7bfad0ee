/*
 * Keeps a passive's list of sources free of duplicates and computes the effects of two passives.
 */
#include "main/passive/passive.h"

#include <algorithm>

namespace quib {

bool Passive::add_source(const std::string& source) {
    if (std::find(sources.begin(), sources.end(), source) != sources.end()) return false;
    sources.push_back(source);
    return true;
}

bool Passive::remove_source(const std::string& source) {
    auto it = std::find(sources.begin(), sources.end(), source);
    if (it != sources.end()) sources.erase(it);
    return sources.empty();
}

// Asking uses the bonus up: the first call after on_cast_reset returns 0.3, later ones 0, whatever
// the target.
double PrecisePassive::collect_damage_subevent_stagger_bonus(const Skill*, const UnitRoot*) {
    if (consumed_this_cast) return 0.0;
    consumed_this_cast = true;
    return StaggerBonus;
}

double SteadyPassive::modify_overcast_amount(double amount) const {
    // Floored at zero: 2.0 becomes 1.5, 0.3 becomes 0.
    return std::max(0.0, amount - Resistance);
}

}  // namespace quib
