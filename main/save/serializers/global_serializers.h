#pragma once

#include <memory>
#include <string>

#include "main/save/save_file_serializer.h"

namespace quib {

class SaveSlot;

// The global save file: the player slot selected last.
class SaveSerializer : public SaveFileSerializer {
    ENG_CLASS(SaveSerializer)
public:
    static constexpr const char* FileName = "save.quibsave";
    int64_t last_selected_slot = 0;
};

// One slot's own file; bound to its slot, whose number names the folder.
class SlotSerializer : public SaveFileSerializer {
    ENG_CLASS(SlotSerializer)
public:
    static constexpr const char* FileName = "slot.quibsave";
    // A missing or damaged slot file reads as an empty slot.
    std::string save_name = "EMPTY SAVE";
    bool is_party_select_finished = false;
    std::string last_music_path;
    eng::Dictionary seen_skills;
    int64_t current_act_index = 0;

    void set_var_sys(const std::shared_ptr<SaveSlot>& slot);
};

}  // namespace quib
