#pragma once

#include <memory>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/variant.h"
#include "main/save/serializers/global_serializers.h"

namespace quib {

// One of the four save slots: its own small file and the folder that holds its game.
class SaveSlot : public eng::Reflected, public std::enable_shared_from_this<SaveSlot> {
    ENG_CLASS(SaveSlot)
public:
    static constexpr const char* EmptySaveName = "EMPTY SAVE";
    // The longest slot name the name field takes, in characters of any script; a longer one from a file
    // is cut to it on a character boundary.
    static constexpr size_t MaxNameChars = 24;

    explicit SaveSlot(int index = 0) : slot_index(index) {}
    // A slot comes with its own serializer, bound to it.
    static std::shared_ptr<SaveSlot> make(int slot_index);

    std::string save_name = EmptySaveName;
    bool is_party_select_finished = false;
    std::string last_music_path;
    // Library index -> {skill name -> true}.
    eng::Dictionary seen_skills;
    int64_t current_act_index = 0;

    int slot_index = 0;
    std::shared_ptr<SlotSerializer> serializer;
    // The folder holds a save-all that could not be finished: loading it would mix two saves.
    bool holds_unfinished_save = false;
    // Where this start moved the slot's unreadable save (a sibling folder's name); empty when it did not.
    std::string set_aside_folder;

    // Takes the seen skills and the act index from their facades, then writes the slot file.
    bool save_to_file();
    // Writes the slot file from the slot's own values.
    bool write_file();
    bool load_from_file();
    // Hands the slot's seen skills and act index to their facades.
    void activate();
    // Deletes the slot's folder, empties the slot and writes a fresh slot file.
    bool set_save_to_default();
    // Names an empty slot for a new game. It starts with no seen skills and act 0, whatever the
    // slot played before left in the facades.
    bool name_new_save(const std::string& name);
    bool is_default() const { return save_name == EmptySaveName; }

    std::filesystem::path dir() const;
    std::filesystem::path file_path() const;
};

// The facades the slot copies to and from (skills seen, current act); defined with the root scene,
// which knows both, so the save layer names neither.
namespace slot_facades {
eng::Dictionary seen_skills();
void set_seen_skills(const eng::Dictionary& seen);
int64_t current_act_index();
void set_current_act_index(int64_t index);
}  // namespace slot_facades

}  // namespace quib
