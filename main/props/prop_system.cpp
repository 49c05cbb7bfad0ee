/*
 * Creates the tree factory by its registered name; the child list owns it and the member only
 * watches it.
 */
#include "main/props/prop_system.h"

#include "engine/scene/node_registry.h"

namespace quib {

void PropSystem::_ready() {
    const eng::NodeTypeInfo* type = eng::node_registry().find(TreeFactoryType);
    // Without a registered type, current_tree_factory stays empty.
    if (!type) return;
    std::unique_ptr<eng::Node> factory = type->create();
    factory->set_name(TreeFactoryType);
    current_tree_factory = add_child(std::move(factory));
}

}  // namespace quib
