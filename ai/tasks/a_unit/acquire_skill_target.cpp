/*
 * Chooses whom to approach for the deck's priority skill and answers through both the status and
 * the stored target. Success with a null target means that there is nobody to walk to.
 */
#include "ai/tasks/a_unit/acquire_skill_target.h"

#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "main/skill/skill.h"
#include "main/skill/skill_defs.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(AcquireSkillTarget, "AcquireSkillTarget") {
    c.field("move_target_var", &AcquireSkillTarget::move_target_var,
            eng::StringName("skill_target_to_move_to"));
}

eng::BtStatus AcquireSkillTarget::tick(double) {
    auto* unit = blackboard().get_object_as<UnitRoot>(task_vars::unit_root());
    SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr;
    Skill* skill = deck ? deck->priority_skill : nullptr;
    // Cleared ahead of the early returns, so that neither a failure nor a multi-target skill
    // leaves the target of an earlier run behind.
    blackboard().set_object(move_target_var, nullptr);
    if (!skill) return eng::BtStatus::FAILURE;
    // Skills that reach a whole side need no approach.
    if (SkillDefs::is_multi_target(skill->casting_hitmask)) return eng::BtStatus::SUCCESS;
    UnitRoot* target = skill->find_casting_target();
    if (!target) return eng::BtStatus::FAILURE;
    blackboard().set_object(move_target_var, target);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
