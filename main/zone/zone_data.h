#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/class_info.h"
#include "engine/core/variant.h"
#include "main/zone/zone_glob.h"

namespace quib {

class ZoneDataSerializer;

// One zone's progress notebook: per-map entries and per-step buckets under "steps". Its file's fields
// start as a new record does. A map name or step left out means the current map or the record's step.
class ZoneData {
    ENG_CLASS_STATIC(ZoneData)
public:
    // The keys the notebook keeps for itself, which no map may be named.
    static constexpr const char* StepsKey = "steps";
    static constexpr const char* ProgressKey = "progress";

    // A new record: no map entries yet and an empty set of step buckets.
    explicit ZoneData(Zone zone_id);

    eng::Dictionary data;
    int zone_step = 0;
    Zone zone_id;
    // Made on the record's first save or load and kept for all that follow.
    std::shared_ptr<ZoneDataSerializer> serializer;

    void set_defaults();
    // Saves or loads `data` and `zone_step` through the zone system's file of this record.
    void save_to_file();
    void load_from_file();
    // A loaded notebook without its step buckets gets an empty set.
    void ensure_steps();

    void map_visited(std::optional<std::string> map_name = std::nullopt);
    bool is_map_visited(std::optional<std::string> map_name = std::nullopt) const;
    bool has_map_entry(std::string_view key, std::optional<std::string> map_name = std::nullopt) const;
    eng::Variant get_map_entry(std::string_view key,
                               std::optional<std::string> map_name = std::nullopt) const;
    // A map without an entry yet gets one first.
    void save_map_entry(std::string_view key, const eng::Variant& value,
                        std::optional<std::string> map_name = std::nullopt);

    // Adds 1 to the step and announces the old and new steps.
    void advance_zone_step();
    bool has_step_entry(std::string_view key, std::optional<int> step = std::nullopt) const;
    eng::Variant get_step_entry(std::string_view key, std::optional<int> step = std::nullopt) const;
    void save_step_entry(std::string_view key, const eng::Variant& value,
                         std::optional<int> step = std::nullopt);
    bool has_map_step_entry(std::string_view key, std::optional<std::string> map_name = std::nullopt,
                            std::optional<int> step = std::nullopt) const;
    eng::Variant get_map_step_entry(std::string_view key, std::optional<std::string> map_name = std::nullopt,
                                    std::optional<int> step = std::nullopt) const;
    void save_map_step_entry(std::string_view key, const eng::Variant& value,
                             std::optional<std::string> map_name = std::nullopt,
                             std::optional<int> step = std::nullopt);
    void map_visited_in_step(std::optional<std::string> map_name = std::nullopt,
                             std::optional<int> step = std::nullopt);
    bool is_map_visited_in_step(std::optional<std::string> map_name = std::nullopt,
                                std::optional<int> step = std::nullopt) const;

    // The map's entry and its bucket in the current step, before anything on the map runs.
    void mark_map_visited(std::string_view map_name);

private:
    std::string map_or_current(const std::optional<std::string>& map_name) const;
    int step_or_current(std::optional<int> step) const { return step ? *step : zone_step; }
    // The step's bucket, or nothing; `create` makes it (holding only "progress") when missing.
    std::optional<eng::Dictionary> step_bucket(int step, bool create);
    std::optional<eng::Dictionary> step_bucket(int step) const;
    std::optional<eng::Dictionary> map_in_step(const std::string& map_name, int step) const;
};

}  // namespace quib
