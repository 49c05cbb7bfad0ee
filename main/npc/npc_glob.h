#pragma once

#include "main/glob.h"

namespace quib {

class NpcSystem;

class NpcGlob {
public:
    static NpcGlob& get();

    DebugCommands DEBUG_COMMANDS;

    NpcSystem* system() const;

private:
    NpcGlob() = default;
};

}  // namespace quib
