#pragma once

#include <optional>

#include "engine/core/math.h"

namespace quib {

struct ObjectiveTarget;

// Finds an objective's point on the current map.
class QuestAnchorResolver {
public:
    // The first anchor set and found on the map, in order: encounter, bonfire, task prop, spawn point,
    // map space, raw position. Nothing without a map or for a target on another map.
    static std::optional<eng::Vector2> resolve(const ObjectiveTarget* target);
};

}  // namespace quib
