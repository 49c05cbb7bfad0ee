/*
 * Tests on each tick whether the blackboard's unit has strayed from its formation slot, and fails
 * whenever the distance can't be measured.
 */
#include "ai/tasks/a_battle/check_displaced_from_formation.h"

#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "engine/core/log.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(CheckDisplacedFromFormation, "CheckDisplacedFromFormation") {
    c.field("displacement_threshold", &CheckDisplacedFromFormation::displacement_threshold, 30.0);
}

std::string CheckDisplacedFromFormation::get_label() const {
    return eng::strf("DisplacedFromFormation? (>%dpx)", static_cast<int>(displacement_threshold));
}

eng::BtStatus CheckDisplacedFromFormation::tick(double) {
    BattleFormation* formation = formation_.cast(blackboard().get_object(task_vars::battle_formation()));
    UnitRoot* unit = unit_.cast(blackboard().get_object(task_vars::unit_root()));
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    // A missing formation, a missing or dead unit and a unit without a slot give the same FAILURE
    // as a unit in its place, so the tree can't tell these cases apart.
    if (!formation || !info || info->is_dead || !formation->has_slot_for(unit)) return eng::BtStatus::FAILURE;
    const double distance = unit->get_global_position().distance_to(formation->get_position_for(unit));
    // The comparison is strict: with the default of 30.0, a distance of exactly 30 fails and 30.5
    // succeeds.
    return distance > displacement_threshold ? eng::BtStatus::SUCCESS : eng::BtStatus::FAILURE;
}

}  // namespace quib
