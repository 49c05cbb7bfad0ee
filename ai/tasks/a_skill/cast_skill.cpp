#include "ai/tasks/a_skill/cast_skill.h"

#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

eng::BtStatus CastSkill::tick(double) {
    auto* unit = blackboard().get_object_as<UnitRoot>(task_vars::unit_root());
    if (!unit) return eng::BtStatus::FAILURE;
    if (unit->unit_data && unit->unit_data->no_ai) return eng::BtStatus::SUCCESS;
    SkillDeck* deck = unit->get_skill_deck();
    // A hand emptied since the turn leaves no animation to wait for.
    if (!deck || !deck->priority_skill) return eng::BtStatus::FAILURE;
    deck->cast_skill(deck->priority_skill);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
