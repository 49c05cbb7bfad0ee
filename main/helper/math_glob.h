#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "main/glob.h"

namespace eng {
class NavMap;
}

namespace quib {

// Shared geometry and chance helpers of the game, and the clamps that keep positions on walkable
// ground. Stateless; its randomness is layout randomness from the engine's global generator.
class MathGlob {
public:
    static MathGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // `count` points on the circle, the first at angle `rotation`, evenly spaced clockwise on screen;
    // the centre alone for a count of 1.
    static std::vector<eng::Vector2> get_positions_around_circle(double radius, int count, double rotation,
                                                                 eng::Vector2 offset);
    static double triangle_area(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c);
    // 0 when the polygon cannot be triangulated.
    static double polygon_area(const std::vector<eng::Vector2>& polygon);
    static double small_polygon_area(const std::vector<eng::Vector2>& polygon);
    // Uniform over the triangle's area.
    static eng::Vector2 random_triangle_point(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c);
    static int get_pos_or_neg_one();
    static bool coin_flip();
    static double linearstep(double edge_0, double edge_1, double x);
    static double inv_lerp(double lower_bound, double upper_bound, double middle_position);
    static eng::Rect2 polygon_bounding_box(const std::vector<eng::Vector2>& polygon);
    static eng::Vector2 minv(eng::Vector2 a, eng::Vector2 b);
    static eng::Vector2 maxv(eng::Vector2 a, eng::Vector2 b);

    // The point, or the farthest point towards it from the anchor that stays in the anchor's region.
    static eng::Vector2 clamp_point_to_anchor_region(eng::Vector2 point, eng::Vector2 anchor,
                                                     eng::NavMap& map);
    // The nearest point on a region whose layers meet the mask; the point itself without one.
    static eng::Vector2 clamp_point_to_navigable(eng::Vector2 point, eng::NavMap& map, uint32_t layer_mask);

private:
    MathGlob() = default;
};

}  // namespace quib
