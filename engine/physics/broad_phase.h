#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// A uniform grid over the plane: each entry sits in the cells its bounds cover, so a query looks only
// at what is near. Entries covering very many cells sit in one list that every query sees.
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
    };
    struct Entry {
        Range range;
        bool live = false;
    };
    Range range_of(const Rect2& bounds) const;
    void add_cells(uint32_t id, const Range& r);
    void remove_cells(uint32_t id, const Range& r);
    static uint64_t key(int64_t x, int64_t y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }

    double cell_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> large_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
};

}  // namespace eng
