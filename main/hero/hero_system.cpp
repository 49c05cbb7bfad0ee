#include "main/hero/hero_system.h"

#include "engine/core/log.h"
#include "main/party/party_glob.h"

namespace quib {

void HeroSystem::_ready() {
    PartyGlob::get().available_heroes_added.connect(this, &HeroSystem::on_new_available_hero_added);
}

void HeroSystem::reset_active_system_vars() { available_hero_data.clear(); }

void HeroSystem::create_unit_data_instances() {
    eng::log_warning("[Hero] create_unit_data_instances: hero record files are not read yet");
}

void HeroSystem::save_on_map_exited() {
    if (!available_hero_data.empty()) {
        eng::log_warning("[Hero] save_on_map_exited: hero record files are not written yet");
    }
}

void HeroSystem::on_new_available_hero_added(int id) {
    if (available_hero_data.count(id)) return;
    eng::log_warning(eng::strf("[Hero] hero %d joined; hero record files are not read yet", id));
}

}  // namespace quib
