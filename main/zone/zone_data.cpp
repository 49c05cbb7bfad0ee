/*
 * Keeps one zone's progress as nested dictionaries: map entries lie at the top level under the
 * map's name, and each step's bucket under "steps" holds a "progress" dictionary beside one
 * dictionary per map. Lookups go through dictionary_at, which changes nothing and treats a missing
 * level as no answer, while writes go through dictionary_made, which builds the missing level
 * first. A left-out map name is resolved through the zone system and a left-out step through the
 * record itself. File work is handed to the zone system.
 */
#include "main/zone/zone_data.h"

#include "main/zone/zone_system.h"

namespace quib {

// The record's saved fields, then its number, which names its file.
ENG_DEFINE_CLASS(ZoneData, "ZoneData") {
    // The defaults are read off a real new record, so the default `data` already holds its empty
    // "steps".
    const ZoneData start(Zone::DEBUG_ZONE);
    c.field("data", &ZoneData::data, start.data)
        .field("zone_step", &ZoneData::zone_step, start.zone_step)
        .field("zone_id", &ZoneData::zone_id, start.zone_id);
}

namespace {

// A value of another kind counts as absent rather than being converted, so readers need no type
// checks of their own.
std::optional<eng::Dictionary> dictionary_at(const eng::Dictionary& in, const eng::Variant& key) {
    eng::Variant value = in.get(key);
    if (value.get_type() != eng::Variant::DICTIONARY) return std::nullopt;
    return value.as_dictionary();
}

// The dictionary under `key`, made empty first when missing or of another kind.
eng::Dictionary dictionary_made(eng::Dictionary& in, const eng::Variant& key) {
    if (auto found = dictionary_at(in, key)) return *found;
    in.set(key, eng::Dictionary());
    // Fetched again from `in`, because callers set values into the result and never store it back:
    // it has to be the dictionary that `in` holds.
    return in.get(key).as_dictionary();
}

eng::Variant step_key(int step) { return eng::Variant(static_cast<int64_t>(step)); }

}  // namespace

ZoneData::ZoneData(Zone id) : zone_id(id) { set_defaults(); }

void ZoneData::set_defaults() { data.set(StepsKey, eng::Dictionary()); }

void ZoneData::save_to_file() {
    if (ZoneSystem* system = ZoneGlob::get().system()) system->save_zone_record(*this);
}

void ZoneData::load_from_file() {
    if (ZoneSystem* system = ZoneGlob::get().system()) system->load_zone_record(*this);
    // Runs after the load, since what was loaded may lack "steps" or hold something else there,
    // and also when no system was there to load.
    ensure_steps();
}

void ZoneData::ensure_steps() {
    if (!dictionary_at(data, StepsKey)) data.set(StepsKey, eng::Dictionary());
}

// A given name is used as it is, even an empty one; the current map stands in just for a left-out
// name.
std::string ZoneData::map_or_current(const std::optional<std::string>& map_name) const {
    if (map_name) return *map_name;
    const ZoneSystem* system = ZoneGlob::get().system();
    return system ? system->current_map : std::string();
}

void ZoneData::map_visited(std::optional<std::string> map_name) {
    // The map's dictionary is itself the visited mark, so save_map_entry marks a map as visited
    // too.
    dictionary_made(data, eng::Variant(map_or_current(map_name)));
}

bool ZoneData::is_map_visited(std::optional<std::string> map_name) const {
    return dictionary_at(data, eng::Variant(map_or_current(map_name))).has_value();
}

bool ZoneData::has_map_entry(std::string_view key, std::optional<std::string> map_name) const {
    auto entries = dictionary_at(data, eng::Variant(map_or_current(map_name)));
    return entries && entries->has(std::string(key));
}

eng::Variant ZoneData::get_map_entry(std::string_view key, std::optional<std::string> map_name) const {
    auto entries = dictionary_at(data, eng::Variant(map_or_current(map_name)));
    return entries ? entries->get(std::string(key)) : eng::Variant();
}

void ZoneData::save_map_entry(std::string_view key, const eng::Variant& value,
                              std::optional<std::string> map_name) {
    dictionary_made(data, eng::Variant(map_or_current(map_name))).set(std::string(key), value);
}

void ZoneData::advance_zone_step() {
    const int from = zone_step;
    // Raised before the signal, so a listener that leaves the step out already works on the new
    // step. From step 2, listeners receive the zone, 2 and 3. The record is not saved here.
    ++zone_step;
    ZoneGlob::get().zone_step_advanced.emit(zone_id, from, zone_step);
}

std::optional<eng::Dictionary> ZoneData::step_bucket(int step) const {
    auto steps = dictionary_at(data, StepsKey);
    return steps ? dictionary_at(*steps, step_key(step)) : std::nullopt;
}

std::optional<eng::Dictionary> ZoneData::step_bucket(int step, bool create) {
    if (!create) return std::as_const(*this).step_bucket(step);
    eng::Dictionary steps = dictionary_made(data, StepsKey);
    // An existing bucket is returned as it stands, even without "progress"; save_step_entry makes
    // that level itself.
    if (auto found = dictionary_at(steps, step_key(step))) return found;
    eng::Dictionary bucket;
    bucket.set(ProgressKey, eng::Dictionary());
    steps.set(step_key(step), bucket);
    return steps.get(step_key(step)).as_dictionary();
}

std::optional<eng::Dictionary> ZoneData::map_in_step(const std::string& map_name, int step) const {
    auto bucket = step_bucket(step);
    return bucket ? dictionary_at(*bucket, eng::Variant(map_name)) : std::nullopt;
}

bool ZoneData::has_step_entry(std::string_view key, std::optional<int> step) const {
    auto bucket = step_bucket(step_or_current(step));
    auto progress = bucket ? dictionary_at(*bucket, ProgressKey) : std::nullopt;
    return progress && progress->has(std::string(key));
}

eng::Variant ZoneData::get_step_entry(std::string_view key, std::optional<int> step) const {
    auto bucket = step_bucket(step_or_current(step));
    auto progress = bucket ? dictionary_at(*bucket, ProgressKey) : std::nullopt;
    return progress ? progress->get(std::string(key)) : eng::Variant();
}

void ZoneData::save_step_entry(std::string_view key, const eng::Variant& value, std::optional<int> step) {
    // With `create` set there is a bucket in every case, so the optional is dereferenced
    // unchecked. Key "door" saved at step 2 ends up under "steps", 2, "progress", "door".
    eng::Dictionary bucket = *step_bucket(step_or_current(step), true);
    dictionary_made(bucket, ProgressKey).set(std::string(key), value);
}

bool ZoneData::has_map_step_entry(std::string_view key, std::optional<std::string> map_name,
                                  std::optional<int> step) const {
    auto entries = map_in_step(map_or_current(map_name), step_or_current(step));
    return entries && entries->has(std::string(key));
}

eng::Variant ZoneData::get_map_step_entry(std::string_view key, std::optional<std::string> map_name,
                                          std::optional<int> step) const {
    auto entries = map_in_step(map_or_current(map_name), step_or_current(step));
    return entries ? entries->get(std::string(key)) : eng::Variant();
}

void ZoneData::save_map_step_entry(std::string_view key, const eng::Variant& value,
                                   std::optional<std::string> map_name, std::optional<int> step) {
    eng::Dictionary bucket = *step_bucket(step_or_current(step), true);
    // The map's dictionary sits beside "progress" in the bucket, so a map of that name would mix
    // its entries with the step's own.
    dictionary_made(bucket, eng::Variant(map_or_current(map_name))).set(std::string(key), value);
}

void ZoneData::map_visited_in_step(std::optional<std::string> map_name, std::optional<int> step) {
    eng::Dictionary bucket = *step_bucket(step_or_current(step), true);
    dictionary_made(bucket, eng::Variant(map_or_current(map_name)));
}

bool ZoneData::is_map_visited_in_step(std::optional<std::string> map_name, std::optional<int> step) const {
    return map_in_step(map_or_current(map_name), step_or_current(step)).has_value();
}

void ZoneData::mark_map_visited(std::string_view map_name) {
    // Calling this again for the same map and step keeps what was saved, since dictionary_made
    // returns a dictionary already there.
    map_visited(std::string(map_name));
    map_visited_in_step(std::string(map_name));
}

}  // namespace quib
