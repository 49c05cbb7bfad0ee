#include "main/quest/quest_defs.h"

#include <array>

#include "main/quest/quest_glob.h"

namespace quib {

int QuestDef::xp_amount(XpReward grade) {
    static constexpr std::array<int, 6> Amounts{0, 25, 75, 150, 300, 600};
    const auto i = static_cast<size_t>(grade);
    return i < Amounts.size() ? Amounts[i] : 0;
}

std::shared_ptr<QuestDef> Quest::get_def() const { return QuestGlob::get().get_quest_def(def_id); }

std::shared_ptr<QuestObjective> Quest::current_objective() const {
    std::shared_ptr<QuestDef> def = get_def();
    if (!def || current_objective_index < 0 || current_objective_index >= static_cast<int>(def->objectives.size()))
        return nullptr;
    return def->objectives[static_cast<size_t>(current_objective_index)];
}

bool Quest::is_complete() const {
    std::shared_ptr<QuestDef> def = get_def();
    return def && current_objective_index >= static_cast<int>(def->objectives.size());
}

int Quest::get_counter(const eng::StringName& objective_id) const {
    return static_cast<int>(counters.get(objective_id.str()).as_int(0));
}

void Quest::set_counter(const eng::StringName& objective_id, int value) { counters.set(objective_id.str(), value); }

eng::Dictionary Quest::to_dict() const {
    return eng::Dictionary{{"def_id", def_id.str()},
                           {"state", state},
                           {"current_objective_index", current_objective_index},
                           {"counters", counters.duplicate()},
                           {"acquired_day", acquired_day},
                           {"acquired_total_day", acquired_total_day},
                           {"is_pinned", is_pinned}};
}

std::shared_ptr<Quest> Quest::from_dict(const eng::Dictionary& d) {
    auto quest = std::make_shared<Quest>();
    quest->def_id = eng::StringName(d.get("def_id").as_string());
    quest->state = static_cast<int>(d.get("state").as_int(0));
    quest->current_objective_index = static_cast<int>(d.get("current_objective_index").as_int(0));
    eng::Variant counters = d.get("counters");
    if (counters.get_type() == eng::Variant::DICTIONARY) quest->counters = counters.as_dictionary().duplicate();
    quest->acquired_day = static_cast<int>(d.get("acquired_day").as_int(0));
    quest->acquired_total_day = static_cast<int>(d.get("acquired_total_day").as_int(0));
    quest->is_pinned = d.get("is_pinned").as_bool(false);
    return quest;
}

}  // namespace quib
