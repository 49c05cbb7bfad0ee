#pragma once

// Inside the value types: shared by the Variant and container sources of engine/core only.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"

namespace eng {

struct ArrayData {
    std::vector<Variant> items;
    ContainerType type;
};

// Erasing leaves a hole instead of moving every later entry and re-indexing its key; holes are
// squeezed out before the entries are walked in order, or once they outnumber the live entries.
struct DictionaryData {
    std::vector<KeyValue> entries;
    std::vector<bool> erased;  // empty while there are no holes
    std::unordered_map<Variant, size_t> index;
    size_t holes = 0;
    ContainerType key_type;
    ContainerType value_type;

    size_t live() const { return entries.size() - holes; }
    void compact();
};

namespace detail {

// Containers may hold themselves; walks over contents stop at this depth instead of overflowing.
constexpr int WALK_DEPTH_LIMIT = 256;
inline thread_local int walk_depth = 0;

struct WalkGuard {
    bool too_deep;
    WalkGuard() : too_deep(++walk_depth > WALK_DEPTH_LIMIT) {}
    ~WalkGuard() { --walk_depth; }
    WalkGuard(const WalkGuard&) = delete;
};

inline size_t mix_hash(size_t seed, size_t h) {
    return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// Stores `v` under `type`: exact kinds pass, integers become reals for real-typed containers,
// nil passes for the nullable kinds.
bool coerce(const ContainerType& type, const Variant& v, Variant& out);

const Variant& nil_value();

}  // namespace detail

}  // namespace eng
