#include "main/unit/figure_ground.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"

namespace quib {

namespace {

// Closer than this counts as on the ground (the navigation works in floats).
constexpr double OnGround = 0.05;
constexpr int Rounds = 12;

// How far the figure round `at` reaches off the ground: the sum of the pulls back onto it of points
// beside and in front of the feet. Steps of a third reach no further than a thin wall, so the room beyond it
// does not count as room.
eng::Vector2 push_off_walls(eng::NavMap& nav, eng::Vector2 at, uint32_t layers) {
    eng::Vector2 push;
    for (const eng::Vector2 dir : {eng::Vector2(1, 0), eng::Vector2(-1, 0), eng::Vector2(0, 1)}) {
        const double reach = dir.x != 0.0 ? FigureGround::FigureRoomAcross : FigureGround::FigureRoomInFront;
        for (int step = 1; step <= 3; ++step) {
            const eng::Vector2 probe = at + dir * (reach * step / 3.0);
            const eng::Vector2 back = nav.get_closest_point(probe, layers) - probe;
            if (back.length() > OnGround) {
                // What is left of this side's room once the first point off the ground is pulled back.
                push += dir * -(reach - reach * step / 3.0) + back;
                break;
            }
        }
    }
    return push;
}

}  // namespace

eng::Vector2 FigureGround::clear_point(eng::SceneTree* tree, eng::Vector2 at, uint32_t layers) {
    eng::NavMap* nav = tree ? eng::NavMap::find(*tree) : nullptr;
    if (!nav || nav->get_regions().empty()) return at;
    eng::Vector2 p = at;
    bool moved = false;
    for (int round = 0; round < Rounds; ++round) {
        const eng::Vector2 on = nav->get_closest_point(p, layers);
        eng::Vector2 step = on - p;
        if (step.length() <= OnGround) step = push_off_walls(*nav, p, layers);
        if (step.length() <= OnGround) break;
        p += step;
        moved = true;
    }
    if (!moved) return at;
    return nav->get_closest_point(p, layers);
}

std::vector<eng::Vector2> FigureGround::settle(eng::SceneTree* tree, std::vector<eng::Vector2> slots,
                                               uint32_t layers) {
    if (slots.empty()) return slots;
    // The side moves as far as its most pressed slot needs on each axis; slots pressed from both sides
    // cancel out and are left to the pull below.
    eng::Vector2 most, least;
    for (const eng::Vector2& slot : slots) {
        const eng::Vector2 need = clear_point(tree, slot, layers) - slot;
        most = eng::Vector2(std::max(most.x, need.x), std::max(most.y, need.y));
        least = eng::Vector2(std::min(least.x, need.x), std::min(least.y, need.y));
    }
    const eng::Vector2 shift = most + least;
    for (eng::Vector2& slot : slots) slot = clear_point(tree, slot + shift, layers);
    return slots;
}

}  // namespace quib
