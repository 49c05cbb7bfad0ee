#include "main/zone/zone_data.h"

namespace quib {

// The record's saved fields, then its number, which names its file.
ENG_DEFINE_CLASS(ZoneData, "ZoneData") {
    const ZoneData start(Zone::DEBUG_ZONE);
    c.field("data", &ZoneData::data, start.data)
        .field("zone_step", &ZoneData::zone_step, start.zone_step)
        .field("zone_id", &ZoneData::zone_id, start.zone_id);
}

ZoneData::ZoneData(Zone id) : zone_id(id) { data.set("steps", eng::Dictionary()); }

bool ZoneData::has_map_entry(std::string_view key, std::string_view map_name) const {
    eng::Variant entries = data.get(std::string(map_name));
    return entries.get_type() == eng::Variant::DICTIONARY && entries.as_dictionary().has(std::string(key));
}

eng::Variant ZoneData::get_map_entry(std::string_view key, std::string_view map_name) const {
    eng::Variant entries = data.get(std::string(map_name));
    if (entries.get_type() != eng::Variant::DICTIONARY) return {};
    return entries.as_dictionary().get(std::string(key));
}

void ZoneData::save_map_entry(std::string_view key, const eng::Variant& value, std::string_view map_name) {
    mark_map_visited(map_name);
    data.get(std::string(map_name)).as_dictionary().set(std::string(key), value);
}

void ZoneData::mark_map_visited(std::string_view map_name) {
    const std::string name(map_name);
    if (data.get(name).get_type() != eng::Variant::DICTIONARY) data.set(name, eng::Dictionary());
    eng::Variant steps = data.get("steps");
    if (steps.get_type() != eng::Variant::DICTIONARY) {
        data.set("steps", eng::Dictionary());
        steps = data.get("steps");
    }
    eng::Dictionary step_buckets = steps.as_dictionary();
    const eng::Variant step_key(static_cast<int64_t>(zone_step));
    if (step_buckets.get(step_key).get_type() != eng::Variant::DICTIONARY)
        step_buckets.set(step_key, eng::Dictionary());
    eng::Dictionary bucket = step_buckets.get(step_key).as_dictionary();
    if (bucket.get(name).get_type() != eng::Variant::DICTIONARY) bucket.set(name, eng::Dictionary());
}

}  // namespace quib
