/*
 * Files ids under the grid cells their bounds cover and finds those sharing cells with a given
 * box. Every live entry is either in the flat cell array or in the large list, and its stored
 * range says which, so removal looks in the same place insertion used. The array grows on demand
 * through reach(). Results are candidates by cell, not exact overlaps, so the caller still has to
 * test the shapes.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr int64_t LARGE_CELLS = 256;
// The flat array covers at most this many cells (a square of 256 by 256 at the usual cell size, far
// beyond any map); entries beyond it join the large ones.
constexpr int64_t MAX_CELLS = int64_t(1) << 16;
}  // namespace

// Floor, not truncation, keeps cells even across zero: with cells of 128, a box from -10 to 130
// covers columns -1 to 1. An end exactly on 128 counts column 1 as well.
BroadPhase::Range BroadPhase::range_of(const Rect2& b) const {
    Range r;
    r.x0 = static_cast<int64_t>(std::floor(b.position.x / cell_));
    r.y0 = static_cast<int64_t>(std::floor(b.position.y / cell_));
    r.x1 = static_cast<int64_t>(std::floor(b.end().x / cell_));
    r.y1 = static_cast<int64_t>(std::floor(b.end().y / cell_));
    r.large = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > LARGE_CELLS;
    return r;
}

// The new array spans the old one and the range, plus four cells on each side: a first entry in
// cell (0, 0) gives -4 to 4 both ways, 81 cells. On failure the old array is left as it was.
bool BroadPhase::reach(const Range& r) {
    if (columns_ > 0 && r.x0 >= ox_ && r.y0 >= oy_ && r.x1 < ox_ + columns_ && r.y1 < oy_ + rows_)
        return true;
    int64_t x0 = columns_ > 0 ? std::min(ox_, r.x0) : r.x0, y0 = columns_ > 0 ? std::min(oy_, r.y0) : r.y0;
    int64_t x1 = columns_ > 0 ? std::max(ox_ + columns_ - 1, r.x1) : r.x1;
    int64_t y1 = columns_ > 0 ? std::max(oy_ + rows_ - 1, r.y1) : r.y1;
    // Some room to spare, so entries walking outward do not regrow it at every step.
    x0 -= 4, y0 -= 4, x1 += 4, y1 += 4;
    int64_t columns = x1 - x0 + 1, rows = y1 - y0 + 1;
    // Each side is bounded before the two are multiplied, so the product cannot overflow.
    if (columns <= 0 || rows <= 0 || columns > MAX_CELLS || rows > MAX_CELLS || columns * rows > MAX_CELLS)
        return false;
    // The cells move over whole, each keeping the order of its entries.
    std::vector<std::vector<uint32_t>> cells(static_cast<size_t>(columns * rows));
    for (int64_t x = 0; x < columns_; ++x)
        for (int64_t y = 0; y < rows_; ++y)
            cells[static_cast<size_t>((ox_ + x - x0) * rows + (oy_ + y - y0))].swap(
                cells_[static_cast<size_t>(x * rows_ + y)]);
    cells_.swap(cells);
    ox_ = x0, oy_ = y0, columns_ = columns, rows_ = rows;
    return true;
}

void BroadPhase::add_cells(uint32_t id, Range& r) {
    // Written into the caller's range, which is the stored one, so that remove_cells later
    // searches the large list.
    if (!r.large && !reach(r)) r.large = true;
    if (r.large) {
        large_.push_back(id);
        return;
    }
    for (int64_t x = r.x0; x <= r.x1; ++x)
        for (int64_t y = r.y0; y <= r.y1; ++y) cell(x, y).push_back(id);
}

void BroadPhase::remove_cells(uint32_t id, const Range& r) {
    if (r.large) {
        std::erase(large_, id);
        return;
    }
    for (int64_t x = r.x0; x <= r.x1; ++x)
        for (int64_t y = r.y0; y <= r.y1; ++y) {
            // Fills the gap with the last id, so removal does not keep the order within a cell.
            auto& v = cell(x, y);
            auto pos = std::find(v.begin(), v.end(), id);
            if (pos != v.end()) {
                *pos = v.back();
                v.pop_back();
            }
        }
}

void BroadPhase::insert(uint32_t id, const Rect2& bounds) {
    // Ids index the table directly, so its size is the highest id seen plus one, not the number of
    // live entries.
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
    // The large flag is left out on purpose: add_cells may have set it on an entry out of reach,
    // while range_of gives false for the same cells.
    if (r.x0 == e.range.x0 && r.y0 == e.range.y0 && r.x1 == e.range.x1 && r.y1 == e.range.y1) return;
    remove_cells(id, e.range);
    e.range = r;
    add_cells(id, e.range);
}

void BroadPhase::remove(uint32_t id) {
    if (id >= entries_.size() || !entries_[id].live) return;
    remove_cells(id, entries_[id].range);
    entries_[id].live = false;
}

// Appends to `out` without clearing it. An entry in several cells is taken once, because its stamp
// then equals this query's number.
void BroadPhase::query(const Rect2& bounds, std::vector<uint32_t>& out) {
    // When the counter wraps to 0, old stamps could match new queries, so all are reset and
    // counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    auto take = [&](uint32_t id) {
        if (stamps_[id] == stamp_) return;
        stamps_[id] = stamp_;
        out.push_back(id);
    };
    Range r = range_of(bounds);
    // Large entries come first, as long as their cells meet the query's.
    for (uint32_t id : large_)
        if (r.large || entries_[id].range.meets(r)) take(id);
    if (r.large) {
        // A huge query walks the entries instead of the cells.
        for (uint32_t id = 0; id < entries_.size(); ++id)
            if (entries_[id].live) take(id);
        return;
    }
    if (columns_ == 0) return;
    // Clamped to the array; a query wholly outside it leaves an empty loop.
    int64_t x0 = std::max(r.x0, ox_), x1 = std::min(r.x1, ox_ + columns_ - 1);
    int64_t y0 = std::max(r.y0, oy_), y1 = std::min(r.y1, oy_ + rows_ - 1);
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
            for (uint32_t id : cell(x, y)) take(id);
}

}  // namespace eng
