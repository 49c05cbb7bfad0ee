#include "main/quest/quest_glob.h"

#include "engine/core/log.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_system.h"

namespace quib {

QuestGlob& QuestGlob::get() {
    static QuestGlob glob;
    return glob;
}

QuestSystem* QuestGlob::system() const { return Glob::get().system<QuestSystem>(); }

std::shared_ptr<QuestDef> QuestGlob::get_quest_def(const eng::StringName& quest_id) const {
    auto it = catalogue_.find(quest_id.str());
    return it == catalogue_.end() ? nullptr : it->second;
}

void QuestGlob::register_quest_def(std::shared_ptr<QuestDef> def) {
    if (!def || def->quest_id.empty()) return;
    catalogue_[def->quest_id.str()] = std::move(def);
}

void QuestGlob::acquire_quest(const eng::StringName& quest_id) {
    QuestGlob::Log.warning(
        eng::strf("acquire_quest(%s): quest definitions are not built yet", quest_id.c_str()));
}

void QuestGlob::on_day_advanced() {
    QuestGlob::Log.warning("on_day_advanced: quest expiry and daily quests are not built yet");
}

void QuestGlob::complete_objective(const eng::StringName& quest_id, const eng::StringName& objective_id) {
    QuestGlob::Log.warning(eng::strf("complete_objective(%s, %s): quest records are not built yet",
                                     quest_id.c_str(), objective_id.c_str()));
}

}  // namespace quib
