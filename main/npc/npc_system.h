#pragma once

#include <deque>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

class DialogueHandle;
class OnOffArea;

// The field's non-player characters: which spawner made each, who is talking with whom, and which
// conversation holds the foreground.
class NpcSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "NpcSystem";
    std::map<eng::ObjectId, eng::WeakRef<eng::Node>> spawner_by_unit;
    std::set<eng::ObjectId> units_in_conversation;
    // The blocking conversation in the foreground and those waiting for it, in queue order (the
    // dialogue facade's).
    DialogueHandle* dialogue_foreground = nullptr;
    std::deque<DialogueHandle*> dialogue_queue;
    // Raised while the map shuts down, so conversations asked for then show nothing.
    int dialogue_block_count = 0;
    // While a conversation holds the foreground: the busy cursor's context (-1 for none) and the
    // map's areas that stopped watching, to be released when it ends.
    int dialogue_cursor_busy = -1;
    std::vector<eng::WeakRef<OnOffArea>> dialogue_blocked_areas;

    // Replaces an earlier entry of the unit.
    void register_unit(const eng::Node* unit, eng::Node* spawner);
    void unregister_unit(const eng::Node* unit);
    eng::Node* find_spawner(const eng::Node* unit) const;
    // A freed or missing unit is ignored.
    void set_conversation_active(const eng::Node* unit, bool active);
    bool is_in_conversation(const eng::Node* unit) const;
    // What the loaded map's characters left behind; the next map starts with none of it.
    void clear_map_entries();

    virtual void reset_active_system_vars();
};

}  // namespace quib
