#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "main/save/save_slot.h"

namespace quib {

class SaveBatch;

// The root scene's save system: the four slots, the active slot and the global save file.
class SaveSystem : public eng::Node, public eng::Reflected {
    ENG_CLASS(SaveSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "SaveSystem";
    // While it exists, the random streams write and read their file through it.
    SaveSystem();
    ~SaveSystem() override;
    std::string get_class_name() const override { return std::string(NodeName); }

    // A slot has been selected (or a co-op guest left the slot-select step).
    eng::Signal<> slot_select_completed;

    int active_save_slot = -1;
    std::vector<std::shared_ptr<SaveSlot>> save_slots;
    // The player slot selected last; the arena slot is never remembered.
    int64_t last_selected_slot = 0;

    // Start-up: settings applied, the global save file and the four slots created or loaded.
    void initialize();
    void reset_active_system_vars() { active_save_slot = -1; }
    // Only while a slot is active.
    SaveSlot& get_active_save_slot();
    // Opens the slot-select screen focused on the last selected slot.
    void load_slot_select();
    // Makes the slot the active one, unless it is refused.
    void save_slot_selection(int slot_index);
    // True, with a line, while the slot's folder holds a save-all that could not be finished
    // (it is tried again first): its files would mix two saves.
    bool refuses_slot(int slot_index);
    bool save_party_select_finished_to_slot();
    void load_slots_from_files();
    bool set_save_to_default(SaveSlot& save_slot) { return save_slot.set_save_to_default(); }

    // What the save facade's writers keep for the run, never saved and untouched by a reset: the
    // save-all in progress (the slot's files staged until it commits, none between save-alls), the
    // files of it that could not be staged, and every save file that failed to reach the disk.
    std::unique_ptr<SaveBatch> save_all_batch;
    uint64_t save_all_failures = 0;
    uint64_t failed_writes = 0;

private:
    // A slot folder holding files but no readable slot file is moved aside, never deleted.
    // False when it could not be moved; its files then stay where they are. `moved_to` gets the new
    // folder's name when files were moved.
    bool move_slot_folder_aside(int slot_index, const char* reason, std::string& moved_to);
};

}  // namespace quib
