/*
 * Keeps a list of weak references to the units that have a plate; adding skips null and units
 * already listed, and removing also sweeps out entries whose unit is gone.
 */
#include "main/battle/interface/battle_screens.h"

#include <algorithm>

#include "main/unit/unit_root.h"

namespace quib {

void UnitPlateManager::add_unit(UnitRoot* unit) {
    if (!unit || has_plate(unit)) return;
    units_.emplace_back(unit);
}

void UnitPlateManager::remove_unit(UnitRoot* unit) {
    std::erase_if(units_, [unit](const auto& ref) { return !ref || ref.get() == unit; });
}

bool UnitPlateManager::has_plate(const UnitRoot* unit) const {
    return std::any_of(units_.begin(), units_.end(), [unit](const auto& ref) { return ref.get() == unit; });
}

}  // namespace quib
