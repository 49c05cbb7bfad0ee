#include "main/quest/quest_system.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"
#include "main/save/save_glob.h"

namespace quib {

// The quest file's fields in the order the file writes them, each starting as a new game does.
ENG_DEFINE_CLASS(QuestSystem, QuestSystem::NodeName) {
    using S = QuestSystem;
    const QuestSavedFields start;
    c.field("acquired_save", &S::acquired_save, start.acquired_save)
        .field("tracked_quest_id", &S::tracked_quest_id, start.tracked_quest_id)
        .field("pinned_daily_id", &S::pinned_daily_id, start.pinned_daily_id)
        .field("last_daily_roll_total_day", &S::last_daily_roll_total_day, start.last_daily_roll_total_day);
}

void QuestSystem::initialize_from_party_select() {
    acquired.clear();
    reset_saved_fields();
}

void QuestSystem::save_from_system() {
    acquired_save = eng::Array();
    for (const auto& [id, quest] : acquired) acquired_save.push_back(quest->to_dict());
    SaveGlob::get().save_from_file_id(SaveGlob::QUEST);
}

void QuestSystem::load_from_save() {
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::QUEST);
    acquired.clear();
    // Repeats are found by hash, so a file of many quests still reads in linear time.
    std::unordered_set<std::string> held;
    size_t unknown = 0, past_cap = 0;
    for (const eng::Variant& entry : acquired_save) {
        if (entry.get_type() != eng::Variant::DICTIONARY) continue;
        if (acquired.size() >= MaxAcquiredQuests) {
            ++past_cap;
            continue;
        }
        // Read the id first: an entry of an unknown quest is dropped before any of it is kept.
        const eng::Variant id = entry.as_dictionary().get("def_id");
        if (id.get_type() != eng::Variant::STRING_NAME && id.get_type() != eng::Variant::STRING) {
            ++unknown;
            continue;
        }
        if (!QuestGlob::get().get_quest_def(eng::StringName(id.as_string()))) {
            ++unknown;
            continue;
        }
        std::shared_ptr<Quest> quest = Quest::from_dict(entry.as_dictionary());
        if (quest->def_id.empty() || !held.insert(quest->def_id.str()).second) continue;
        acquired.emplace_back(quest->def_id, quest);
    }
    if (unknown > 0)
        QuestGlob::Log.warning(
            eng::strf("the quest file names %zu quest(s) the game does not know; they are dropped", unknown));
    if (past_cap > 0)
        QuestGlob::Log.warning(
            eng::strf("the quest file holds %zu quest(s) past the %zu a save may hold; they "
                      "are dropped",
                      past_cap, MaxAcquiredQuests));
}

Quest* QuestSystem::get_quest(const eng::StringName& quest_id) const {
    for (const auto& [id, quest] : acquired) {
        if (id == quest_id) return quest.get();
    }
    return nullptr;
}

}  // namespace quib
