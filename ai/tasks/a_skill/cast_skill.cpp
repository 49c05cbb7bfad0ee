#include "ai/tasks/a_skill/cast_skill.h"

#include "engine/ai/blackboard.h"
#include "main/battle/battle_skill_port.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

eng::BtStatus CastSkill::tick(double) {
    auto* unit = blackboard().get_object_as<UnitRoot>("unit_root");
    if (!unit) return eng::BtStatus::FAILURE;
    if (unit->unit_data && unit->unit_data->no_ai) return eng::BtStatus::SUCCESS;
    // A hand emptied since the turn leaves nothing to wait for.
    return BattleSkillPort::cast_skill(unit) ? eng::BtStatus::SUCCESS : eng::BtStatus::FAILURE;
}

}  // namespace quib
