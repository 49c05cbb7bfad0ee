#pragma once

#include "engine/core/signal.h"
#include "main/glob.h"

namespace quib {

// The player's map and battle target requests; at most one runs at a time.
class TargetingGlob {
public:
    static TargetingGlob& get();

    DebugCommands DEBUG_COMMANDS;

    bool is_targeting() const { return is_targeting_; }

    eng::Signal<> targeting_started;
    eng::Signal<> targeting_ended;

private:
    TargetingGlob() = default;
    bool is_targeting_ = false;
};

}  // namespace quib
