#pragma once

#include "main/glob.h"

namespace quib {

// Shared helpers over skeletal figures and their animations.
class MarrowGlob {
public:
    static MarrowGlob& get();

    DebugCommands DEBUG_COMMANDS;

private:
    MarrowGlob() = default;
};

}  // namespace quib
