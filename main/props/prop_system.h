#pragma once

#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace eng {
class NodeRegistry;
}

namespace quib {

class PropFactory;

// The root scene's keeper of the map's prop factories.
class PropSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "PropSystem";

    std::string get_class_name() const override { return "PropSystem"; }

    eng::WeakRef<PropFactory> current_tree_factory;
    // Never set: grass is baked with its map.
    eng::WeakRef<PropFactory> current_grass_factory;

    // Props, trees, holders, fade areas and sort bodies, as map scenes name them.
    static void register_prop_node_types(eng::NodeRegistry& r);

protected:
    void _ready() override;
};

}  // namespace quib
