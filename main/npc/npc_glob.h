#pragma once

#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

class NpcSystem;

// Which spawner made each non-player character of the loaded map and who is talking; silent
// without the system node.
class NpcGlob {
public:
    static NpcGlob& get();

    DebugCommands DEBUG_COMMANDS;

    NpcSystem* system() const;

    // Replaces an earlier entry of the character.
    void register_unit(const eng::Node* unit, eng::Node* spawner);
    void unregister_unit(const eng::Node* unit);
    // The spawner that made the character, or none.
    eng::Node* find_spawner(const eng::Node* unit) const;
    // Marks or unmarks a character as speaking a conversation; a freed one is ignored.
    void set_conversation_active(const eng::Node* unit, bool active) const;
    bool is_in_conversation(const eng::Node* unit) const;
    // The zone empties the registry when it leaves a map.
    void clear_map_entries();

private:
    NpcGlob() = default;
};

}  // namespace quib
