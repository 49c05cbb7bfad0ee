/*
 * Keeps the hired mercenaries' records in a map by identifier and moves them between memory and
 * their save files. The map can be rebuilt from the roster's list; hiring adds a record and writes
 * it at once, and leaving a map writes all that are held. Reading and writing both go through a
 * serializer bound to one record.
 */
#include "main/merc/merc_system.h"

#include "engine/core/log.h"
#include "main/glob.h"
#include "main/merc/merc_glob.h"
#include "main/save/save_glob.h"
#include "main/save/serializers/record_serializers.h"
#include "main/unit/unit_data.h"

namespace quib {

// Does not give nullptr: if the serializer refuses the record, the caller gets one with only its
// identifier and type filled in.
std::shared_ptr<UnitData> MercSystem::load_unit_data_from_file(int id) {
    auto record = std::make_shared<UnitData>();
    record->id = id;
    record->unit_type = UnitType::MERC;
    MercDataSerializer file;
    if (file.set_var_sys(record)) {
        SaveGlob::get().load_to_object_from_serializer(file);
        record->check_loaded_record(file.file_location.string());
    }
    return record;
}

void MercSystem::_ready() {
    MercGlob::get().available_mercs_added.connect(this, &MercSystem::on_new_available_merc_added);
}

void MercSystem::on_new_available_merc_added(int id) {
    // A held record stays, because others may share it and a freshly loaded one would be a second,
    // separate object for the same mercenary.
    if (!available_merc_data.count(id)) available_merc_data[id] = load_unit_data_from_file(id);
}

void MercSystem::register_new_merc_data(const std::shared_ptr<UnitData>& record) {
    if (!record) return;
    available_merc_data[record->id] = record;
    save_record(record);
}

void MercSystem::reset_active_system_vars() { available_merc_data.clear(); }

void MercSystem::create_unit_data_instances() {
    // Cleared before the roster is looked up, so a missing roster leaves an empty map rather than
    // the previous records.
    available_merc_data.clear();
    eng::Node* root = Glob::get().root_scene();
    MercRoster* party = root ? root->first_child_of<MercRoster>() : nullptr;
    if (!party) {
        MercGlob::Log.error("create_unit_data_instances: no PartySystem to list the mercenaries");
        return;
    }
    for (int id : party->available_merc_ids()) available_merc_data[id] = load_unit_data_from_file(id);
}

bool MercSystem::save_record(const std::shared_ptr<UnitData>& record) {
    MercDataSerializer file;
    return record && file.set_var_sys(record) && SaveGlob::get().save_from_object_via_serializer(file);
}

void MercSystem::save_on_map_exited() {
    for (auto& [id, record] : available_merc_data) save_record(record);
}

}  // namespace quib
