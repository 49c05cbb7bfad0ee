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
    int64_t job_id = 0;
    int64_t unit_id = 0;
    int64_t level = 0;
    int64_t rank = 0;
    int64_t xp = 0;
    eng::Dictionary skill_map;
    eng::Array passives;
    // Every record holds the three gear slots and the three stats.
    eng::Dictionary gear{{0, ""}, {1, ""}, {2, ""}};
    int64_t current_health = 0;
    int64_t max_health = 0;
    double max_stagger = 0.0;
    int64_t stat_points = 0;
    int64_t stat_archetype = 0;
    eng::Dictionary stats{{0, 0}, {1, 0}, {2, 0}};

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& unit_data) {
        return bind_numbered_record(*this, unit_data, "id", FileNameFmt);
    }
};

class MercDataSerializer : public SaveFileSerializer {
    ENG_CLASS(MercDataSerializer)
public:
    static constexpr const char* FileNameFmt = "merc%d.quibsave";
    int64_t unit_id = 0;
    int64_t job_id = 0;
    int64_t level = 0;
    int64_t rank = 0;
    int64_t xp = 0;
    eng::Dictionary skill_map;
    eng::Dictionary gear{{0, ""}, {1, ""}, {2, ""}};
    int64_t current_health = 0;
    int64_t max_health = 0;
    double max_stagger = 0.0;
    int64_t stat_points = 0;
    eng::Dictionary stats{{0, 0}, {1, 0}, {2, 0}};

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& unit_data) {
        return bind_numbered_record(*this, unit_data, "id", FileNameFmt);
    }
};

class ZoneDataSerializer : public SaveFileSerializer {
    ENG_CLASS(ZoneDataSerializer)
public:
    static constexpr const char* FileNameFmt = "zonedata%d.quibsave";
    // A zone's record starts with its table of steps.
    eng::Dictionary data{{"steps", eng::Dictionary()}};
    int64_t zone_step = 0;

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
    eng::Dictionary data;

    bool set_var_sys(const std::shared_ptr<eng::Reflected>& act_data) {
        return bind_numbered_record(*this, act_data, "act_id", FileNameFmt);
    }
    // An act's record held by value inside `keeper` (the act system), bound for as long as it lives.
    bool set_var_sys(eng::Object& keeper, ActData& act_data);
};

}  // namespace quib
