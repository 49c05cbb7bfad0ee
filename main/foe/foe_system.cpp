#include "main/foe/foe_system.h"

#include "engine/core/log.h"

namespace quib {

void FoeSystem::reset_active_system_vars() {
    active_foes.clear();
    foes_slain = 0;
}

void FoeSystem::save_from_system() {
    eng::log_warning("[Foe] save_from_system: the foe file is not written yet");
}

void FoeSystem::load_from_save() { eng::log_warning("[Foe] load_from_save: the foe file is not read yet"); }

}  // namespace quib
