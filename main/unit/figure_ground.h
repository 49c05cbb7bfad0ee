#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class SceneTree;
}

namespace quib {

// Where a fighter may stand in a small room: feet on the walkable ground with room round them for the
// figure, so no wall's cap or prop draws over it. In the open nothing moves.
class FigureGround {
public:
    // World pixels a figure takes beside its feet and in front of them (the wall caps draw over it
    // there; a wall behind a figure draws under it).
    static constexpr double FigureRoomAcross = 60.0;
    static constexpr double FigureRoomInFront = 20.0;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // The nearest point with that room, as far as the ground allows; the point itself when it has it
    // already or the tree has no navigation.
    static eng::Vector2 clear_point(eng::SceneTree* tree, eng::Vector2 at, uint32_t layers = AllLayers);
    // One side's slots on clear ground: first the side shifted as its slots need, keeping its shape,
    // then each slot still short of room pulled onto it.
    static std::vector<eng::Vector2> settle(eng::SceneTree* tree, std::vector<eng::Vector2> slots,
                                            uint32_t layers = AllLayers);
};

}  // namespace quib
