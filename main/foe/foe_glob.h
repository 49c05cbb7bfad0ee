#pragma once

#include "main/glob.h"

namespace quib {

class FoeSystem;

class FoeGlob {
public:
    static FoeGlob& get();

    enum class Foe {
        SPIKECLOPS = 0,
        BEAKER,
        HALLOWEEN_RIPPER,
        IMPERIUM_GUARD,
        VENUS_SKULL_TRAP,
        TARGET_DUMMY
    };

    DebugCommands DEBUG_COMMANDS{{"Kill all foes", "kill_all", {}}, {"Full heal foes", "full_heal", {}}};

    FoeSystem* system() const;

private:
    FoeGlob() = default;
};

}  // namespace quib
