#pragma once

#include <memory>
#include <string>

#include "main/save/save_file_serializer.h"

// Files of records that outlive a session's nodes, one per record, named after the record's number.

namespace quib {

struct ActData;
class ZoneData;

// Binds `owner` and names the file after the owner's integer field `number_field`, in the active
// slot's folder. False (and nothing bound) when the record does not declare that field.
bool bind_numbered_record(SaveFileSerializer& serializer, const SaveOwner& owner, const char* number_field,
                          const char* file_name_fmt);
bool bind_numbered_record(SaveFileSerializer& serializer, const std::shared_ptr<eng::Reflected>& owner,
                          const char* number_field, const char* file_name_fmt);

class HeroDataSerializer : public SaveFileSerializer {
    ENG_CLASS(HeroDataSerializer)
public:
    static constexpr const char* FileNameFmt = "hero%d.quibsave";

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& unit_data) {
        return bind_numbered_record(*this, unit_data, "id", FileNameFmt);
    }
};

class MercDataSerializer : public SaveFileSerializer {
    ENG_CLASS(MercDataSerializer)
public:
    static constexpr const char* FileNameFmt = "merc%d.quibsave";

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& unit_data) {
        return bind_numbered_record(*this, unit_data, "id", FileNameFmt);
    }
};

class ZoneDataSerializer : public SaveFileSerializer {
    ENG_CLASS(ZoneDataSerializer)
public:
    static constexpr const char* FileNameFmt = "zonedata%d.quibsave";

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& zone_data) {
        return bind_numbered_record(*this, zone_data, "zone_id", FileNameFmt);
    }
    // A zone's record held by value inside `keeper` (the zone system), bound for as long as it lives.
    bool set_var_sys(eng::Object& keeper, ZoneData& zone_data);
};

class ActDataSerializer : public SaveFileSerializer {
    ENG_CLASS(ActDataSerializer)
public:
    static constexpr const char* FileNameFmt = "actdata%d.quibsave";

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& act_data) {
        return bind_numbered_record(*this, act_data, "act_id", FileNameFmt);
    }
    // An act's record held by value inside `keeper` (the act system), bound for as long as it lives.
    bool set_var_sys(eng::Object& keeper, ActData& act_data);
};

}  // namespace quib
