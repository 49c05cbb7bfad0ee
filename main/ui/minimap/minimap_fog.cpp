/*
 * Keeps a grid of bytes over the map's bounds, clears the cells near a given world point and turns
 * the grid into an image. The constructor fixes the grid's shape, load swaps in stored cells when
 * they fit that shape, and store writes cells and shape under two keys. A reveal radius of 0 or
 * less turns the fog off: the cells start clear, and load and reveal leave them so.
 */
#include "main/ui/minimap/minimap_fog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/variant.h"
#include "main/zone/zone_data.h"

namespace quib {

MinimapFog::MinimapFog(eng::Rect2 bounds, double cell_size, double reveal_radius)
    : bounds_(bounds), cell_size_(std::max(1.0, cell_size)), reveal_radius_(reveal_radius) {
    // Rounded up so that a partly covered strip at the far edge still gets a cell: 100 units at a
    // cell size of 16 make 6.25, hence 7 cells. The minimum of 1 keeps bounds without extent from
    // giving an empty grid.
    width_ = std::max(1, int(std::ceil(bounds.size.x / cell_size_)));
    height_ = std::max(1, int(std::ceil(bounds.size.y / cell_size_)));
    cells_.assign(size_t(width_) * size_t(height_), is_on() ? Fogged : Revealed);
}

void MinimapFog::load(const ZoneData& data, const std::string& map_name) {
    // With the fog off the map stays revealed, whatever an earlier visit stored.
    if (!is_on() || !data.has_map_entry(FOG_SAVE_KEY, map_name)) return;
    const eng::Variant stored = data.get_map_entry(FOG_SAVE_KEY, map_name);
    if (stored.get_type() != eng::Variant::PACKED_BYTE_ARRAY) return;
    std::vector<uint8_t> bytes = stored.as_byte_array();
    // cell() and reveal() index by width_ and height_, so another byte count would send them out
    // of range. Where no size entry is stored, this count is the sole test of the shape.
    if (bytes.size() != cells_.size()) return;
    // The same count of cells in another shape would put the explored places elsewhere.
    if (data.has_map_entry(FogSizeKey, map_name)) {
        const eng::Variant size = data.get_map_entry(FogSizeKey, map_name);
        if (size.get_type() != eng::Variant::VECTOR2I || size.as_vector2i() != eng::Vector2i{width_, height_})
            return;
    }
    cells_ = std::move(bytes);
}

void MinimapFog::store(ZoneData& data, const std::string& map_name) const {
    data.save_map_entry(FOG_SAVE_KEY, eng::Variant(cells_), map_name);
    data.save_map_entry(FogSizeKey, eng::Variant(eng::Vector2i{width_, height_}), map_name);
}

bool MinimapFog::reveal(eng::Vector2 world) {
    if (cells_.empty() || !is_on()) return false;
    const double cx = (world.x - bounds_.position.x) / cell_size_;
    const double cy = (world.y - bounds_.position.y) / cell_size_;
    const double r = reveal_radius_ / cell_size_;
    // Worked in cell units: with cells of 10 and a radius of 25, a point 50 units in gives cx 5
    // and r 2.5, so columns 2 to 8 are tested. A point far off the grid leaves the range empty
    // after clamping.
    const int x0 = std::max(0, int(std::floor(cx - r)));
    const int x1 = std::min(width_ - 1, int(std::ceil(cx + r)));
    const int y0 = std::max(0, int(std::floor(cy - r)));
    const int y1 = std::min(height_ - 1, int(std::ceil(cy + r)));
    bool changed = false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > r * r) continue;
            uint8_t& value = cells_[size_t(y) * size_t(width_) + size_t(x)];
            // Cells already clear do not count as a change, so false means the picture would come
            // out the same as before.
            if (value == Revealed) continue;
            value = Revealed;
            changed = true;
        }
    }
    return changed;
}

eng::Image MinimapFog::picture(double max_alpha) const {
    eng::Image image(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            image.set_pixel(x, y, eng::Color(0, 0, 0, cell(x, y) / 255.0 * max_alpha));
    return image;
}

}  // namespace quib
