#pragma once

#include "main/save/save_file_serializer.h"

namespace quib {

// The party system's file in the active slot's folder; its fields are the system's saved fields,
// defaults included, so a missing or damaged file gives a fresh, playable state.
class PartySerializer : public SaveFileSerializer {
    ENG_CLASS(PartySerializer)
public:
    static constexpr const char* FileName = "party.quibsave";
    static constexpr int64_t VERSION = 2;

    int64_t _get_current_version() const override { return VERSION; }
    Migrations _get_migrations() const override;
};

}  // namespace quib
