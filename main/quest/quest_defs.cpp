/*
 * Describes quest data to the class system and holds the rules for a quest's progress, expiry and
 * saving. A Quest stores only its definition's id and looks the QuestDef up through QuestGlob on
 * each use, so every method that needs it has to cope with a missing one. Progress is a single
 * index into the definition's objectives, with named counters beside it. to_dict and from_dict
 * carry that state through a dictionary, and the expiry conditions work on a quest in that same
 * form.
 */
#include "main/quest/quest_defs.h"

#include <array>

#include "main/quest/quest_act_days.h"
#include "main/quest/quest_glob.h"

namespace quib {

ENG_DEFINE_CLASS(ObjectiveTarget, "ObjectiveTarget") {
    using T = ObjectiveTarget;
    // A freshly built object supplies the defaults, so the member initialisers stay the one place
    // to change them. The classes below with a start object do the same.
    const T start;
    c.field("zone", &T::zone, start.zone)
        .field("map_name", &T::map_name, start.map_name)
        .field("encounter_id", &T::encounter_id, start.encounter_id)
        .field("bonfire_id", &T::bonfire_id, start.bonfire_id)
        .field("task_prop_id", &T::task_prop_id, start.task_prop_id)
        .field("spawn_point_last_map", &T::spawn_point_last_map, start.spawn_point_last_map)
        .field("map_space_name", &T::map_space_name, start.map_space_name)
        .field("raw_position", &T::raw_position, start.raw_position)
        .field("radius", &T::radius, start.radius)
        .field("show_on_minimap", &T::show_on_minimap, start.show_on_minimap);
}

ENG_DEFINE_CLASS(QuestObjective, "QuestObjective") {
    using T = QuestObjective;
    const T start;
    c.field("objective_id", &T::objective_id, start.objective_id)
        .field("kind", &T::kind, start.kind)
        .field("description", &T::description, start.description)
        .field("target", &T::target)
        .field("counter_target", &T::counter_target, start.counter_target)
        .field("foe_def_id", &T::foe_def_id, start.foe_def_id);
}

ENG_DEFINE_CLASS(ExpiryCondition, "ExpiryCondition") {
    c.field("listened_event", &ExpiryCondition::listened_event, ExpiryCondition::Event::NEVER);
}

ENG_DEFINE_CLASS(ExpireOnDayAdvance, "ExpireOnDayAdvance") {
    // Naming the base brings in listened_event, so a day-based expiry can also choose its event.
    c.field("days_allowed", &ExpireOnDayAdvance::days_allowed, 1).base<ExpiryCondition>();
}

ENG_DEFINE_CLASS(QuestDef, "QuestDef") {
    using T = QuestDef;
    const T start;
    c.field("quest_id", &T::quest_id, start.quest_id)
        .field("display_name", &T::display_name, start.display_name)
        .field("description", &T::description, start.description)
        .field("size", &T::size, start.size)
        .field("is_daily_eligible", &T::is_daily_eligible, start.is_daily_eligible)
        .field("category_hint", &T::category_hint, start.category_hint)
        .field("objectives", &T::objectives)
        .field("expiry", &T::expiry)
        .field("xp_reward", &T::xp_reward, start.xp_reward);
}

ENG_DEFINE_CLASS(QuestDefManifest, "QuestDefManifest") { c.field("defs", &QuestDefManifest::defs); }

// The base condition never expires a quest; subclasses override this.
bool ExpiryCondition::should_expire(const eng::Dictionary&, const eng::Variant&) const { return false; }

bool ExpireOnDayAdvance::should_expire(const eng::Dictionary& quest_dict, const eng::Variant&) const {
    // Quests count from the total day they were acquired: with day 4 and days_allowed 1, total day
    // 4 gives 0 and the quest stays, while day 5 gives 1 and it expires. A missing key reads as
    // day 0. Without an act tracker the total is 0, so that quest gives -4 and stays.
    const int acquired = static_cast<int>(quest_dict.get("acquired_total_day").as_int(0));
    return current_act_days().total_days - acquired >= days_allowed;
}

int QuestDef::xp_amount(XpReward grade) {
    // Indexed by the grade's numeric value, so the order must follow XpReward: value 3 gives 150.
    // A value outside the table gives 0; a negative one turns into a huge index and fails the same
    // test.
    static constexpr std::array<int, 6> Amounts{0, 25, 75, 150, 300, 600};
    const auto i = static_cast<size_t>(grade);
    return i < Amounts.size() ? Amounts[i] : 0;
}

std::shared_ptr<QuestDef> Quest::get_def() const { return QuestGlob::get().get_quest_def(def_id); }

std::shared_ptr<QuestObjective> Quest::current_objective() const {
    std::shared_ptr<QuestDef> def = get_def();
    // The index is checked before use because it comes from saved data and runs one past the end
    // once the quest is done.
    if (!def || current_objective_index < 0 ||
        current_objective_index >= static_cast<int>(def->objectives.size()))
        return nullptr;
    return def->objectives[static_cast<size_t>(current_objective_index)];
}

// With three objectives, indexes 0 to 2 are in progress and 3 is complete. A quest without
// objectives is complete at 0, and one without a definition is never complete.
bool Quest::is_complete() const {
    std::shared_ptr<QuestDef> def = get_def();
    return def && current_objective_index >= static_cast<int>(def->objectives.size());
}

int Quest::get_counter(const eng::StringName& objective_id) const {
    // A counter that was never set reads as 0.
    return static_cast<int>(counters.get(objective_id.str()).as_int(0));
}

void Quest::set_counter(const eng::StringName& objective_id, int value) {
    counters.set(objective_id.str(), value);
}

// The keys must match those in from_dict, and acquired_total_day is also read by
// ExpireOnDayAdvance. The counters are duplicated so that later progress doesn't alter a
// dictionary already handed out.
eng::Dictionary Quest::to_dict() const {
    return eng::Dictionary{{"def_id", def_id.str()},
                           {"state", state},
                           {"current_objective_index", current_objective_index},
                           {"counters", counters.duplicate()},
                           {"acquired_day", acquired_day},
                           {"acquired_total_day", acquired_total_day},
                           {"is_pinned", is_pinned}};
}

// Missing keys fall back to 0 or false, so a dictionary without some fields still loads.
std::shared_ptr<Quest> Quest::from_dict(const eng::Dictionary& d) {
    auto quest = std::make_shared<Quest>();
    quest->def_id = eng::StringName(d.get("def_id").as_string());
    quest->state = static_cast<int>(d.get("state").as_int(0));
    quest->current_objective_index = static_cast<int>(d.get("current_objective_index").as_int(0));
    eng::Variant counters = d.get("counters");
    // Anything but a dictionary is ignored and leaves the counters empty; the copy keeps the quest
    // apart from the source data.
    if (counters.get_type() == eng::Variant::DICTIONARY)
        quest->counters = counters.as_dictionary().duplicate();
    quest->acquired_day = static_cast<int>(d.get("acquired_day").as_int(0));
    quest->acquired_total_day = static_cast<int>(d.get("acquired_total_day").as_int(0));
    quest->is_pinned = d.get("is_pinned").as_bool(false);
    return quest;
}

}  // namespace quib
