#pragma once

#include "main/glob.h"

namespace quib {

class SessionSystem;
struct PartySelectSelection;

// Forwards each session order unchanged to the root scene's session system.
class SessionGlob {
public:
    static constexpr LogTag Log{"[Session]"};
    static SessionGlob& get();

    DebugCommands DEBUG_COMMANDS;

    SessionSystem* system() const;

    // False when a file failed to reach the disk or there is no session system.
    bool save_all_systems();
    void reset_session();
    void start_session_from_save();
    void start_new_session(const PartySelectSelection& selection);
    void start_quibrebro_session();
    void load_next_map();

private:
    SessionGlob() = default;
};

}  // namespace quib
