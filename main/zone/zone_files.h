#pragma once

#include <memory>

#include "main/save/save_file_serializer.h"

// The zone system's files: its own state and one file per zone record, in the active slot's folder.

namespace quib {

class ZoneData;

class ZoneSerializer : public SaveFileSerializer {
    ENG_CLASS(ZoneSerializer)
public:
    static constexpr const char* FileName = "zone.quibsave";
};

class ZoneDataSerializer : public SaveFileSerializer {
    ENG_CLASS(ZoneDataSerializer)
public:
    static constexpr const char* FileNameFmt = "zonedata%d.quibsave";

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& zone_data);
    // A zone's record held by value inside `keeper` (the zone system), bound for as long as it lives.
    bool set_var_sys(eng::Object& keeper, ZoneData& zone_data);
};

}  // namespace quib
