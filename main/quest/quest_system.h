#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/variant.h"

namespace quib {

class Quest;

// The quest file's fields, with the values a new game starts from; the field table takes its defaults
// from here.
struct QuestSavedFields {
    // Each acquired quest's record, filled only while saving and loading.
    eng::Array acquired_save;
    eng::StringName tracked_quest_id;
    eng::StringName pinned_daily_id;
    // The total day the daily quests were last rolled on; -1 before the first roll.
    int last_daily_roll_total_day = -1;
};

// The player's quests; the session orders start, load and save it (a reset leaves it alone).
class QuestSystem : public eng::Node, public eng::Reflected, public QuestSavedFields {
    ENG_CLASS(QuestSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "QuestSystem";
    static constexpr double ProximityCheckInterval = 0.15;
    // A save holds at most this many acquired quests; the catalogue is far smaller.
    static constexpr size_t MaxAcquiredQuests = 1024;

    // Quest identifier to its record, in acquisition order.
    std::vector<std::pair<eng::StringName, std::shared_ptr<Quest>>> acquired;

    // Every saved field back to its starting value.
    void reset_saved_fields() { static_cast<QuestSavedFields&>(*this) = QuestSavedFields(); }
    virtual void initialize_from_party_select();
    virtual void save_from_system();
    virtual void load_from_save();
    // The record of an acquired quest, or nullptr.
    Quest* get_quest(const eng::StringName& quest_id) const;
};

}  // namespace quib
