#pragma once

#include "engine/core/canvas_item.h"

namespace eng {

// Draws every collision object of its tree's physics world over the game: static colliders in blue,
// moving bodies in orange, monitoring areas in green (brighter while something is inside), areas
// that do not monitor in grey. The world adds it under the tree root when its debug drawing is on.
class PhysicsDebugDraw : public CanvasItem {
public:
    PhysicsDebugDraw();
    std::string get_class_name() const override { return "PhysicsDebugDraw"; }
    void _draw(Canvas& canvas) override;

protected:
    void _internal_process(double) override { queue_redraw(); }
};

}  // namespace eng
