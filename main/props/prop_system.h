#pragma once

#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

// The root scene's keeper of the map's prop factories.
class PropSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "PropSystem";
    // The factory type, made through the node registry: the factories are map nodes.
    static constexpr std::string_view TreeFactoryType = "GroveTreeFactory";

    std::string get_class_name() const override { return "PropSystem"; }

    eng::WeakRef<eng::Node> current_tree_factory;
    // Never set: grass is baked with its map.
    eng::WeakRef<eng::Node> current_grass_factory;

protected:
    void _ready() override;
};

}  // namespace quib
