#pragma once

#include <vector>

#include "engine/core/math.h"

namespace quib::camera_limits {

// `p` when it lies inside the region (or the region has fewer than 3 points), else the nearest point
// on the region's outline.
eng::Vector2 clamp_to_region(const std::vector<eng::Vector2>& region, eng::Vector2 p);

// The convex region moved inward on every edge far enough that a box of those half extents centred
// anywhere inside stays inside; the region itself when that cannot be worked out.
std::vector<eng::Vector2> erode_region(const std::vector<eng::Vector2>& region, eng::Vector2 half_extents);

}  // namespace quib::camera_limits
