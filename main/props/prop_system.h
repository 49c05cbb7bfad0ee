#pragma once

#include "engine/core/node.h"

namespace quib {

// Builds the map's props through their factories.
class PropSystem : public eng::Node {};

}  // namespace quib
