#pragma once

#include "engine/core/math.h"

namespace eng {
class Blackboard;
class Node;
class StringName;
}  // namespace eng

namespace quib {

// What the field tasks share: where a tree variable's node stands, and even draws over a disc.
struct FieldPoints {
    // The world position of the node held in the variable (a unit's body or a 2D node); false when
    // the variable holds no such node or it has been freed.
    static bool node_position(const eng::Blackboard& vars, const eng::StringName& var, eng::Vector2& out);
    // A point spread evenly over the disc's area, from the engine's cosmetic generator.
    static eng::Vector2 uniform_disc_point(eng::Vector2 centre, double radius);
    // The variable's real number, or the fallback when the variable name is empty or it holds none.
    static double real_or(const eng::Blackboard& vars, const eng::StringName& var, double fallback);
};

}  // namespace quib
