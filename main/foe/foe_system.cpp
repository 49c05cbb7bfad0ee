#include "main/foe/foe_system.h"

#include "main/save/save_glob.h"

namespace quib {

void FoeSystem::reset_active_system_vars() {
    active_foes.clear();
    foes_slain = 0;
}

void FoeSystem::save_from_system() { SaveGlob::get().save_from_file_id(SaveGlob::FOE); }

void FoeSystem::load_from_save() { SaveGlob::get().load_to_object_from_file_id(SaveGlob::FOE); }

}  // namespace quib
