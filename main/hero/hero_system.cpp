/*
 * Keeps one shared record per hero identifier and moves records between memory and their files. A
 * session start clears the map and fills it from the roster, a joining hero adds one record, and
 * leaving a map writes them all back.
 */
#include "main/hero/hero_system.h"

#include "engine/core/log.h"
#include "main/hero/hero_glob.h"
#include "main/save/save_glob.h"
#include "main/save/serializers/record_serializers.h"
#include "main/unit/unit_data.h"

namespace quib {

std::shared_ptr<UnitData> HeroSystem::load_unit_data_from_file(int id) {
    auto record = std::make_shared<UnitData>();
    record->id = id;
    record->unit_type = UnitType::HERO;
    HeroDataSerializer file;
    // When the serializer refuses the record, it is still returned, with only its identifier and
    // type set here.
    if (file.set_var_sys(record)) {
        SaveGlob::get().load_to_object_from_serializer(file);
        record->check_loaded_record(file.file_location.string());
    }
    return record;
}

void HeroSystem::reset_active_system_vars() { available_hero_data.clear(); }

void HeroSystem::create_unit_data_instances() {
    // Cleared before the party is looked up, so a failed lookup leaves no records of an earlier
    // session behind.
    available_hero_data.clear();
    eng::Node* root = Glob::get().root_scene();
    HeroRoster* party = root ? root->first_child_of<HeroRoster>() : nullptr;
    if (!party) {
        HeroGlob::Log.error("create_unit_data_instances: no PartySystem to list the heroes");
        return;
    }
    for (int id : party->available_hero_ids()) available_hero_data[id] = load_unit_data_from_file(id);
    // The hero chosen at party select but not yet met is read too, so it can be spawned when found.
    const int pending = party->pending_hero();
    // A pending hero who is already listed keeps the record just loaded instead of getting a
    // second object.
    if (pending != 0 && !available_hero_data.count(pending))
        available_hero_data[pending] = load_unit_data_from_file(pending);
}

bool HeroSystem::save_record(const std::shared_ptr<UnitData>& record) {
    HeroDataSerializer file;
    return record && file.set_var_sys(record) && SaveGlob::get().save_from_object_via_serializer(file);
}

void HeroSystem::save_on_map_exited() {
    for (auto& [id, record] : available_hero_data) save_record(record);
}

void HeroSystem::on_new_available_hero_added(int id) {
    // Reading the file again would replace the held record and lose changes not yet written.
    if (available_hero_data.count(id)) return;
    available_hero_data[id] = load_unit_data_from_file(id);
}

}  // namespace quib
