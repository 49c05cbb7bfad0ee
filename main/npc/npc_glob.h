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

    void register_unit(eng::Node* unit_root, eng::Node* spawner);
    void unregister_unit(eng::Node* unit_root);
    eng::Node* find_spawner(eng::Node* unit_root) const;
    void set_conversation_active(eng::Node* unit_root, bool active);
    bool is_in_conversation(eng::Node* unit_root) const;
    // The zone empties the registry when it leaves a map.
    void clear_map_entries();

private:
    NpcGlob() = default;
};

}  // namespace quib
