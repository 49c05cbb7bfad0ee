#pragma once

#include <array>

#include "main/glob.h"

namespace quib {

class FontGlob {
public:
    static FontGlob& get();

    // Smallest to largest: stepping one value down always gives the next smaller size.
    enum FontSize {
        XX_MINI = 0,
        X_MINI,
        MINI,
        XX_SMALL,
        X_SMALL,
        SMALL,
        MED_MINUS,
        MED,
        MED_PLUS,
        LARGE,
        X_LARGE,
        XX_LARGE,
        HUGE,
        X_HUGE,
        XX_HUGE,
    };
    static constexpr int FontSizeCount = 15;
    static constexpr std::array<int, FontSizeCount> FontSizes{14, 16, 18, 20, 24, 28, 32, 38,
                                                              42, 48, 54, 60, 72, 84, 96};

    DebugCommands DEBUG_COMMANDS;

private:
    FontGlob() = default;
};

}  // namespace quib
