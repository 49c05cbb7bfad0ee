/*
 * Moves game state between live objects and their save files by way of a serializer. Saving copies
 * the owner's fields into the serializer, encodes them, then either stages the bytes in the open
 * save-all batch or writes them at once; loading decodes, migrates and filters the entries before
 * copying them to the owner. The batch, the failure counters and the active slot number live in
 * the save system, which is looked up anew when needed, so the code here copes with its absence.
 * begin_save_all has to run before the saves it groups, and finish_save_all after them.
 */
#include "main/save/save_glob.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/rng/rng_system.h"
#include "main/save/save_batch.h"
#include "main/save/save_file_format.h"
#include "main/save/save_kinds.h"
#include "main/save/save_slot.h"
#include "main/save/save_system.h"
#include "main/save/serializers/global_serializers.h"
#include "main/save/serializers/record_serializers.h"
#include "main/save/serializers/system_serializers.h"
#include "main/save/settings/settings_serializer.h"

namespace quib {

namespace {

// The save layer's own kinds: the last slot chosen, the slots, the settings, the random streams and
// the unit records. The systems' kinds come from the root scene's list.
const SaveKind* save_kind(int id) {
    // The final false places the file in the data folder rather than a slot folder, so it can be
    // found before a slot is chosen. The kinds are function statics, which keeps the returned
    // pointers valid for later callers.
    static const SaveKind save{&SaveKind::make_file<SaveSerializer>, &SaveKind::owner_node<SaveSystem>,
                               SaveSerializer::FileName, false};
    static const SaveKind slot = SaveKind::per_record<SlotSerializer>();
    // With no owner function here, serializer_by_id sets the path but leaves variable_object
    // unset; the caller has to bind it before saving, or the save is refused.
    static const SaveKind settings{&SaveKind::make_file<SettingsSerializer>, nullptr,
                                   SettingsSerializer::FILE_PATH, false};
    static const SaveKind rng = SaveKind::in_slot_of<RNGSerializer, RNGSystem>();
    static const SaveKind hero_data = SaveKind::per_record<HeroDataSerializer>();
    static const SaveKind merc_data = SaveKind::per_record<MercDataSerializer>();
    switch (id) {
        case SaveGlob::SAVE: return &save;
        case SaveGlob::SLOT: return &slot;
        case SaveGlob::SETTINGS: return &settings;
        case SaveGlob::RNG: return &rng;
        case SaveGlob::HERO_DATA: return &hero_data;
        case SaveGlob::MERC_DATA: return &merc_data;
        default: return system_save_kind(id);
    }
}

// Gives a readable name for log lines. The range check guards the array index: 3 gives "CHIEF",
// while 14, equal to FILES_COUNT, is printed as "14".
std::string key_of(int id) {
    return id >= 0 && id < SaveGlob::FILES_COUNT ? SaveGlob::FileKeys[id] : eng::strf("%d", id);
}

}  // namespace

SaveGlob::SaveGlob() = default;
SaveGlob::~SaveGlob() = default;

SaveGlob& SaveGlob::get() {
    static SaveGlob glob;
    return glob;
}

SaveSystem* SaveGlob::system() const { return Glob::get().system<SaveSystem>(); }

// Builds a new serializer on each call, so values loaded into one are not seen by the next.
// Per-record kinds have neither owner nor file name and come back unbound, for the record's holder
// to fill in.
std::shared_ptr<SaveFileSerializer> SaveGlob::serializer_by_id(int serializer_id) const {
    const SaveKind* kind = save_kind(serializer_id);
    if (!kind) return std::make_shared<SaveFileSerializer>();
    std::shared_ptr<SaveFileSerializer> serializer = kind->make();
    if (kind->owner) {
        // Every owner declares its saved fields in its own field table.
        eng::Node* node = kind->owner();
        // The cast yields null both for an absent node and for one without a field table.
        // variable_object then stays empty, and a later save reports a missing owner instead of
        // writing defaults over the file.
        if (auto* own = dynamic_cast<eng::Reflected*>(node)) {
            serializer->variable_object =
                SaveOwner::of_object(*node, own->get_class_info(), own->reflected_self());
        }
    }
    // For a slot file with no active slot the location stays empty, which the writing, loading and
    // deleting methods below each test for.
    if (kind->file_name) {
        serializer->file_location =
            kind->in_slot ? get_active_slot_file(kind->file_name) : eng::user_data_dir() / kind->file_name;
    }
    return serializer;
}

bool SaveGlob::save_from_file_id(int system_id) {
    auto serializer = serializer_by_id(system_id);
    return save_from_object_via_serializer(*serializer);
}

// The owner is held weakly, so this test also catches one destroyed since the serializer was
// bound. It comes before the copy, so the existing file is not replaced with values that came from
// no owner.
bool SaveGlob::save_from_object_via_serializer(SaveFileSerializer& serializer) {
    if (!serializer.variable_object) {
        SaveGlob::Log.error(eng::strf("%s has no owner; %s not written",
                                      serializer.serializer_class_name().c_str(),
                                      serializer.file_location.string().c_str()));
        note_write_failure(serializer.file_location);
        return false;
    }
    serializer.set_vars_from_object();
    return save_savefile_vars_to_file(serializer);
}

// Writes what the serializer already holds, without consulting the owner;
// save_from_object_via_serializer refreshes those values first.
bool SaveGlob::save_savefile_vars_to_file(const SaveFileSerializer& serializer) {
    const std::string name = serializer.serializer_class_name();
    if (serializer.file_location.empty()) {
        SaveGlob::Log.error(eng::strf("%s has no file (no slot is active); nothing written", name.c_str()));
        note_write_failure(serializer.file_location);
        return false;
    }
    // Entries are stored by name together with the serializer's current version, which is what
    // lets a later load migrate them and ignore names it no longer knows.
    std::vector<save_format::Entry> entries;
    for (const eng::FieldInfo* f : serializer.saved_fields())
        entries.emplace_back(f->name.str(), serializer.get_saved(f->name.str()));
    std::vector<uint8_t> bytes;
    std::string error;
    if (!save_format::encode_save_file(serializer._get_current_version(), entries, bytes, error)) {
        SaveGlob::Log.error(eng::strf("%s: cannot encode %s: %s", name.c_str(),
                                      serializer.file_location.string().c_str(), error.c_str()));
        note_write_failure(serializer.file_location);
        return false;
    }
    SaveSystem* sys = system();
    SaveBatch* batch = sys ? sys->save_all_batch.get() : nullptr;
    // Only paths the open batch holds are staged; others are written directly even during a
    // save-all. True from the staged branch means the bytes are waiting, and the slot's real file
    // changes only when finish_save_all commits.
    if (batch && batch->holds(serializer.file_location)) {
        if (batch->stage(serializer.file_location, bytes)) return true;
        // This count makes finish_save_all abandon the whole batch, while note_write_failure
        // raises the separate counter that begin_save_all does not reset.
        ++sys->save_all_failures;
        SaveGlob::Log.error(eng::strf("failed to write %s", serializer.file_location.string().c_str()));
        note_write_failure(serializer.file_location);
        return false;
    }
    // A crash or a full disk mid-write leaves the previous file whole.
    if (!eng::write_file_atomic(serializer.file_location, bytes)) {
        SaveGlob::Log.error(eng::strf("failed to write %s", serializer.file_location.string().c_str()));
        note_write_failure(serializer.file_location);
        return false;
    }
    return true;
}

// Because the count only grows here, a caller can read it before and after a group of writes and
// compare: 2 before and 3 after means one failure in between.
uint64_t SaveGlob::failed_write_count() const {
    const SaveSystem* sys = system();
    return sys ? sys->failed_writes : 0;
}

// The counter goes up before the signal is emitted, so a listener reading failed_write_count
// already sees this failure. Without a save system the signal is still sent.
void SaveGlob::note_write_failure(const std::filesystem::path& path) {
    if (SaveSystem* sys = system()) ++sys->failed_writes;
    save_write_failed.emit(path.string());
}

bool SaveGlob::load_to_object_from_file_id(int system_id) {
    auto serializer = serializer_by_id(system_id);
    return load_to_object_from_serializer(*serializer);
}

// The first call's result is not checked, because set_object_vars_from_file decides from
// _loaded_var_names whether to copy the loaded fields or all saved ones.
bool SaveGlob::load_to_object_from_serializer(SaveFileSerializer& serializer) {
    load_savefile_vars_from_file(serializer);
    return serializer.set_object_vars_from_file();
}

SaveFileSerializer& SaveGlob::load_savefile_vars_from_file(SaveFileSerializer& serializer) {
    const std::string path = serializer.file_location.string();
    std::optional<std::vector<uint8_t>> bytes;
    if (serializer.file_location.empty() || !eng::file_exists(serializer.file_location)) {
        SaveGlob::Log.error(eng::strf("%s: no file at '%s'; using defaults",
                                      serializer.serializer_class_name().c_str(), path.c_str()));
        return serializer;
    }
    bytes = eng::read_file_bytes(serializer.file_location, save_format::MaxSaveFileBytes);
    if (!bytes) {
        SaveGlob::Log.error(eng::strf("cannot open %s; using defaults", path.c_str()));
        return serializer;
    }
    save_format::ReadResult read = save_format::decode_save_file(*bytes);
    if (!read.ok) {
        SaveGlob::Log.error(
            eng::strf("%s is damaged (%s); using defaults", path.c_str(), read.error.c_str()));
        return serializer;
    }
    if (read.entries.empty()) return serializer;

    eng::Dictionary data;
    for (auto& [name, value] : read.entries) data.set(name, value);
    // Migration runs before the field filter below: an old file may use names that only a
    // migration turns into current ones, and filtering first would drop them.
    data = serializer.migrate_data(data, read.version);
    for (const eng::KeyValue& kv : data) {
        const std::string name = kv.key.as_string();
        // Names left over from removed fields are skipped silently; a known name with an
        // unsuitable value is logged and stays out of _loaded_var_names.
        if (!serializer.has_saved_field(name)) continue;
        if (!serializer.set_saved(name, kv.value)) {
            SaveGlob::Log.warning(eng::strf("%s: '%s' holds a %s the field cannot take; it keeps its default",
                                            path.c_str(), name.c_str(), kv.value.type_name()));
            continue;
        }
        auto& loaded = serializer._loaded_var_names;
        // The search keeps each name listed once when the same serializer loads again.
        if (std::find(loaded.begin(), loaded.end(), name) == loaded.end()) loaded.push_back(name);
    }
    return serializer;
}

// A file that is already absent counts as deleted. So does a per-record kind, whose serializer has
// no path here, and nothing is removed for it.
bool SaveGlob::delete_file_from_id(int system_id) {
    auto serializer = serializer_by_id(system_id);
    if (serializer->file_location.empty() || !eng::file_exists(serializer->file_location)) return true;
    return eng::remove_path(serializer->file_location);
}

void SaveGlob::validate_serializer_alignment() {
    if (!eng::DevChecksOn) return;
    for (int id = 0; id < FILES_COUNT; ++id) {
        const SaveKind* kind = save_kind(id);
        // Kinds without an owner function are bound by their callers, so there is nothing to
        // compare here.
        if (!kind || !kind->owner) continue;
        auto serializer = serializer_by_id(id);
        eng::FieldAccess owner = serializer->variable_object.fields();
        if (!owner) {
            SaveGlob::Log.warning(
                eng::strf("SaveGlob validator: serializer %s has null variable_object", key_of(id).c_str()));
            continue;
        }
        for (const eng::FieldInfo* f : serializer->saved_fields()) {
            if (owner.has_field(f->name.str())) continue;
            SaveGlob::Log.warning(eng::strf(
                "SaveGlob validator: '%s' is on %s but NOT on %s — remove from serializer or add to system",
                f->name.c_str(), serializer->serializer_class_name().c_str(),
                serializer->variable_object.class_name().c_str()));
        }
    }
}

bool SaveGlob::does_main_save_exist() const { return eng::file_exists(main_save_path()); }

std::filesystem::path SaveGlob::main_save_path() const {
    return eng::user_data_dir() / SaveSerializer::FileName;
}

int SaveGlob::get_active_save_slot() const {
    SaveSystem* sys = system();
    return sys ? sys->active_save_slot : -1;
}

std::filesystem::path SaveGlob::get_active_slot_dir() const { return get_slot_dir(get_active_save_slot()); }

// The empty check matters: joining an empty folder with a file name would give a relative path,
// and the file would land in the working directory.
std::filesystem::path SaveGlob::get_active_slot_file(std::string_view file_name) const {
    std::filesystem::path dir = get_active_slot_dir();
    return dir.empty() ? dir : dir / std::string(file_name);
}

// Slots 0 to 3 are valid, so 3 gives "slot3" under the data folder, while -1 (no active slot) and
// 4 give an empty path.
std::filesystem::path SaveGlob::get_slot_dir(int slot) {
    if (slot < 0 || slot >= NumberOfSaveSlots) return {};
    return eng::user_data_dir() / eng::strf("slot%d", slot);
}

bool SaveGlob::delete_slot_folder(int slot) {
    std::filesystem::path dir = get_slot_dir(slot);
    if (dir.empty()) {
        SaveGlob::Log.error(eng::strf("delete_slot_folder: there is no slot %d", slot));
        return false;
    }
    if (!eng::dir_exists(dir)) return true;
    bool ok = true;
    for (const std::string& name : eng::list_dir(dir, eng::ListFilter::FILES))
        ok = eng::remove_path(dir / name) && ok;
    return eng::remove_path(dir) && ok;
}

void SaveGlob::begin_save_all() {
    SaveSystem* sys = Glob::get().owner<SaveSystem>(Log, "begin_save_all");
    if (!sys) return;
    // Drops a batch left open by a begin without a finish, so its staged files cannot mix with
    // this save-all.
    sys->save_all_batch.reset();
    sys->save_all_failures = 0;
    std::filesystem::path dir = get_active_slot_dir();
    if (dir.empty()) return;
    // An earlier save-all of this run whose rename failed is finished first, or its staged files
    // that this one does not write again would be dropped at the next start.
    if (SaveBatch::is_unfinished(dir)) SaveBatch::recover(dir);
    sys->save_all_batch = std::make_unique<SaveBatch>(dir);
}

bool SaveGlob::finish_save_all() {
    SaveSystem* sys = Glob::get().owner<SaveSystem>(Log, "finish_save_all");
    if (!sys) return false;
    // Taking the batch out of the save system closes it for staging: any later write, even from a
    // listener of the failure signal, goes straight to disk.
    std::unique_ptr<SaveBatch> batch = std::move(sys->save_all_batch);
    if (!batch) return false;
    if (sys->save_all_failures > 0) {
        SaveGlob::Log.error(
            eng::strf("save-all: %llu file(s) could not be written; none of the %zu "
                      "others replaced the slot's previous save",
                      static_cast<unsigned long long>(sys->save_all_failures), batch->staged_count()));
        batch->abandon();
        return false;
    }
    if (batch->commit()) return true;
    // A failed commit concerns the whole group, so it is reported under the commit file's path
    // rather than one save file's.
    note_write_failure(batch->dir() / SaveBatch::CommitFileName);
    return false;
}

void SaveGlob::recover_interrupted_saves() {
    // Visits each slot, not just the active one, since the interrupted save may belong to a slot
    // the player has not chosen yet.
    for (int slot = 0; slot < NumberOfSaveSlots; ++slot) SaveBatch::recover(get_slot_dir(slot));
    SaveBatch::recover(eng::user_data_dir());
}

std::string SaveGlob::get_active_save_name() const {
    SaveSystem* sys = system();
    const int slot = sys ? sys->active_save_slot : -1;
    // Without a save system slot is -1, so the first test ends the condition before sys is
    // dereferenced.
    if (slot < 0 || slot >= static_cast<int>(sys->save_slots.size()) || !sys->save_slots[slot]) return {};
    return sys->save_slots[slot]->save_name;
}

bool SaveGlob::save_active_slot() {
    SaveSystem* sys = system();
    if (!sys || !is_save_slot_selected()) {
        SaveGlob::Log.error("save_active_slot: no slot is active");
        return false;
    }
    return sys->get_active_save_slot().save_to_file();
}

}  // namespace quib
