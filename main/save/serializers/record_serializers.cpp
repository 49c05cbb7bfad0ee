#include "main/save/serializers/record_serializers.h"

#include "engine/core/log.h"
#include "main/save/save_glob.h"
#include "main/save/system_field_tables.h"

namespace quib {

bool bind_numbered_record(SaveFileSerializer& serializer, const SaveOwner& owner, const char* number_field,
                          const char* file_name_fmt) {
    eng::FieldAccess fields = owner.fields();
    if (!fields) {
        SaveGlob::Log.error(
            eng::strf("%s: set_var_sys needs a record", serializer.serializer_class_name().c_str()));
        return false;
    }
    eng::Variant number = fields.has_field(number_field) ? fields.get(number_field) : eng::Variant();
    if (number.get_type() != eng::Variant::INT) {
        SaveGlob::Log.error(eng::strf("%s: %s has no integer field '%s' to name its file",
                                      serializer.serializer_class_name().c_str(), owner.class_name().c_str(),
                                      number_field));
        return false;
    }
    serializer.variable_object = owner;
    serializer.file_location =
        SaveGlob::get().get_active_slot_file(eng::strf(file_name_fmt, static_cast<int>(number.as_int())));
    return true;
}

bool bind_numbered_record(SaveFileSerializer& serializer, const std::shared_ptr<eng::Reflected>& owner,
                          const char* number_field, const char* file_name_fmt) {
    return bind_numbered_record(serializer, SaveOwner::of_shared(owner), number_field, file_name_fmt);
}

bool ZoneDataSerializer::set_var_sys(eng::Object& keeper, ZoneData& zone_data) {
    return bind_numbered_record(*this,
                                SaveOwner::of_object(keeper, system_field_tables::zone_data(), &zone_data),
                                "zone_id", FileNameFmt);
}

bool ActDataSerializer::set_var_sys(eng::Object& keeper, ActData& act_data) {
    return bind_numbered_record(*this,
                                SaveOwner::of_object(keeper, system_field_tables::act_data(), &act_data),
                                "act_id", FileNameFmt);
}

ENG_DEFINE_CLASS(HeroDataSerializer, "HeroDataSerializer") {
    using S = HeroDataSerializer;
    const S d{};
    c.field("job_id", &S::job_id, d.job_id)
        .field("unit_id", &S::unit_id, d.unit_id)
        .field("level", &S::level, d.level)
        .field("rank", &S::rank, d.rank)
        .field("xp", &S::xp, d.xp)
        .field("skill_map", &S::skill_map, d.skill_map)
        .field("passives", &S::passives, d.passives)
        .field("gear", &S::gear, d.gear)
        .field("current_health", &S::current_health, d.current_health)
        .field("max_health", &S::max_health, d.max_health)
        .field("max_stagger", &S::max_stagger, d.max_stagger)
        .field("stat_points", &S::stat_points, d.stat_points)
        .field("stat_archetype", &S::stat_archetype, d.stat_archetype)
        .field("stats", &S::stats, d.stats)
        .base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(MercDataSerializer, "MercDataSerializer") {
    using S = MercDataSerializer;
    const S d{};
    c.field("unit_id", &S::unit_id, d.unit_id)
        .field("job_id", &S::job_id, d.job_id)
        .field("level", &S::level, d.level)
        .field("rank", &S::rank, d.rank)
        .field("xp", &S::xp, d.xp)
        .field("skill_map", &S::skill_map, d.skill_map)
        .field("gear", &S::gear, d.gear)
        .field("current_health", &S::current_health, d.current_health)
        .field("max_health", &S::max_health, d.max_health)
        .field("max_stagger", &S::max_stagger, d.max_stagger)
        .field("stat_points", &S::stat_points, d.stat_points)
        .field("stats", &S::stats, d.stats)
        .base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(ZoneDataSerializer, "ZoneDataSerializer") {
    using S = ZoneDataSerializer;
    const S d{};
    c.field("data", &S::data, d.data)
        .field("zone_step", &S::zone_step, d.zone_step)
        .base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(ActDataSerializer, "ActDataSerializer") {
    const ActDataSerializer d{};
    c.field("data", &ActDataSerializer::data, d.data).base<SaveFileSerializer>();
}

}  // namespace quib
