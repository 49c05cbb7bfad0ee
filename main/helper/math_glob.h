#pragma once

#include "main/glob.h"

namespace quib {

// Shared geometry and number helpers of the game.
class MathGlob {
public:
    static MathGlob& get();

    DebugCommands DEBUG_COMMANDS;

private:
    MathGlob() = default;
};

}  // namespace quib
