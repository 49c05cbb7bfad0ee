#include "main/quest/quest_glob.h"

#include "engine/core/log.h"
#include "main/quest/quest_anchor_resolver.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_system.h"
#include "main/zone/zone_system.h"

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

std::vector<eng::Vector2> QuestGlob::get_minimap_objective_positions() const {
    std::vector<eng::Vector2> out;
    QuestSystem* quests = system();
    ZoneSystem* zone = ZoneGlob::get().system();
    if (!quests || !zone) return out;
    for (const auto& [id, quest] : quests->acquired) {
        if (!quest || quest->state != int(QuestState::ACTIVE)) continue;
        std::shared_ptr<QuestObjective> objective = quest->current_objective();
        if (!objective || !objective->is_spatial() || !objective->target) continue;
        const ObjectiveTarget& target = *objective->target;
        if (!target.show_on_minimap || !target.is_on_map(zone->current_zone, zone->current_map)) continue;
        if (std::optional<eng::Vector2> at = QuestAnchorResolver::resolve(&target)) out.push_back(*at);
    }
    return out;
}

}  // namespace quib
