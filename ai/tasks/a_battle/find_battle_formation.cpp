/*
 * Looks up the formation and the unit afresh on each tick and publishes the slot's position for
 * other tasks to read.
 */
#include "ai/tasks/a_battle/find_battle_formation.h"

#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(FindBattleFormation, "FindBattleFormation") {
    c.field("move_to_var", &FindBattleFormation::move_to_var, eng::StringName("move_to_position"));
}

eng::BtStatus FindBattleFormation::tick(double) {
    auto* formation = blackboard().get_object_as<BattleFormation>(task_vars::battle_formation());
    auto* unit = blackboard().get_object_as<UnitRoot>(task_vars::unit_root());
    if (formation && unit && formation->has_slot_for(unit))
        blackboard().set(move_to_var, formation->get_position_for(unit));
    // Success doesn't prove that a slot was found: without one, the variable keeps whatever it
    // held before.
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
