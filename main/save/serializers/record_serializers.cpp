/*
 * Binds a unit record to a save file named after the record's own number, and declares which unit
 * fields the hero and mercenary files hold. A serializer's set_var_sys passes its file name
 * pattern here, and the record's number and the active slot then give the path. The field lists
 * pick from UnitData's declared fields.
 */
#include "main/save/serializers/record_serializers.h"

#include "engine/core/log.h"
#include "main/save/save_glob.h"
#include "main/unit/unit_data.h"

namespace quib {

bool bind_numbered_record(SaveFileSerializer& serializer, const SaveOwner& owner, const char* number_field,
                          const char* file_name_fmt) {
    eng::FieldAccess fields = owner.fields();
    if (!fields) {
        SaveGlob::Log.error(
            eng::strf("%s: set_var_sys needs a record", serializer.serializer_class_name().c_str()));
        return false;
    }
    // A missing field becomes an empty Variant, so the one type check below refuses both a record
    // without the field and one whose field is not an integer.
    eng::Variant number = fields.has_field(number_field) ? fields.get(number_field) : eng::Variant();
    if (number.get_type() != eng::Variant::INT) {
        SaveGlob::Log.error(eng::strf("%s: %s has no integer field '%s' to name its file",
                                      serializer.serializer_class_name().c_str(), owner.class_name().c_str(),
                                      number_field));
        return false;
    }
    // Both refusals return above this point, so a failed bind leaves the serializer's earlier
    // owner and path as they were. The path is worked out once, here: id 3 with "hero%d.quibsave"
    // gives hero3.quibsave, and a later change of active slot needs a new bind.
    serializer.variable_object = owner;
    serializer.file_location =
        SaveGlob::get().get_active_slot_file(eng::strf(file_name_fmt, static_cast<int>(number.as_int())));
    return true;
}

bool bind_numbered_record(SaveFileSerializer& serializer, const std::shared_ptr<eng::Reflected>& owner,
                          const char* number_field, const char* file_name_fmt) {
    return bind_numbered_record(serializer, SaveOwner::of_shared(owner), number_field, file_name_fmt);
}

// Both unit files hold fields of the unit record, each file in its own order and the mercenary's
// without passives and archetype.
ENG_DEFINE_CLASS(HeroDataSerializer, "HeroDataSerializer") {
    declare_saved_fields(
        c, UnitData::static_class_info(),
        {"job_id", "unit_id", "level", "rank", "xp", "skill_map", "passives", "gear", "current_health",
         "max_health", "max_stagger", "stat_points", "stat_archetype", "stats"});
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(MercDataSerializer, "MercDataSerializer") {
    declare_saved_fields(c, UnitData::static_class_info(),
                         {"unit_id", "job_id", "level", "rank", "xp", "skill_map", "gear", "current_health",
                          "max_health", "max_stagger", "stat_points", "stats"});
    c.base<SaveFileSerializer>();
}

}  // namespace quib
