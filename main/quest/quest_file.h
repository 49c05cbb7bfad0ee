#pragma once

#include "main/save/save_file_serializer.h"

namespace quib {

// The quest system's file in the active slot's folder; its fields are the system's saved fields,
// defaults included, so a missing or damaged file gives a fresh, playable state.
class QuestSerializer : public SaveFileSerializer {
    ENG_CLASS(QuestSerializer)
public:
    static constexpr const char* FileName = "quest.quibsave";
};

}  // namespace quib
