#include "ai/tasks/a_unit/acquire_skill_target.h"

#include "engine/ai/blackboard.h"
#include "main/battle/battle_skill_port.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(AcquireSkillTarget, "AcquireSkillTarget") {
    c.field("move_target_var", &AcquireSkillTarget::move_target_var,
            eng::StringName("skill_target_to_move_to"));
}

eng::BtStatus AcquireSkillTarget::tick(double) {
    auto* unit = blackboard().get_object_as<UnitRoot>("unit_root");
    SkillDefPtr skill = BattleSkillPort::priority_skill(unit);
    blackboard().set_object(move_target_var, nullptr);
    if (!skill) return eng::BtStatus::FAILURE;
    // Skills that reach a whole side need no approach.
    if (BattleSkillPort::is_multi_target(skill->casting_hitmask)) return eng::BtStatus::SUCCESS;
    UnitRoot* target = BattleSkillPort::find_casting_target(unit);
    if (!target) return eng::BtStatus::FAILURE;
    blackboard().set_object(move_target_var, target);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
