#pragma once

#include <deque>
#include <map>
#include <set>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

class DialogueHandle;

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

    virtual void reset_active_system_vars();
};

}  // namespace quib
