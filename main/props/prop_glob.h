#pragma once

#include "main/log_tag.h"

namespace eng {
class NodeRegistry;
}

namespace quib {

// The map props' facade: their log tag and the node types map scenes build them from.
class PropGlob {
public:
    static constexpr LogTag Log{"[Props]"};
    static void register_prop_node_types(eng::NodeRegistry& registry);
};

}  // namespace quib
