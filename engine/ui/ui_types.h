#pragma once

#include <cstdint>

namespace eng {

// Which pointer events a control takes: STOP takes and keeps them, PASS takes them and lets its
// parent controls see the ones it leaves unhandled, IGNORE lets them through to what lies below.
enum class MouseFilter { STOP, PASS, IGNORE };

// NONE never takes focus, CLICK only from a pointer press, ALL from the pointer and from
// keyboard or gamepad movement.
enum class FocusMode { NONE, CLICK, ALL };

enum class Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

// How a container places a child along one axis; bits of one value.
struct SizeFlags {
    static constexpr uint32_t SHRINK_BEGIN = 0;
    static constexpr uint32_t FILL = 1;
    static constexpr uint32_t EXPAND = 2;
    static constexpr uint32_t EXPAND_FILL = FILL | EXPAND;
    static constexpr uint32_t SHRINK_CENTER = 4;
    static constexpr uint32_t SHRINK_END = 8;
};

enum class LayoutPreset {
    TOP_LEFT,
    TOP_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_RIGHT,
    CENTER_LEFT,
    CENTER_TOP,
    CENTER_RIGHT,
    CENTER_BOTTOM,
    CENTER,
    LEFT_WIDE,
    TOP_WIDE,
    RIGHT_WIDE,
    BOTTOM_WIDE,
    VCENTER_WIDE,
    HCENTER_WIDE,
    FULL_RECT,
};

// What a preset does to the size when offsets follow it.
enum class PresetResize { MINSIZE, KEEP_WIDTH, KEEP_HEIGHT, KEEP_SIZE };

enum class GrowDirection { BEGIN, END, BOTH };

enum class HAlign { LEFT, CENTER, RIGHT, FILL };
enum class VAlign { TOP, CENTER, BOTTOM, FILL };

// Where a box puts its children when they do not fill it.
enum class BoxAlignment { BEGIN, CENTER, END };

}  // namespace eng
