#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/class_info.h"
#include "engine/core/variant.h"
#include "main/zone/zone_glob.h"

namespace quib {

class ZoneDataSerializer;

// One zone's progress notebook: per-map entries and per-step buckets under "steps". Its file's fields
// start as a new record does.
class ZoneData {
    ENG_CLASS_STATIC(ZoneData)
public:
    // A new record: no map entries yet and an empty set of step buckets.
    explicit ZoneData(Zone zone_id);

    eng::Dictionary data;
    int zone_step = 0;
    Zone zone_id;
    // Made on the record's first save or load and kept for all that follow.
    std::shared_ptr<ZoneDataSerializer> serializer;

    bool has_map_entry(std::string_view key, std::string_view map_name) const;
    eng::Variant get_map_entry(std::string_view key, std::string_view map_name) const;
    void save_map_entry(std::string_view key, const eng::Variant& value, std::string_view map_name);
    // Creates the map's entry table and its bucket in the current step, before anything on the map runs.
    void mark_map_visited(std::string_view map_name);
};

}  // namespace quib
