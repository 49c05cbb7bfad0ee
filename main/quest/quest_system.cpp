#include "main/quest/quest_system.h"

#include "main/save/save_glob.h"

namespace quib {

void QuestSystem::initialize_from_party_select() {
    acquired_save = eng::Array();
    tracked_quest_id = eng::StringName();
    pinned_daily_id = eng::StringName();
    last_daily_roll_total_day = -1;
}

void QuestSystem::save_from_system() { SaveGlob::get().save_from_file_id(SaveGlob::QUEST); }

void QuestSystem::load_from_save() { SaveGlob::get().load_to_object_from_file_id(SaveGlob::QUEST); }

}  // namespace quib
