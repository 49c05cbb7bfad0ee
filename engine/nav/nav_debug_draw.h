#pragma once

#include "engine/core/canvas_item.h"

namespace eng {

// Draws its tree's built navigation over the game: each polygon filled and outlined, and links as lines
// between their ends. The map adds it under the tree root when its debug drawing is on.
class NavDebugDraw : public CanvasItem {
public:
    NavDebugDraw();
    std::string get_class_name() const override { return "NavDebugDraw"; }
    void _draw(Canvas& canvas) override;

protected:
    void _internal_process(double) override { queue_redraw(); }
};

}  // namespace eng
