#pragma once

#include "main/glob.h"

namespace quib {

class NpcSystem;

class NpcGlob {
public:
    static NpcGlob& get();

    DebugCommands DEBUG_COMMANDS;

    NpcSystem* system() const;

    // The spawner that made the character, or none.
    eng::Node* find_spawner(const eng::Node* unit) const;
    // Marks or unmarks a character as speaking a conversation.
    void set_conversation_active(const eng::Node* unit, bool active) const;
    bool is_in_conversation(const eng::Node* unit) const;

private:
    NpcGlob() = default;
};

}  // namespace quib
