#include "main/battle/battle_system.h"

#include "main/battle/battle_glob.h"

namespace quib {

void BattleSystem::end_battle() {
    is_active = false;
    BattleGlob::get().is_battle_paused = false;
}

void BattleSystem::reset_active_system_vars() {
    if (!is_active) return;
    end_battle();
    BattleGlob::get().active_encounter_id = -1;
}

}  // namespace quib
