#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr int64_t LARGE_CELLS = 256;
}

BroadPhase::Range BroadPhase::range_of(const Rect2& b) const {
    Range r;
    r.x0 = static_cast<int64_t>(std::floor(b.position.x / cell_));
    r.y0 = static_cast<int64_t>(std::floor(b.position.y / cell_));
    r.x1 = static_cast<int64_t>(std::floor(b.end().x / cell_));
    r.y1 = static_cast<int64_t>(std::floor(b.end().y / cell_));
    r.large = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > LARGE_CELLS;
    return r;
}

void BroadPhase::add_cells(uint32_t id, const Range& r) {
    if (r.large) {
        large_.push_back(id);
        return;
    }
    for (int64_t x = r.x0; x <= r.x1; ++x)
        for (int64_t y = r.y0; y <= r.y1; ++y) cells_[key(x, y)].push_back(id);
}

void BroadPhase::remove_cells(uint32_t id, const Range& r) {
    if (r.large) {
        std::erase(large_, id);
        return;
    }
    for (int64_t x = r.x0; x <= r.x1; ++x)
        for (int64_t y = r.y0; y <= r.y1; ++y) {
            auto it = cells_.find(key(x, y));
            if (it == cells_.end()) continue;
            auto& v = it->second;
            auto pos = std::find(v.begin(), v.end(), id);
            if (pos != v.end()) {
                *pos = v.back();
                v.pop_back();
            }
        }
}

void BroadPhase::insert(uint32_t id, const Rect2& bounds) {
    if (id >= entries_.size()) {
        entries_.resize(id + 1);
        stamps_.resize(id + 1, 0);
    }
    Entry& e = entries_[id];
    if (e.live) remove_cells(id, e.range);
    e.range = range_of(bounds);
    e.live = true;
    add_cells(id, e.range);
}

void BroadPhase::update(uint32_t id, const Rect2& bounds) {
    if (id >= entries_.size() || !entries_[id].live) return insert(id, bounds);
    Entry& e = entries_[id];
    Range r = range_of(bounds);
    if (r == e.range) return;
    remove_cells(id, e.range);
    e.range = r;
    add_cells(id, r);
}

void BroadPhase::remove(uint32_t id) {
    if (id >= entries_.size() || !entries_[id].live) return;
    remove_cells(id, entries_[id].range);
    entries_[id].live = false;
}

void BroadPhase::query(const Rect2& bounds, std::vector<uint32_t>& out) {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    auto take = [&](uint32_t id) {
        if (stamps_[id] == stamp_) return;
        stamps_[id] = stamp_;
        out.push_back(id);
    };
    for (uint32_t id : large_) take(id);
    Range r = range_of(bounds);
    if (r.large) {
        // A huge query walks the entries instead of the cells.
        for (uint32_t id = 0; id < entries_.size(); ++id)
            if (entries_[id].live) take(id);
        return;
    }
    for (int64_t x = r.x0; x <= r.x1; ++x)
        for (int64_t y = r.y0; y <= r.y1; ++y) {
            auto it = cells_.find(key(x, y));
            if (it == cells_.end()) continue;
            for (uint32_t id : it->second) take(id);
        }
}

}  // namespace eng
