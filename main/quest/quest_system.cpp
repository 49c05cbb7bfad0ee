#include "main/quest/quest_system.h"

#include "engine/core/log.h"

namespace quib {

void QuestSystem::initialize_from_party_select() {
    acquired_save = eng::Array();
    tracked_quest_id = eng::StringName();
    pinned_daily_id = eng::StringName();
    last_daily_roll_total_day = -1;
}

void QuestSystem::save_from_system() {
    eng::log_warning("[Quest] save_from_system: the quest file is not written yet");
}

void QuestSystem::load_from_save() {
    eng::log_warning("[Quest] load_from_save: the quest file is not read yet");
}

}  // namespace quib
