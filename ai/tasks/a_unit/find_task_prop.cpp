/*
 * Asks the map for a free task prop that fits the unit's tags, then stores the prop and the spot
 * to stand at in tree variables. It fails while the startup lock holds, and when there is no live
 * unit, tag, map or prop.
 */
#include "ai/tasks/a_unit/find_task_prop.h"

#include <vector>

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "main/props/task_prop.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_glob.h"

namespace quib {

ENG_DEFINE_CLASS(FindTaskProp, "FindTaskProp") {
    c.field("tags_var", &FindTaskProp::tags_var, eng::StringName("task_tags"))
        .field("task_prop_var", &FindTaskProp::task_prop_var, eng::StringName("task_prop"))
        .field("interact_pos_var", &FindTaskProp::interact_pos_var, eng::StringName("task_interact_pos"))
        .field("unlock_at_var", &FindTaskProp::unlock_at_var, eng::StringName("startup_unlock_at"));
}

std::string FindTaskProp::get_label() const {
    return "FindTaskProp " + variable_label(tags_var.str()) + " \u2192 " +
           variable_label(task_prop_var.str());
}

eng::BtStatus FindTaskProp::tick(double) {
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    eng::Blackboard& vars = blackboard();
    std::vector<eng::StringName> tags;
    for (const eng::Variant& tag : vars.get(tags_var).as_array()) tags.push_back(tag.as_string_name());
    // A unit without tags takes no prop at all; the map is not asked with an empty list.
    if (!unit || tags.empty()) return eng::BtStatus::FAILURE;
    // A missing unlock time reads as 0 and so locks nothing.
    if (field_tasks::now_seconds() < vars.get(unlock_at_var, 0.0).as_float(0.0))
        return eng::BtStatus::FAILURE;
    const Map* map = ZoneGlob::get().get_map();
    TaskProp* prop = map ? map->find_available_task_prop(unit, tags) : nullptr;
    if (!prop) return eng::BtStatus::FAILURE;
    // Both variables are written together and only on success, so the position belongs to the
    // stored prop. After a failure they keep whatever they held before.
    vars.set_object(task_prop_var, prop);
    vars.set(interact_pos_var, prop->get_interact_position());
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
