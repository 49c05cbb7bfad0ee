#pragma once

#include "engine/core/node.h"

namespace quib {

// Opens and closes the developer menus on the root scene's MaxLayer.
class DebugFuncs : public eng::Node {
public:
    bool is_debug_menu_open() const { return false; }
};

}  // namespace quib
