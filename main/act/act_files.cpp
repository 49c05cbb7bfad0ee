/*
 * Ties the act system and its act records to save files by borrowing their reflected fields, so a
 * field's declaration also decides how it is saved.
 */
#include "main/act/act_files.h"

#include "main/act/act_system.h"
#include "main/save/serializers/record_serializers.h"

namespace quib {

// The file's fields are the act system's field table, declared beside the system.
ENG_DEFINE_CLASS(ActSerializer, "ActSerializer") {
    declare_saved_fields(c, ActSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

// The record's act_id fills the %d in the name, so act 3 is kept in actdata3.quibsave.
bool ActDataSerializer::set_var_sys(const std::shared_ptr<eng::Reflected>& act_data) {
    return bind_numbered_record(*this, act_data, "act_id", FileNameFmt);
}

bool ActDataSerializer::set_var_sys(eng::Object& keeper, ActData& act_data) {
    return bind_numbered_record(*this, SaveOwner::of_object(keeper, ActData::static_class_info(), &act_data),
                                "act_id", FileNameFmt);
}

ENG_DEFINE_CLASS(ActDataSerializer, "ActDataSerializer") {
    // Only data is written; act_id is left to the file name.
    declare_saved_fields(c, ActData::static_class_info(), {"data"});
    c.base<SaveFileSerializer>();
}

}  // namespace quib
