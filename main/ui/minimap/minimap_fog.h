#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace eng {
class Variant;
}

namespace quib {

class ZoneData;

// The minimap's explored cells over a map's bounds, row by row from the top-left corner:
// 255 fogged, 0 revealed.
class MinimapFog {
public:
    static constexpr const char* FOG_SAVE_KEY = "minimap_fog";
    // The grid's width and height beside it, so a grid of another shape is never taken for this one.
    static constexpr const char* FogSizeKey = "minimap_fog_size";
    static constexpr uint8_t Fogged = 255;
    static constexpr uint8_t Revealed = 0;

    // A fresh grid over `bounds`: all fogged, or all revealed when `reveal_radius` is 0 or less.
    MinimapFog(eng::Rect2 bounds, double cell_size, double reveal_radius);

    bool is_on() const { return reveal_radius_ > 0.0; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& cells() const { return cells_; }
    uint8_t cell(int x, int y) const { return cells_[size_t(y) * size_t(width_) + size_t(x)]; }

    // Takes the map's stored grid when it has this grid's shape; with the fog off nothing is taken.
    void load(const ZoneData& data, const std::string& map_name);
    // Writes the grid and its shape into the map's zone data entries.
    void store(ZoneData& data, const std::string& map_name) const;

    // Clears the cells whose centres lie within the reveal radius of `world`; whether any changed.
    bool reveal(eng::Vector2 world);

    // One pixel per cell, black, with alpha up to `max_alpha` where fogged.
    eng::Image picture(double max_alpha) const;

private:
    eng::Rect2 bounds_;
    double cell_size_ = 1.0;
    double reveal_radius_ = 0.0;
    int width_ = 1, height_ = 1;
    std::vector<uint8_t> cells_;
};

}  // namespace quib
