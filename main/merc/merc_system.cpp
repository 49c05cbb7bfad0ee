#include "main/merc/merc_system.h"

#include "engine/core/log.h"

namespace quib {

void MercSystem::reset_active_system_vars() { available_merc_data.clear(); }

void MercSystem::create_unit_data_instances() {
    eng::log_warning("[Merc] create_unit_data_instances: mercenary record files are not read yet");
}

void MercSystem::save_on_map_exited() {
    if (!available_merc_data.empty()) {
        eng::log_warning("[Merc] save_on_map_exited: mercenary record files are not written yet");
    }
}

}  // namespace quib
