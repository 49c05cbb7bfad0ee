#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/variant.h"

namespace quib {

class UnitRoot;

namespace field_tasks {

// The nearest other live unit of the current map strictly within `radius`; the first on the list wins
// a tie.
UnitRoot* nearest_unit(const UnitRoot* unit, double radius);
// The other live units of the current map, in order.
std::vector<UnitRoot*> other_units(const UnitRoot* unit);
// A wander polygon bounds points only with three corners or more.
bool polygon_bounds(const eng::PackedVector2Array& polygon);
bool has_chat_partner(const UnitRoot* unit);

}  // namespace field_tasks
}  // namespace quib
