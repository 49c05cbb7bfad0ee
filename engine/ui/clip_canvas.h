#pragma once

#include "engine/core/math.h"

namespace eng {

class Canvas;

// Copies `src`'s drawing into `dst`, cut to `clip` (a rectangle in the space `to_clip_space` maps
// the canvas's coordinates into). Triangles wholly inside are copied as they are, those crossing
// the edge are cut with their colours and texture coordinates interpolated.
void copy_clipped(const Canvas& src, Canvas& dst, const Transform2D& to_clip_space, const Rect2& clip);

// Whether the cut would keep `src` as it is: every vertex inside `clip` and placed back on
// the same point, no tiled texture, no custom data. Then `src` can be drawn without copying.
bool fits_unclipped(const Canvas& src, const Transform2D& to_clip_space, const Rect2& clip);

}  // namespace eng
