#pragma once

#include "engine/core/node.h"

namespace eng {

// Hands the pointer events nothing else took to the tree's pickable areas: hover follows the pointer,
// and presses reach the areas under it top-most first until one marks the event handled. Unhandled
// input runs the last nodes first, so this node goes early in the tree (first under the root) to
// come after the game's own handlers.
class PointerPicker : public Node {
public:
    std::string get_class_name() const override { return "PointerPicker"; }
    void _unhandled_input(InputEvent& event) override;
};

}  // namespace eng
