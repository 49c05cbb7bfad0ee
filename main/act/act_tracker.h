#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"
#include "main/act/act_zone_def.h"
#include "main/unit/unit_enums.h"

namespace quib {

// The running act's progress in the current zone: days, fatigue, today's cleared and lost
// encounters, rolled foes, unlocked outposts and areas, and a party-wide stat bonus.
class ActTracker : public eng::Node {
public:
    static constexpr int FatigueMax = 10;
    // Skills offered to the hero a successful day rewards.
    static constexpr size_t SuccessfulDaySkillChoices = 3;
    // The keys of the tracker's state in the act record, in their saved order.
    static constexpr const char* PersistedKeys[] = {
        "day",     "total_days",        "cleared_encounters", "global_stat_bonus", "destination",
        "fatigue", "rolled_encounters", "outposts_unlocked",  "areas_unlocked"};

    ActTracker();

    std::shared_ptr<ActZoneDef> progress_def;
    int day = 1;
    int total_days = 0;
    int fatigue = 0;
    std::string destination;
    // Encounter key to the foes' positions at the moment of victory; emptied when a day advances.
    eng::Dictionary cleared_encounters;
    // Encounter key to each foe's health after a lost battle; not saved.
    eng::Dictionary partial_encounters;
    eng::Dictionary rolled_encounters;
    eng::Dictionary outposts_unlocked;
    eng::Dictionary areas_unlocked;
    // Stat number to the bonus every hero gets.
    eng::Dictionary global_stat_bonus;
    // True after a won battle, false after a lost one.
    bool last_battle_won = false;

    eng::Signal<UnitStat, int> global_stat_bonus_changed;

    static eng::Dictionary DefaultStatDict();
    // "1_prison_overlook_256": zone number, map name and extended encounter identifier.
    static std::string encounter_key(int zone, const std::string& map_name, int encounter_id);

    eng::Dictionary save_to_dict() const;
    void load_from_dict(const eng::Dictionary& d);

    // Clamps to 0..FatigueMax; a change the clamp cancels announces nothing.
    void add_fatigue(int delta);
    bool is_fatigued() const { return fatigue >= FatigueMax; }

    void mark_outpost_unlocked(const std::string& map_name);
    bool has_unlocked_outposts() const { return !outposts_unlocked.empty(); }
    void mark_area_unlocked(const std::string& area_key);
    bool is_area_unlocked(const std::string& area_key) const;
    void set_destination(const std::string& text) { destination = text; }

    // The first mark of a day wins and announces encounter_cleared of the act facade.
    void mark_encounter_cleared(int zone, const std::string& map_name, int encounter_id,
                                const eng::PackedVector2Array& foe_positions);
    bool is_encounter_cleared(int zone, const std::string& map_name, int encounter_id) const;
    eng::PackedVector2Array get_cleared_encounter_positions(int zone, const std::string& map_name,
                                                            int encounter_id) const;
    void save_partial_encounter(int zone, const std::string& map_name, int encounter_id,
                                const eng::Dictionary& snapshots);
    eng::Dictionary get_partial_encounter(int zone, const std::string& map_name, int encounter_id) const;
    void clear_partial_encounter(int zone, const std::string& map_name, int encounter_id);

    void change_global_stat_bonus(UnitStat stat, int amount);
    int get_stat_bonus(UnitStat stat) const;

    // Heals the loadout heroes' records by the whole part of max health times the fraction.
    void heal_party(double max_health_percent);
    // Day ends: the after-battle pause, healing, then the next day.
    eng::Task<void> early_end_day();
    eng::Task<void> end_day();
    eng::Task<void> generate_successful_day_rewards();
    void debug_reset_day(int new_day);

    // Stops turning battles into fatigue; a replaced tracker lingers until the end of the frame.
    void stop_listening();

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    void advance_day();
    void on_battle_ended();
};

}  // namespace quib
