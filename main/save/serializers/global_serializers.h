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
};

// One slot's own file; bound to its slot, whose number names the folder.
class SlotSerializer : public SaveFileSerializer {
    ENG_CLASS(SlotSerializer)
public:
    static constexpr const char* FileName = "slot.quibsave";

    void set_var_sys(const std::shared_ptr<SaveSlot>& slot);
};

}  // namespace quib
