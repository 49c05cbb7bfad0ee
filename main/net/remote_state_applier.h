#pragma once

#include "main/glob.h"

namespace quib {

// The guest's side of the host's snapshots: interpolation and the display-only units.
class RemoteStateApplier {
public:
    static RemoteStateApplier& get();

    DebugCommands DEBUG_COMMANDS;

private:
    RemoteStateApplier() = default;
};

}  // namespace quib
