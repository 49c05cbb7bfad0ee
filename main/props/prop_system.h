#pragma once

#include <string_view>

#include "engine/core/node.h"

namespace quib {

// Builds the map's props through their factories.
class PropSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "PropSystem";
};

}  // namespace quib
