#pragma once

#include <map>
#include <set>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

// The field's non-player characters: which spawner made each, and who is talking with whom.
class NpcSystem : public eng::Node {
public:
    std::map<eng::ObjectId, eng::WeakRef<eng::Node>> spawner_by_unit;
    std::set<eng::ObjectId> units_in_conversation;

    virtual void reset_active_system_vars();
};

}  // namespace quib
