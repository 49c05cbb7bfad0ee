#pragma once

#include <memory>
#include <string>

#include "main/save/save_file_serializer.h"

// Files of records that outlive a session's nodes, one per record, named after the record's number.
// The act and zone records' files are declared beside their systems.

namespace quib {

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

}  // namespace quib
