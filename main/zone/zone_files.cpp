/*
 * Ties the zone system's state and the zone records to their save files, taking the field lists
 * from the owners' class info.
 */
#include "main/zone/zone_files.h"

#include "main/save/serializers/record_serializers.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_system.h"

namespace quib {

// The file's fields are the zone system's field table, declared beside the system.
ENG_DEFINE_CLASS(ZoneSerializer, "ZoneSerializer") {
    declare_saved_fields(c, ZoneSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

bool ZoneDataSerializer::set_var_sys(const std::shared_ptr<eng::Reflected>& zone_data) {
    return bind_numbered_record(*this, zone_data, "zone_id", FileNameFmt);
}

bool ZoneDataSerializer::set_var_sys(eng::Object& keeper, ZoneData& zone_data) {
    return bind_numbered_record(*this,
                                SaveOwner::of_object(keeper, ZoneData::static_class_info(), &zone_data),
                                "zone_id", FileNameFmt);
}

ENG_DEFINE_CLASS(ZoneDataSerializer, "ZoneDataSerializer") {
    // The zone's number stays out of the contents; set_var_sys passes "zone_id" with the name
    // format instead, where number 1 gives zonedata1.quibsave.
    declare_saved_fields(c, ZoneData::static_class_info(), {"data", "zone_step"});
    c.base<SaveFileSerializer>();
}

}  // namespace quib
