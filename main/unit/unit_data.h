#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/unit/unit_enums.h"

namespace quib {

class GearDef;
class UnitRoot;

// The record of one unit that outlives its body: identity, growth, skills, gear and limits.
// Shared by the hero and merc systems, a live unit and short-lived callers.
class UnitData : public eng::Record {
    ENG_CLASS(UnitData)
public:
    UnitData() = default;

    // Declaration order; save files and the field table follow it.
    eng::WeakRef<UnitRoot> unit_root;
    UnitType unit_type = UnitType::HERO;
    int job_id = 0;
    int unit_id = 0;
    int id = 0;
    UnitTeam team = UnitTeam::PARTY;
    int owner_player_id = 0;
    int level = 0;
    UnitRank rank = UnitRank::PATHETIC;
    int xp = 0;
    std::vector<std::pair<std::string, int>> skill_map;
    std::vector<std::string> passives;
    std::string companion_id;
    std::vector<std::string> map_task_tags;
    std::vector<eng::Vector2> anchor_positions;
    std::vector<eng::Vector2> wander_polygon_points;
    std::string dialogue_id;
    std::array<std::string, GEAR_SLOT_COUNT> gear;
    int current_health = 0;
    int max_health = 0;
    double max_stagger = 0.0;
    int resist = 0;
    int stat_points = 0;
    UnitStatArchetype stat_archetype = UnitStatArchetype::BALANCED;
    bool is_immortal = false;
    bool no_ai = false;
    std::array<int, STAT_COUNT> stats{0, 0, 0};

    eng::Signal<> skill_map_updated;
    eng::Signal<> passives_updated;
    eng::Signal<> max_health_changed;
    eng::Signal<int> base_strength_changed;
    eng::Signal<int> base_agility_changed;
    eng::Signal<int> base_cunning_changed;

    UnitRoot* get_unit_root() const;

    // Stores the gear's identifier under its slot.
    void equip_gear(const GearDef& gear_def);
    const std::string& get_equipped_gear_id(UnitGearSlot slot) const;
    bool has_gear(UnitGearSlot slot) const;

    void add_skill(int library_index, const std::string& skill_name);
    void remove_skill(int library_index, const std::string& skill_name);
    void add_skill_key(const std::string& key);
    void remove_skill_key(const std::string& key);
    bool has_skill_key(const std::string& key) const;
    int get_skill_count(const std::string& key) const;

    void add_passive_id(const std::string& passive_id);
    void remove_passive_id(const std::string& passive_id);
    bool has_passive_id(const std::string& passive_id) const;

    void add_starting_skills();
    void add_starting_skills_from_pack(const std::vector<std::string>& base_skill_names,
                                       const std::string& job_skill_name);
    std::vector<std::string> get_skill_list() const;
    std::vector<std::string> get_non_base_skill_list() const;

    void set_health(int value) { current_health = value; }
    void set_max_health(int value);
    int get_stat_value(UnitStat stat) const { return stats[static_cast<int>(stat)]; }
    void set_stat_value(UnitStat stat, int value);
    void add_stat_value(UnitStat stat, int amount);
    void subtract_stat_value(UnitStat stat, int amount);

    // Field-table views of the containers, as the record files store them.
    eng::Dictionary get_skill_map_dict() const;
    void set_skill_map_dict(const eng::Dictionary& dict);
    eng::Array get_passives_array() const;
    void set_passives_array(const eng::Array& array);
    eng::Array get_task_tags_array() const;
    void set_task_tags_array(const eng::Array& array);
    eng::StringName get_dialogue_name() const { return eng::StringName(dialogue_id); }
    void set_dialogue_name(const eng::StringName& name) { dialogue_id = name.str(); }
    eng::Dictionary get_gear_dict() const;
    void set_gear_dict(const eng::Dictionary& dict);
    eng::Dictionary get_stats_dict() const;
    void set_stats_dict(const eng::Dictionary& dict);

    // A record just read from a file: numbers outside what a unit can have are brought back to
    // the nearest one, each with a line naming `file`.
    void check_loaded_record(const std::string& file);

private:
    void emit_stat(UnitStat stat);
};

using UnitDataRef = std::shared_ptr<UnitData>;

// The preset records.
class UnitDataFactory {
public:
    struct StartingSkillPack {
        std::vector<std::string> base_skill_names;
        std::string job_skill_name;
    };

    // The archetype comes from the hero roster.
    static UnitDataRef hero(int job, int hero_number, int level, UnitStatArchetype archetype,
                            const StartingSkillPack* pack = nullptr);
    static UnitDataRef npc(std::vector<std::string> task_tags, std::vector<eng::Vector2> anchors = {},
                           std::vector<eng::Vector2> wander_polygon = {}, std::string dialogue_id = {});
    static UnitDataRef companion();
    static UnitDataRef target_dummy();
};

}  // namespace quib
