#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// Index `i` of a quad list: two triangles (0 1 2, 0 2 3) for each four vertices, quad i / 6.
constexpr uint32_t quad_list_index(size_t i) {
    constexpr uint32_t Corners[6] = {0, 1, 2, 0, 2, 3};
    return static_cast<uint32_t>(i / 6 * 4) + Corners[i % 6];
}

}  // namespace eng
