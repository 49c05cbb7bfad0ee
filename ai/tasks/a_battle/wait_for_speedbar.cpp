#include "ai/tasks/a_battle/wait_for_speedbar.h"

#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "main/battle/battle_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

eng::BtStatus WaitForSpeedbar::tick(double dt) {
    if (BattleGlob::get().is_battle_paused()) return eng::BtStatus::RUNNING;
    UnitRoot* unit = unit_.cast(blackboard().get_object(task_vars::unit_root()));
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    // A missing or dead unit keeps the task RUNNING instead of failing it, so the tree stays here.
    if (!info || info->is_dead) return eng::BtStatus::RUNNING;
    // The bar is tested before it is filled, so the tick that fills it still returns RUNNING and
    // success comes on a later tick.
    if (info->get_current_speed() < info->get_max_speed()) {
        info->tick_speed(dt);
        return eng::BtStatus::RUNNING;
    }
    info->set_current_speed(0.0);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
