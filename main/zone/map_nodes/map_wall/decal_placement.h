#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/packed_scene.h"
#include "main/zone/map_nodes/map_wall/wall_geometry.h"

namespace eng {
class Node;
class RandomNumberGenerator;
}  // namespace eng

namespace quib {

class CliffSkin;
class PathSkin;
class WallSkin;

// One mark placed along a wall, cliff or path.
struct DecalPlacement {
    eng::TextureRef texture;
    eng::Vector2 position;
    double rotation = 0.0;
    eng::Vector2 scale{1, 1};
};

// The jitters every kind of line draws per stop, in the order they are drawn.
struct DecalJitter {
    double rotation_deg = 15.0;
    double offset = 0.4;
    double scale = 0.15;
};

// One stop along the line: where it is, what it drew, and which pool entry it picked.
struct DecalStop {
    double s = 0.0;
    LineSpot spot;
    double rotation = 0.0;  // radians
    double offset = 0.0;    // -1 to 1, times the offset jitter
    double scale = 1.0;
    int64_t pool_index = 0;
};

// Stops from `from` to `to` along the line, a stride (jittered by ±15 %) apart; every stop uses up
// its draws whether or not a mark lands there.
std::vector<DecalStop> decal_stops(const std::vector<eng::Vector2>& points, double from, double to,
                                   double stride, const DecalJitter& jitter, size_t pool_size,
                                   eng::RandomNumberGenerator& rng);

// A seeded generator, or a fresh random one for a seed of 0.
eng::RandomNumberGenerator decal_rng(int seed);

// The marks of a wall's face and its corners; empty without a pool, density or line.
std::vector<DecalPlacement> place_wall_decals(const std::vector<eng::Vector2>& points, const WallSkin& skin,
                                              const std::vector<HoleRange>& holes, bool corner_at_start,
                                              bool corner_at_end);
std::vector<DecalPlacement> place_cliff_decals(const std::vector<eng::Vector2>& points,
                                               const CliffSkin& skin);
// A path's marks keep clear of its ends by the anchor overlap and a quarter of its width.
std::vector<DecalPlacement> place_path_decals(const std::vector<eng::Vector2>& points, const PathSkin& skin,
                                              double anchor_overlap);

// Empties the layer, then saves the marks as the generator's baked decal scene in the kind folder beside
// the edited map and puts its instance, "Decals", into the layer. Null when nothing could be saved.
std::shared_ptr<eng::PackedScene> bake_decal_layer(eng::Node& generator, std::string_view generator_class,
                                                   std::string_view kind_folder, eng::Node& layer,
                                                   const std::vector<DecalPlacement>& decals);

}  // namespace quib
