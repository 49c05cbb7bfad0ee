#include "main/save/save_system.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/glob.h"
#include "main/rng/rng_files.h"
#include "main/save/save_batch.h"
#include "main/save/save_glob.h"
#include "main/save/serializers/system_serializers.h"
#include "main/save/settings/settings_serializer.h"
#include "main/save/slot_select/slot_select.h"

namespace quib {

ENG_DEFINE_CLASS(SaveSystem, SaveSystem::NodeName) {
    c.field("last_selected_slot", &SaveSystem::last_selected_slot);
}

namespace {

std::vector<int64_t> int_list(const eng::Array& values) {
    std::vector<int64_t> out;
    for (const eng::Variant& v : values) {
        if (v.get_type() == eng::Variant::INT) out.push_back(v.as_int());
    }
    return out;
}

eng::Array int_array(const std::vector<int64_t>& values) {
    eng::Array out;
    for (int64_t v : values) out.push_back(v);
    return out;
}

}  // namespace

namespace {
// The stream file's hooks go through whichever save system is in the root scene, so they stay
// installed until the last save system is gone.
int live_save_systems = 0;
}  // namespace

SaveSystem::SaveSystem() : eng::Node(std::string(NodeName)) {
    ++live_save_systems;
    rng_files::Hooks& hooks = rng_files::hooks();
    hooks.active_save_name = [] {
        SaveSystem* sys = SaveGlob::get().system();
        return sys && SaveGlob::get().is_save_slot_selected() ? sys->get_active_save_slot().save_name
                                                              : std::string();
    };
    hooks.write = [](const std::vector<int64_t>& seeds, const std::vector<int64_t>& states) {
        auto serializer = SaveGlob::get().serializer_by_id(SaveGlob::RNG);
        serializer->set_saved("seed_values", int_array(seeds));
        serializer->set_saved("state_values", int_array(states));
        return SaveGlob::get().save_savefile_vars_to_file(*serializer);
    };
    hooks.read = [](std::vector<int64_t>& seeds, std::vector<int64_t>& states) {
        auto serializer = SaveGlob::get().serializer_by_id(SaveGlob::RNG);
        SaveGlob::get().load_savefile_vars_from_file(*serializer);
        seeds = int_list(serializer->get_saved("seed_values").as_array());
        states = int_list(serializer->get_saved("state_values").as_array());
        return true;
    };
}

SaveSystem::~SaveSystem() {
    if (--live_save_systems == 0) rng_files::hooks() = {};
}

void SaveSystem::initialize() {
    SettingsSerializer::load_and_apply_theme();
    SettingsSerializer::load_and_apply_keybindings();
    SettingsSerializer::load_and_apply_audio_settings();
    SettingsSerializer::load_and_apply_display_settings();

    SaveGlob& save = SaveGlob::get();
    // Before any file is read: a save-all cut short is finished or dropped, never read half-done.
    save.recover_interrupted_saves();
    if (!save.does_main_save_exist()) {
        last_selected_slot = 0;
        save.save_from_file_id(SaveGlob::SAVE);
    }
    auto serializer = save.serializer_by_id(SaveGlob::SAVE);
    save.load_to_object_from_serializer(*serializer);
    bool rewrite = false;
    if (serializer->_loaded_var_names.empty()) {
        // Damaged or empty: the defaults it fell back to are written so the next start reads them.
        SaveGlob::Log.warning(eng::strf("%s held no last selected slot; it is rewritten with slot 0",
                                        serializer->file_location.string().c_str()));
        rewrite = true;
    }
    // The slot-select screen focuses this slot: a damaged file must not point past the player slots.
    if (last_selected_slot < 0 || last_selected_slot >= SaveGlob::QuibrebroSlotIndex) {
        SaveGlob::Log.warning(eng::strf("last selected slot %lld is not a player slot; slot 0 is used",
                                        static_cast<long long>(last_selected_slot)));
        last_selected_slot = 0;
        rewrite = true;
    }
    if (rewrite) save.save_from_file_id(SaveGlob::SAVE);
    load_slots_from_files();
    save.validate_serializer_alignment();
}

SaveSlot& SaveSystem::get_active_save_slot() {
    bool valid = active_save_slot >= 0 && active_save_slot < static_cast<int>(save_slots.size());
    ENG_DEV_CHECK(valid, "get_active_save_slot: no slot is active");
    if (!valid) {
        // Release builds keep running on an empty stand-in rather than reading past the slots.
        static std::shared_ptr<SaveSlot> none = SaveSlot::make(-1);
        return *none;
    }
    return *save_slots[active_save_slot];
}

void SaveSystem::load_slot_select() {
    eng::Node* root = Glob::get().root_scene();
    if (!root) {
        SaveGlob::Log.error("load_slot_select: there is no root scene to show the slot-select screen on");
        return;
    }
    std::unique_ptr<SlotSelect> screen = SlotSelect::from_scene();
    if (!screen) return;
    screen->last_selected_slot = last_selected_slot;
    screen->add_to_group(SaveGlob::SlotSelectGroup);
    screen->completed.connect(this, [this](int slot) { save_slot_selection(slot); });
    root->add_child(std::move(screen));
}

void SaveSystem::save_slot_selection(int slot_index) {
    if (slot_index < 0 || slot_index >= static_cast<int>(save_slots.size())) {
        SaveGlob::Log.error(eng::strf("save_slot_selection: there is no slot %d", slot_index));
        return;
    }
    if (refuses_slot(slot_index)) return;
    active_save_slot = slot_index;
    if (slot_index != SaveGlob::QuibrebroSlotIndex) last_selected_slot = slot_index;
    save_slots[slot_index]->activate();
    SaveGlob::get().save_from_file_id(SaveGlob::SAVE);
    slot_select_completed.emit();
}

bool SaveSystem::refuses_slot(int slot_index) {
    if (slot_index < 0 || slot_index >= static_cast<int>(save_slots.size())) return true;
    SaveSlot& slot = *save_slots[slot_index];
    const std::filesystem::path dir = SaveGlob::get_slot_dir(slot_index);
    // A save-all that failed earlier in this run is finished now if it can be.
    if (SaveBatch::is_unfinished(dir)) SaveBatch::recover(dir);
    slot.holds_unfinished_save = SaveBatch::is_unfinished(dir);
    if (!slot.holds_unfinished_save) return false;
    SaveGlob::Log.error(
        eng::strf("slot %d holds a save-all that could not be finished; it is not loaded, "
                  "so its files never mix two saves",
                  slot_index));
    return true;
}

bool SaveSystem::save_party_select_finished_to_slot() {
    SaveSlot& slot = get_active_save_slot();
    slot.is_party_select_finished = true;
    return slot.save_to_file();
}

void SaveSystem::load_slots_from_files() {
    save_slots.clear();
    for (int i = 0; i < SaveGlob::NumberOfSaveSlots; ++i) {
        auto slot = SaveSlot::make(i);
        if (SaveBatch::is_unfinished(SaveGlob::get_slot_dir(i))) {
            slot->load_from_file();
            slot->holds_unfinished_save = true;
            save_slots.push_back(std::move(slot));
            continue;
        }
        const char* reason = "has no";
        if (eng::file_exists(slot->file_path())) {
            slot->load_from_file();
            if (!slot->serializer->_loaded_var_names.empty()) {
                save_slots.push_back(std::move(slot));
                continue;
            }
            // An unreadable slot file would show a game in progress as empty, and the next new game
            // would write over its files: it is treated as a missing one.
            reason = "has an unreadable";
        }
        std::string moved_to;
        if (move_slot_folder_aside(i, reason, moved_to)) {
            slot->set_save_to_default();
            // The slot now reads as empty: the slot-select screen says why, and where the files went.
            slot->set_aside_folder = moved_to;
        } else {
            // The folder could not be moved aside: keep its files and only write an empty slot file.
            slot->write_file();
        }
        save_slots.push_back(std::move(slot));
    }
}

bool SaveSystem::move_slot_folder_aside(int slot_index, const char* reason, std::string& moved_to) {
    std::filesystem::path dir = SaveGlob::get_slot_dir(slot_index);
    if (!eng::dir_exists(dir) || eng::list_dir(dir).empty()) return true;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = dir.parent_path() / eng::strf("slot%d.lost%d", slot_index, n);
        if (!eng::file_exists(aside) && !eng::dir_exists(aside)) break;
    }
    if (eng::move_path(dir, aside)) {
        moved_to = aside.filename().string();
        SaveGlob::Log.warning(eng::strf("slot %d %s %s; its folder was moved to %s", slot_index, reason,
                                        SlotSerializer::FileName, aside.string().c_str()));
        return true;
    }
    SaveGlob::Log.error(eng::strf("slot %d %s %s and its folder could not be moved aside", slot_index, reason,
                                  SlotSerializer::FileName));
    return false;
}

}  // namespace quib
