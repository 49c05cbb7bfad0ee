#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "main/glob.h"
#include "main/save/save_file_serializer.h"

namespace quib {

class SaveBatch;
class SaveSystem;

// The save facade: the file kinds and their serializers, writing and reading versioned files, and
// the slots' folders.
class SaveGlob {
public:
    static constexpr LogTag Log{"[Save]"};
    enum Files {
        SAVE,
        SLOT,
        SETTINGS,
        CHIEF,
        PARTY,
        HERO_DATA,
        MERC_DATA,
        FOE,
        ZONE,
        ZONE_DATA,
        RNG,
        ACT,
        ACT_DATA,
        QUEST,
        FILES_COUNT
    };
    static constexpr std::array<const char*, FILES_COUNT> FileKeys{
        "SAVE", "SLOT", "SETTINGS",  "CHIEF", "PARTY", "HERO_DATA", "MERC_DATA",
        "FOE",  "ZONE", "ZONE_DATA", "RNG",   "ACT",   "ACT_DATA",  "QUEST"};

    static constexpr int NumberOfSaveSlots = 4;
    // The debug arena's slot; the slot-select screen shows only the others.
    static constexpr int QuibrebroSlotIndex = 3;
    static constexpr const char* SlotSelectScene = "main/save/slot_select/slot_select";
    // Slot-select screens join this group so the arena switch and a co-op guest can free them.
    static constexpr const char* SlotSelectGroup = "slot_select_screen";
    static inline const DebugCommands DEBUG_COMMANDS{};

    static SaveGlob& get();

    // The root scene's save system, nullptr when absent.
    SaveSystem* system() const;

    // A new serializer of the kind's class; a fixed-file kind comes bound to its owner and path.
    // An unknown kind gives a plain serializer with no saved fields.
    std::shared_ptr<SaveFileSerializer> serializer_by_id(int serializer_id) const;

    // Writers return whether the file was written; a failure leaves the previous file whole.
    bool save_from_file_id(int system_id);
    bool save_from_object_via_serializer(SaveFileSerializer& serializer);
    bool save_savefile_vars_to_file(const SaveFileSerializer& serializer);

    // Loading never fails outright: a missing or unreadable file gives the serializer's defaults.
    // False only when there is no owner to load into.
    bool load_to_object_from_file_id(int system_id);
    bool load_to_object_from_serializer(SaveFileSerializer& serializer);
    SaveFileSerializer& load_savefile_vars_from_file(SaveFileSerializer& serializer);

    bool delete_file_from_id(int system_id);

    // Developer check, debug builds only: every saved field must exist on its owner. The files take
    // their fields from their owners' tables, so only an owner bound with a table of its own (a
    // stand-in) can fall short.
    void validate_serializer_alignment();

    bool does_main_save_exist() const;
    std::filesystem::path main_save_path() const;
    int get_active_save_slot() const;
    bool is_save_slot_selected() const { return get_active_save_slot() > -1; }
    // Empty when no slot is active.
    std::filesystem::path get_active_slot_dir() const;
    std::filesystem::path get_active_slot_file(std::string_view file_name) const;
    // Empty for a number outside the four slots.
    static std::filesystem::path get_slot_dir(int slot);
    // Deletes the folder's files, then the folder; nothing when it does not exist.
    bool delete_slot_folder(int slot);

    // Writes the active slot's own file (seen skills, act index, music); save-all calls it.
    // False when no slot is active or the write failed.
    bool save_active_slot();
    // The name the player gave the active slot; empty when none is active.
    std::string get_active_save_name() const;

    // Save-all as one save: between the two calls the files of the active slot's folder are only
    // staged; `finish_save_all` commits them together, or, when one could not be staged, drops
    // them all so the slot keeps its previous save. False when nothing was committed.
    void begin_save_all();
    bool finish_save_all();
    // At start: finishes or clears an interrupted save-all in every slot folder and removes the
    // temporary files that a write cut short left in the data folder.
    void recover_interrupted_saves();

    // Every save file that failed to reach the disk counts here, so an order that writes many files
    // (save-all) can tell the player that one of them did not, rather than showing success.
    // Kept by the save system; 0 without one.
    uint64_t failed_write_count() const;
    // The path of a save file that could not be written.
    GlobSignal<std::string> save_write_failed;

private:
    SaveGlob();
    ~SaveGlob();
    void note_write_failure(const std::filesystem::path& path);
};

}  // namespace quib
