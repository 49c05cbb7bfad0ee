#pragma once

#include <map>
#include <set>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

// The field's non-player characters: which spawner made each, and who is talking with whom.
class NpcSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "NpcSystem";
    std::map<eng::ObjectId, eng::WeakRef<eng::Node>> spawner_by_unit;
    std::set<eng::ObjectId> units_in_conversation;

    virtual void reset_active_system_vars();
};

}  // namespace quib
