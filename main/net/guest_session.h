#pragma once

#include "main/glob.h"

namespace quib {

// The host's side of a guest: the claimed hero, its input and its move requests.
class GuestSession {
public:
    static GuestSession& get();

    DebugCommands DEBUG_COMMANDS;
    // The unit identifier of the hero the guest claimed, 0 when none.
    int claimed_hero_id = 0;

private:
    GuestSession() = default;
};

}  // namespace quib
