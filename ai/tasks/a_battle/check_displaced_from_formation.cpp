#include "ai/tasks/a_battle/check_displaced_from_formation.h"

#include "engine/ai/blackboard.h"
#include "engine/core/log.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {
// Asked every tick: named once.
const eng::StringName& formation_var() {
    static const eng::StringName name("battle_formation");
    return name;
}
const eng::StringName& unit_root_var() {
    static const eng::StringName name("unit_root");
    return name;
}
}  // namespace

ENG_DEFINE_CLASS(CheckDisplacedFromFormation, "CheckDisplacedFromFormation") {
    c.field("displacement_threshold", &CheckDisplacedFromFormation::displacement_threshold, 30.0);
}

std::string CheckDisplacedFromFormation::get_label() const {
    return eng::strf("DisplacedFromFormation? (>%dpx)", static_cast<int>(displacement_threshold));
}

eng::BtStatus CheckDisplacedFromFormation::tick(double) {
    BattleFormation* formation = formation_.cast(blackboard().get_object(formation_var()));
    UnitRoot* unit = unit_.cast(blackboard().get_object(unit_root_var()));
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (!formation || !info || info->is_dead || !formation->has_slot_for(unit)) return eng::BtStatus::FAILURE;
    const double distance = unit->get_global_position().distance_to(formation->get_position_for(unit));
    return distance > displacement_threshold ? eng::BtStatus::SUCCESS : eng::BtStatus::FAILURE;
}

}  // namespace quib
