#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/variant.h"
#include "main/balance/balance_act.h"
#include "main/battle/lost_battle_act.h"
#include "main/game_zone.h"
#include "main/unit/unit_enums.h"

namespace quib {

struct PartySelectSelection;
class ActDataSerializer;
class ActTracker;
class ActZoneDef;

// One act's saved progress entries.
struct ActData {
    ENG_CLASS_STATIC(ActData)
    // Acts are numbered from 1 (the act index + 1).
    int act_id = 1;
    eng::Dictionary data;
    // Made on the record's first save or load and kept for all that follow.
    std::shared_ptr<ActDataSerializer> serializer;

    void set_defaults() { data.set("total_days", 0); }
    bool has_progress_entry(const std::string& key) const { return data.has(key); }
    eng::Variant get_progress_entry(const std::string& key) const { return data.get(key); }
    void save_progress_entry(const std::string& key, const eng::Variant& value) { data.set(key, value); }
};

// The act file's field, with the value a new game starts from; the field table takes its default from
// here.
struct ActSavedFields {
    // Act identifiers (act index + 1) in the order first visited.
    std::vector<int> visited_act_ids;
};

// Remembers the visited acts and their records, and builds the act tracker for the current zone.
class ActSystem : public eng::Node,
                  public eng::Reflected,
                  public ActSavedFields,
                  public BalanceAct,
                  public LostBattleAct {
    ENG_CLASS(ActSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "ActSystem";
    static_assert(NodeName == BalanceAct::NodeName, "the balance finds the act system by its name");
    static_assert(NodeName == LostBattleAct::NodeName,
                  "the battle's pop-ups find the act system by its name");
    std::map<int, ActData> act_data_array;
    ActTracker* current_tracker = nullptr;
    // The act the session is in (an index into the acts); the active slot hands over its own.
    int current_act_index = 0;
    // While true, battles add no fatigue (the debug arena).
    bool fatigue_disabled = false;

    bool balance_fatigue_disabled() const override { return fatigue_disabled; }
    void set_balance_fatigue_disabled(bool disabled) override { fatigue_disabled = disabled; }
    int balance_act_index() const override { return current_act_index; }
    bool lost_battle_outposts_unlocked() const override;
    eng::Task<void> lost_battle_end_day_early() override;

    int get_current_act_id() const;
    void set_act_as_visited(int act_id);
    // The current act's record, created (and marked visited) on first use.
    ActData& get_current_act_data();
    // Builds the zone's definition under the zone build seed, leaving the encounter stream as it was.
    std::shared_ptr<ActZoneDef> make_def(Zone zone);
    // The seed of a zone's definition for a save name; the same name and zone always give the same.
    static uint64_t zone_build_seed(const std::string& save_name, Zone zone);
    // Replaces the tracker with a fresh one for the zone's act definition, filled from the act record.
    virtual void swap_zone_def(Zone zone);

    // The saved field back to its starting value.
    void reset_saved_fields() { static_cast<ActSavedFields&>(*this) = ActSavedFields(); }
    virtual void reset_active_system_vars();
    virtual void save_from_system();
    virtual void load_from_save();
    virtual void initialize_from_party_select(const PartySelectSelection& selection);

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    // The record's own serializer, bound to it; nullptr when it cannot be bound.
    ActDataSerializer* record_file(ActData& record);
    void store_tracker_state();
    void add_bonus_to_heroes(UnitStat stat, int amount);
    void on_heroes_added_to_map();
};

}  // namespace quib
