#pragma once

#include "main/save/save_file_serializer.h"

namespace quib {

// The chief system's file in the active slot's folder; its fields are the system's saved fields,
// defaults included, so a missing or damaged file gives a fresh, playable state.
class ChiefSerializer : public SaveFileSerializer {
    ENG_CLASS(ChiefSerializer)
public:
    static constexpr const char* FileName = "chief.quibsave";
};

}  // namespace quib
