#include "main/unit/unit_arrow.h"

#include <algorithm>

namespace quib {

void UnitArrow::add_type(ArrowType type) {
    current_types.insert(std::upper_bound(current_types.begin(), current_types.end(), type), type);
}

void UnitArrow::remove_type(ArrowType type) {
    auto it = std::find(current_types.begin(), current_types.end(), type);
    if (it != current_types.end()) current_types.erase(it);
}

bool UnitArrow::has_type(ArrowType type) const {
    return std::find(current_types.begin(), current_types.end(), type) != current_types.end();
}

}  // namespace quib
