#include "main/props/prop_system.h"

#include "engine/scene/node_registry.h"
#include "main/props/prop.h"
#include "main/props/prop_sort_body.h"
#include "main/zone/map_nodes/dist_polygon/prop_factory.h"

namespace quib {

void PropSystem::_ready() {
    auto factory = std::make_unique<GroveTreeFactory>();
    factory->set_name("GroveTreeFactory");
    current_tree_factory = static_cast<PropFactory*>(add_child(std::move(factory)));
}

void PropSystem::register_prop_node_types(eng::NodeRegistry& r) {
    r.add<Prop>("Prop");
    r.add<GroveTree>("GroveTree");
    r.add<PropHolder, eng::Node2D>("PropHolder");
    r.add<PropSortBody>("PropSortBody");
}

}  // namespace quib
