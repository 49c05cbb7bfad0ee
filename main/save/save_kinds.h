#pragma once

#include <memory>

#include "main/glob.h"

namespace quib {

class SaveFileSerializer;

// One kind of save file as the save layer handles it. The systems that own the files declare their
// serializers beside them, and the root scene, which holds every system, lists them by kind: the save
// layer names none of the systems it saves.
struct SaveKind {
    std::shared_ptr<SaveFileSerializer> (*make)() = nullptr;
    // A fixed file's owner under the root scene; none for a kind with one file per record, which its
    // owner binds itself.
    eng::Node* (*owner)() = nullptr;
    // The fixed file's name, in the active slot's folder or else in the data folder.
    const char* file_name = nullptr;
    bool in_slot = true;

    template <class File>
    static std::shared_ptr<SaveFileSerializer> make_file() {
        return std::make_shared<File>();
    }
    template <class Owner>
    static eng::Node* owner_node() {
        return Glob::get().system_node<Owner>();
    }
    // A fixed file in the active slot's folder, saved from the system node `Owner`.
    template <class File, class Owner>
    static SaveKind in_slot_of() {
        return {&make_file<File>, &owner_node<Owner>, File::FileName, true};
    }
    // One file per record of `File`'s kind.
    template <class File>
    static SaveKind per_record() {
        return {&make_file<File>, nullptr, nullptr, true};
    }
};

// The kind of a system's file with this number (a `SaveGlob::Files` value that is not the save
// layer's own), nullptr for one the game does not have.
const SaveKind* system_save_kind(int id);

}  // namespace quib
