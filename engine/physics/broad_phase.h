#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// A uniform grid over the plane: each entry sits in the cells its bounds cover, so a query looks only
// at what is near. The cells are one flat array over the area the entries have reached; entries
// covering very many cells, or lying too far out for the array, sit in one list that queries filter
// by their cells.
class BroadPhase {
public:
    explicit BroadPhase(double cell_size = 128.0) : cell_(cell_size) {}

    void insert(uint32_t id, const Rect2& bounds);
    void update(uint32_t id, const Rect2& bounds);
    void remove(uint32_t id);
    // Each entry whose cells meet the bounds, once.
    void query(const Rect2& bounds, std::vector<uint32_t>& out);
    size_t size() const { return entries_.size(); }

private:
    struct Range {
        int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool large = false;
        bool operator==(const Range&) const = default;
        bool meets(const Range& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    };
    struct Entry {
        Range range;
        bool live = false;
    };
    Range range_of(const Rect2& bounds) const;
    // Grows the array to hold the range; false when that would make it too big.
    bool reach(const Range& r);
    std::vector<uint32_t>& cell(int64_t x, int64_t y) {
        return cells_[static_cast<size_t>((x - ox_) * rows_ + (y - oy_))];
    }
    void add_cells(uint32_t id, Range& r);
    void remove_cells(uint32_t id, const Range& r);

    double cell_;
    // Column by column, as queries walk them.
    std::vector<std::vector<uint32_t>> cells_;
    int64_t ox_ = 0, oy_ = 0, columns_ = 0, rows_ = 0;
    std::vector<Entry> entries_;
    std::vector<uint32_t> large_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
};

}  // namespace eng
