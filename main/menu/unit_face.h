#pragma once

#include <memory>

#include "engine/core/math.h"

namespace eng {
class Node;
}  // namespace eng

namespace quib {

class UnitRoot;

// The face drawn for the unit's figure (the "portrait" scene beside its skeleton), else its name in a
// box of that size; it lets the pointer through.
std::unique_ptr<eng::Node> unit_face(UnitRoot* unit, eng::Vector2 name_size);

}  // namespace quib
