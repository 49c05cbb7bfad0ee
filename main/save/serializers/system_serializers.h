#pragma once

#include <string>

#include "main/save/save_file_serializer.h"

// The random streams' file in the active slot's folder. Its fields are the streams' saved fields,
// defaults included, so a missing or damaged file gives a fresh, playable state. The other systems'
// files are declared beside their systems.

namespace quib {

class RNGSerializer : public SaveFileSerializer {
    ENG_CLASS(RNGSerializer)
public:
    static constexpr const char* FileName = "rng.quibsave";
};

}  // namespace quib
