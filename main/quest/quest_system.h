#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/variant.h"

namespace quib {

class Quest;

// The player's quests; the session orders start, load and save it (a reset leaves it alone).
class QuestSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "QuestSystem";
    static constexpr double ProximityCheckInterval = 0.15;

    // Quest identifier to its record, in acquisition order.
    std::vector<std::pair<eng::StringName, std::shared_ptr<Quest>>> acquired;
    eng::Array acquired_save;
    eng::StringName tracked_quest_id;
    eng::StringName pinned_daily_id;
    int last_daily_roll_total_day = -1;

    virtual void initialize_from_party_select();
    virtual void save_from_system();
    virtual void load_from_save();
    // The record of an acquired quest, or nullptr.
    Quest* get_quest(const eng::StringName& quest_id) const;
};

}  // namespace quib
