#pragma once

#include "engine/core/node.h"
#include "engine/core/variant.h"

namespace quib {

// The player's quests; the session orders start, load and save it (a reset leaves it alone).
class QuestSystem : public eng::Node {
public:
    static constexpr double ProximityCheckInterval = 0.15;

    eng::Array acquired_save;
    eng::StringName tracked_quest_id;
    eng::StringName pinned_daily_id;
    int last_daily_roll_total_day = -1;

    virtual void initialize_from_party_select();
    virtual void save_from_system();
    virtual void load_from_save();
};

}  // namespace quib
