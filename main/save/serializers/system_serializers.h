#pragma once

#include <string>

#include "main/save/save_file_serializer.h"

// The files of the root scene's systems, each in the active slot's folder. Defaults are the owners'
// starting values, so a missing or damaged file gives a fresh, playable state.

namespace quib {

class ActSerializer : public SaveFileSerializer {
    ENG_CLASS(ActSerializer)
public:
    static constexpr const char* FileName = "act.quibsave";
    eng::Array visited_act_ids;
};

class ChiefSerializer : public SaveFileSerializer {
    ENG_CLASS(ChiefSerializer)
public:
    static constexpr const char* FileName = "chief.quibsave";
    eng::Array save_loadout;
    eng::Array battle_gadgets{-1, -1, -1, -1};
    eng::Array field_gadgets{-1, -1, -1, -1};
    eng::Array gadget_library;
    int64_t active_battle_slot = 0;
    int64_t active_field_slot = 0;
    eng::Dictionary token_dict;
    int64_t hand_size = 3;
    double defeated_hp_heal = 0.3;
    int64_t chief_level = 1;
    int64_t renown = 0;
    int64_t max_renown = 100;
    int64_t chief_type = 0;
};

class FoeSerializer : public SaveFileSerializer {
    ENG_CLASS(FoeSerializer)
public:
    static constexpr const char* FileName = "foe.quibsave";
    int64_t foes_slain = 0;
};

class PartySerializer : public SaveFileSerializer {
    ENG_CLASS(PartySerializer)
public:
    static constexpr const char* FileName = "party.quibsave";
    static constexpr int64_t VERSION = 2;
    eng::Array available_heroes;
    eng::Array available_mercs;
    eng::Array loadout;
    int64_t active_unit_id = 0;
    int64_t next_unit_id = 1;
    int64_t pending_hero_id = 0;
    bool split_active = false;
    eng::Array split_assignments;
    int64_t split_active_route = 0;
    eng::Array split_route_completed;

    int64_t _get_current_version() const override { return VERSION; }
    Migrations _get_migrations() const override;
};

class QuestSerializer : public SaveFileSerializer {
    ENG_CLASS(QuestSerializer)
public:
    static constexpr const char* FileName = "quest.quibsave";
    eng::Array acquired_save;
    eng::StringName tracked_quest_id;
    eng::StringName pinned_daily_id;
    int64_t last_daily_roll_total_day = -1;
};

class RNGSerializer : public SaveFileSerializer {
    ENG_CLASS(RNGSerializer)
public:
    static constexpr const char* FileName = "rng.quibsave";
    eng::Array seed_values;
    eng::Array state_values;
};

class ZoneSerializer : public SaveFileSerializer {
    ENG_CLASS(ZoneSerializer)
public:
    static constexpr const char* FileName = "zone.quibsave";
    std::string last_map;
    std::string current_map;
    int64_t last_zone = 0;
    int64_t current_zone = 0;
    eng::Array visited_zones;
    eng::Dictionary menu_info;
    int64_t bonfire_save_zone = -1;
    std::string bonfire_save_map;
    std::string bonfire_save_id;
};

}  // namespace quib
