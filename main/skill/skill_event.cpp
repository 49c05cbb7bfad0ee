/*
 * Builds one child node per sub-event definition and, on each hit, passes a running point total
 * through the skill's modifiers and then the sub-events in definition order, each receiving what
 * the one before returned.
 */
#include "main/skill/skill_event.h"

#include "engine/core/log.h"
#include "engine/core/variant.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_sub_event.h"

namespace quib {

SkillEvent::SkillEvent(std::shared_ptr<const SkillEventDef> def, const std::string& node_name)
    : event_def(std::move(def)) {
    set_name(node_name);
    // Without a definition there are no sub-events, and on_hit returns the points as the modifiers
    // left them.
    if (!event_def) return;
    for (const auto& sub_def : event_def->sub_events) {
        auto* sub = static_cast<SkillSubEvent*>(add_child(make_sub_event(sub_def, node_name)));
        // Deferred buff stacks use this back link to find their skill, which is this node's
        // parent.
        sub->skill_event = eng::WeakRef<SkillEvent>(this);
        sub_events.push_back(sub);
    }
}

double SkillEvent::on_hit(Skill& skill, double points_unused) {
    // A modifier may remove itself while the pass runs; the others still act in it.
    const std::vector<SkillModifier*> snapshot = skill.modifiers;
    for (SkillModifier* modifier : snapshot) points_unused = modifier->modify_remainder(skill, points_unused);
    for (SkillSubEvent* sub : sub_events) points_unused = sub->on_hit(skill, points_unused);
    if (debug_on) {
        SkillGlob::Log.info(skill.skill_name + " " + std::to_string(static_cast<int>(sub_events.size()) - 1) +
                            " points_unused: " + eng::real_to_text(points_unused));
    }
    return points_unused;
}

}  // namespace quib
