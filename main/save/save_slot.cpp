/*
 * Keeps one slot's own data and moves it between the slot's file and the running game. Saving
 * pulls the live values through slot_facades and writes them; loading fills the slot's fields and
 * then corrects the music path and the name, and activate pushes the skills and act index back
 * into the game. Each slot owns its serializer, which refers back to it weakly, so slots should
 * come from make.
 */
#include "main/save/save_slot.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"

namespace quib {

// SlotSerializer takes its fields from this table, so a row added here is also saved to the slot
// file. Loading matches by name, so renaming a row needs a migration to keep old values.
ENG_DEFINE_CLASS(SaveSlot, "SaveSlot") {
    c.field("save_name", &SaveSlot::save_name, std::string(SaveSlot::EmptySaveName))
        .field("is_party_select_finished", &SaveSlot::is_party_select_finished)
        .field("last_music_path", &SaveSlot::last_music_path)
        .field("seen_skills", &SaveSlot::seen_skills)
        .field("current_act_index", &SaveSlot::current_act_index);
}

std::shared_ptr<SaveSlot> SaveSlot::make(int slot_index) {
    auto slot = std::make_shared<SaveSlot>(slot_index);
    slot->serializer = std::make_shared<SlotSerializer>();
    // Binding needs the shared pointer that owns the slot, so it happens after construction. The
    // weak reference back avoids an ownership cycle.
    slot->serializer->set_var_sys(slot);
    return slot;
}

std::filesystem::path SaveSlot::dir() const { return SaveGlob::get_slot_dir(slot_index); }

std::filesystem::path SaveSlot::file_path() const {
    std::filesystem::path d = dir();
    return d.empty() ? d : d / SlotSerializer::FileName;
}

bool SaveSlot::save_to_file() {
    // The deep copy keeps later changes in the running game out of the slot's saved values.
    seen_skills = slot_facades::seen_skills().duplicate(true);
    current_act_index = slot_facades::current_act_index();
    return write_file();
}

// Writes the fields as they stand. The reset and naming methods use this rather than save_to_file,
// which would overwrite their cleared values with the running game's.
bool SaveSlot::write_file() { return SaveGlob::get().save_from_object_via_serializer(*serializer); }

namespace {

// A character takes at most four bytes of UTF-8; a name longer than this in bytes is damaged anyway.
constexpr size_t MaxNameBytes = SaveSlot::MaxNameChars * 4;

// At most `MaxNameChars` characters and `MaxNameBytes` bytes, never cutting a character in two.
std::string bounded_name(const std::string& name) {
    size_t chars = 0;
    size_t end = 0;
    // The loop runs one past the last byte so the end of the text counts as a boundary. For "aé"
    // (3 bytes) the boundaries are 0, 1 and 3; a limit of one character would stop at 1 and keep
    // "a".
    for (size_t i = 0; i <= name.size(); ++i) {
        // A character starts at every byte that does not continue the one before.
        if (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        // Stray continuation bytes are not counted as characters, so this byte limit is what
        // bounds them; end stays at the last boundary within it.
        if (i > MaxNameBytes) break;
        end = i;
        if (i == name.size() || chars == SaveSlot::MaxNameChars) break;
        ++chars;
    }
    return name.substr(0, end);
}

// The slot resumes this music at its start: only a file the game ships may be opened from a save.
bool is_packaged_music(const std::string& path) {
    constexpr std::string_view Folder = "assets/audio/music/";
    // The folder alone is refused, as nothing would follow it. For "assets/audio/music/a.ogg" only
    // "a.ogg" goes on to path_inside, since a matching prefix says nothing about where the rest
    // leads.
    if (path.size() <= Folder.size() || path.compare(0, Folder.size(), Folder) != 0) return false;
    std::optional<std::filesystem::path> file =
        eng::path_inside(eng::res_path(Folder), std::string_view(path).substr(Folder.size()));
    return file && eng::file_exists(*file);
}

}  // namespace

bool SaveSlot::load_from_file() {
    const bool ok = SaveGlob::get().load_to_object_from_serializer(*serializer);
    if (!last_music_path.empty() && !is_packaged_music(last_music_path)) {
        SaveGlob::Log.warning(eng::strf("%s: the music '%s' is not one the game ships; none is resumed",
                                        file_path().string().c_str(), last_music_path.c_str()));
        last_music_path.clear();
    }
    std::string bounded = bounded_name(save_name);
    // The bounded name is a prefix of the original, so equal sizes mean nothing was cut.
    if (bounded.size() != save_name.size()) {
        SaveGlob::Log.warning(eng::strf("%s: a slot name of %zu bytes is cut to its first %zu characters",
                                        file_path().string().c_str(), save_name.size(), MaxNameChars));
        save_name = std::move(bounded);
    }
    return ok;
}

void SaveSlot::activate() {
    slot_facades::set_seen_skills(seen_skills.duplicate(true));
    slot_facades::set_current_act_index(current_act_index);
}

bool SaveSlot::set_save_to_default() {
    // Deletion comes first because the fresh slot file goes into the same folder. Its result is
    // kept while the reset and write go on regardless, and both must succeed for true.
    bool deleted = SaveGlob::get().delete_slot_folder(slot_index);
    save_name = EmptySaveName;
    is_party_select_finished = false;
    last_music_path.clear();
    seen_skills.clear();
    current_act_index = 0;
    bool written = write_file();
    return deleted && written;
}

bool SaveSlot::name_new_save(const std::string& name) {
    save_name = bounded_name(name);
    is_party_select_finished = false;
    seen_skills.clear();
    current_act_index = 0;
    return write_file();
}

// The path is worked out once, here, from the slot's index. A null slot leaves any earlier binding
// in place.
void SlotSerializer::set_var_sys(const std::shared_ptr<SaveSlot>& slot) {
    if (!slot) return;
    variable_object = SaveOwner::of_shared(slot);
    file_location = slot->file_path();
}

ENG_DEFINE_CLASS(SaveSerializer, "SaveSerializer") {
    // With no names given, every field in the SaveSystem table is saved, in table order.
    declare_saved_fields(c, SaveSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

// A missing or damaged slot file reads as an empty slot.
ENG_DEFINE_CLASS(SlotSerializer, "SlotSerializer") {
    declare_saved_fields(c, SaveSlot::static_class_info());
    c.base<SaveFileSerializer>();
}

}  // namespace quib
