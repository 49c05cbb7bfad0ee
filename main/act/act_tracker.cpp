/*
 * Turns battle results into fatigue, and the end of a day into healing, a possible skill reward
 * and a reset of the daily records. While the tracker is in the tree it listens to three battle
 * signals: victory and defeat just set a flag, which the battle-ended handler then reads to choose
 * the fatigue gain. Both ways to end a day first wait for the after-battle pause, then heal the
 * party and finish in advance_day. Encounter records are filed under one text key, so marking,
 * asking and clearing must build it the same way. Saving and loading go through a dictionary whose
 * keys must match on both sides.
 */
#include "main/act/act_tracker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/act/act_field.h"
#include "main/act/act_glob.h"
#include "main/act/reward_keeper.h"
#include "main/balance/balance_glob.h"
#include "main/battle/battle_glob.h"
#include "main/party/party_glob.h"
#include "main/party/reward.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skill_source.h"

namespace quib {

namespace {

// The chief system under the root scene, which keeps the pending reward.
RewardKeeper* reward_keeper() {
    eng::Node* root = Glob::get().root_scene();
    return root ? root->first_child_of<RewardKeeper>() : nullptr;
}

// Looked up afresh on each call. It is null when there is no root scene or no such child, so
// callers test it before use.
ActField* act_field() {
    eng::Node* root = Glob::get().root_scene();
    return root ? root->first_child_of<ActField>() : nullptr;
}

}  // namespace

ActTracker::ActTracker() : global_stat_bonus(DefaultStatDict()) { set_name("ActTracker"); }

// The keys are the stats' integer values, the same cast that change_global_stat_bonus and
// get_stat_bonus use for their lookups.
eng::Dictionary ActTracker::DefaultStatDict() {
    return eng::Dictionary{{static_cast<int>(UnitStat::STRENGTH), 0},
                           {static_cast<int>(UnitStat::AGILITY), 0},
                           {static_cast<int>(UnitStat::CUNNING), 0}};
}

// Underscores inside a map name cause no clash: the zone number ends at the first underscore and
// the identifier starts after the last, so "1_prison_overlook_256" can only mean 1,
// prison_overlook and 256. Saved records hold these keys, so a new format would no longer find
// them.
std::string ActTracker::encounter_key(int zone, const std::string& map_name, int encounter_id) {
    return std::to_string(zone) + "_" + map_name + "_" + std::to_string(encounter_id);
}

// Containers are duplicated so that later changes in the tracker do not reach the saved record.
eng::Dictionary ActTracker::save_to_dict() const {
    eng::Dictionary d;
    d.set("day", day);
    d.set("total_days", total_days);
    d.set("cleared_encounters", cleared_encounters.duplicate());
    d.set("global_stat_bonus", global_stat_bonus.duplicate());
    d.set("destination", destination);
    d.set("fatigue", fatigue);
    // The values here are arrays of dictionaries, so a deep copy is asked for, unlike the flat
    // containers around it.
    d.set("rolled_encounters", rolled_encounters.duplicate(true));
    d.set("outposts_unlocked", outposts_unlocked.duplicate());
    d.set("areas_unlocked", areas_unlocked.duplicate());
    return d;
}

// A missing entry, or a container of the wrong type, leaves the present value alone. A new act's
// record, which holds just total_days, therefore keeps the starting values for the rest.
void ActTracker::load_from_dict(const eng::Dictionary& d) {
    if (d.has("destination")) destination = d.get("destination").as_string();
    if (d.has("day")) day = static_cast<int>(d.get("day").as_int(day));
    if (d.has("total_days")) total_days = static_cast<int>(d.get("total_days").as_int(total_days));
    // Loaded fatigue is held to the same range as in add_fatigue: a saved 14 becomes 10 and a
    // saved -3 becomes 0.
    if (d.has("fatigue"))
        fatigue = std::clamp(static_cast<int>(d.get("fatigue").as_int(fatigue)), 0, FatigueMax);
    eng::Variant cleared = d.get("cleared_encounters");
    if (cleared.get_type() == eng::Variant::DICTIONARY) {
        // Emptied first, so the loaded encounters replace the present ones instead of mixing with
        // them. An entry that is neither kind of list below is skipped, and that encounter counts
        // as not cleared.
        cleared_encounters.clear();
        for (const eng::KeyValue& kv : cleared.as_dictionary()) {
            if (kv.value.get_type() == eng::Variant::PACKED_VECTOR2_ARRAY) {
                cleared_encounters.set(kv.key, kv.value.as_vector2_array());
            } else if (kv.value.get_type() == eng::Variant::ARRAY) {
                // An older record kept plain lists of points; anything else in them is dropped.
                eng::PackedVector2Array points;
                for (const eng::Variant& p : kv.value.as_array()) {
                    if (p.get_type() == eng::Variant::VECTOR2) points.push_back(p.as_vector2());
                }
                // Stored even when no point survived, because is_encounter_cleared looks for the
                // key and not for positions.
                cleared_encounters.set(kv.key, points);
            }
        }
    }
    eng::Variant bonus = d.get("global_stat_bonus");
    if (bonus.get_type() == eng::Variant::DICTIONARY) global_stat_bonus = bonus.as_dictionary().duplicate();
    eng::Variant rolled = d.get("rolled_encounters");
    if (rolled.get_type() == eng::Variant::DICTIONARY)
        rolled_encounters = rolled.as_dictionary().duplicate(true);
    eng::Variant outposts = d.get("outposts_unlocked");
    if (outposts.get_type() == eng::Variant::DICTIONARY)
        outposts_unlocked = outposts.as_dictionary().duplicate();
    eng::Variant areas = d.get("areas_unlocked");
    if (areas.get_type() == eng::Variant::DICTIONARY) areas_unlocked = areas.as_dictionary().duplicate();
    // Sent even when the number did not change, unlike in add_fatigue, so that listeners show the
    // loaded value.
    ActGlob::get().fatigue_changed.emit(fatigue, FatigueMax);
}

void ActTracker::add_fatigue(int delta) {
    const int next = std::clamp(fatigue + delta, 0, FatigueMax);
    if (next == fatigue) return;
    fatigue = next;
    ActGlob::get().fatigue_changed.emit(fatigue, FatigueMax);
}

// The key's presence is what counts, not its value. The early return keeps repeated unlocks from
// asking for another save.
void ActTracker::mark_outpost_unlocked(const std::string& map_name) {
    if (outposts_unlocked.has(map_name)) return;
    outposts_unlocked.set(map_name, true);
    Glob::get().system_save_request();
}

void ActTracker::mark_area_unlocked(const std::string& area_key) {
    if (areas_unlocked.has(area_key)) return;
    // Recorded before the save is requested, so a save that runs at once already includes it.
    areas_unlocked.set(area_key, true);
    Glob::get().system_save_request();
}

bool ActTracker::is_area_unlocked(const std::string& area_key) const { return areas_unlocked.has(area_key); }

void ActTracker::mark_encounter_cleared(int zone, const std::string& map_name, int encounter_id,
                                        const eng::PackedVector2Array& foe_positions) {
    const std::string key = encounter_key(zone, map_name, encounter_id);
    if (cleared_encounters.has(key)) return;
    // Stored before the signal, so a listener that asks is_encounter_cleared already gets true.
    cleared_encounters.set(key, foe_positions);
    ActGlob::get().encounter_cleared.emit(static_cast<Zone>(zone), map_name, encounter_id);
}

bool ActTracker::is_encounter_cleared(int zone, const std::string& map_name, int encounter_id) const {
    return cleared_encounters.has(encounter_key(zone, map_name, encounter_id));
}

eng::PackedVector2Array ActTracker::get_cleared_encounter_positions(int zone, const std::string& map_name,
                                                                    int encounter_id) const {
    return cleared_encounters.get(encounter_key(zone, map_name, encounter_id)).as_vector2_array();
}

// A later snapshot replaces the earlier one for the same encounter, whereas mark_encounter_cleared
// keeps the first.
void ActTracker::save_partial_encounter(int zone, const std::string& map_name, int encounter_id,
                                        const eng::Dictionary& snapshots) {
    partial_encounters.set(encounter_key(zone, map_name, encounter_id), snapshots.duplicate());
}

eng::Dictionary ActTracker::get_partial_encounter(int zone, const std::string& map_name,
                                                  int encounter_id) const {
    eng::Variant found = partial_encounters.get(encounter_key(zone, map_name, encounter_id));
    return found.get_type() == eng::Variant::DICTIONARY ? found.as_dictionary() : eng::Dictionary();
}

void ActTracker::clear_partial_encounter(int zone, const std::string& map_name, int encounter_id) {
    partial_encounters.erase(encounter_key(zone, map_name, encounter_id));
}

// The sum is made in a copy that then replaces the old dictionary. The signal carries the amount
// added, not the new total: a bonus of 2 raised by 3 is stored as 5 and announced as 3.
void ActTracker::change_global_stat_bonus(UnitStat stat, int amount) {
    eng::Dictionary next = global_stat_bonus.duplicate();
    const int key = static_cast<int>(stat);
    next.set(key, next.get(key).as_int() + amount);
    global_stat_bonus = next;
    global_stat_bonus_changed.emit(stat, amount);
}

int ActTracker::get_stat_bonus(UnitStat stat) const {
    return static_cast<int>(global_stat_bonus.get(static_cast<int>(stat)).as_int());
}

// With a maximum of 33 and a fraction of 0.3 the gain is 9, so a hero at 28 stops at 33. Zero
// health is no bar to healing.
void ActTracker::heal_party(double max_health_percent) {
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
        UnitData* record = hero->unit_data.get();
        if (!record) continue;
        const int gain = static_cast<int>(record->max_health * max_health_percent);
        record->current_health = std::min(record->current_health + gain, record->max_health);
    }
}

// Skips the reward and the defeat test, and heals by the larger fraction that end_day gives a
// defeated party.
eng::Task<void> ActTracker::early_end_day() {
    co_await BattleGlob::get().wait_after_battle(*this);
    heal_party(0.8);
    advance_day();
}

eng::Task<void> ActTracker::end_day() {
    co_await BattleGlob::get().wait_after_battle(*this);
    // A defeated party gets no reward but more healing: a maximum of 45 gives back 36 here,
    // against 13 after a successful day.
    if (PartyGlob::get().is_party_defeated()) {
        heal_party(0.8);
    } else {
        co_await generate_successful_day_rewards();
        heal_party(0.3);
    }
    advance_day();
}

// Offers skills to one random loadout hero who still has fewer non-base skills than the zone
// allows. Without a progress definition the limit is 0 and nobody qualifies.
eng::Task<void> ActTracker::generate_successful_day_rewards() {
    const int limit = progress_def ? progress_def->max_skills : 0;
    std::vector<UnitData*> qualified;
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
        UnitData* record = hero ? hero->unit_data.get() : nullptr;
        if (record && static_cast<int>(record->get_non_base_skill_list().size()) < limit)
            qualified.push_back(record);
    }
    RNGGlob& rng = RNGGlob::get();
    if (std::optional<UnitData*> picked = rng.pick_random(qualified, RNGGlob::Category::REWARDS)) {
        const UnitData& hero = **picked;
        const std::vector<std::string> library = unit_skills::library_skill_names(hero.job_id);
        std::vector<std::string> pool;
        for (const std::string& name : library) {
            if (!hero.has_skill_key(unit_skills::make_skill_key(hero.job_id, name))) pool.push_back(name);
        }
        // A hero who owns the whole library is offered from all of it.
        if (pool.empty()) pool = library;
        rng.shuffle(pool, RNGGlob::Category::REWARDS);
        // The shuffle has to come first, so that the cut keeps a random choice. Seven names become
        // three, while two stay two; without the minimum, resize would pad a short pool with empty
        // names.
        pool.resize(std::min<size_t>(SuccessfulDaySkillChoices, pool.size()));
        std::vector<std::unique_ptr<eng::Node>> skills;
        for (const std::string& name : pool) skills.push_back(SkillGlob::get().get_skill(hero.job_id, name));
        auto reward = std::make_unique<Reward>();
        reward->add_skill_batch(hero.id, std::move(skills));
        if (RewardKeeper* keeper = reward_keeper()) {
            keeper->register_reward(std::move(reward));
        } else {
            ActGlob::Log.error("successful day: no ChiefSystem to hold the reward");
        }
    }
    // Runs whether or not a skill batch was registered above. Healing and the next day wait until
    // the activation finishes.
    if (RewardKeeper* keeper = reward_keeper()) co_await keeper->activate_reward();
}

// Fatigue and total_days stay as they are and day_advanced is not sent. The bonfire save is
// dropped only if the day number really changes.
void ActTracker::debug_reset_day(int new_day) {
    cleared_encounters.clear();
    if (new_day != day) {
        if (ActField* field = act_field()) field->clear_bonfire_save();
    }
    day = new_day;
}

// Rolled encounters are kept, because their keys contain the day number and a new day looks under
// new ones. The signal goes last, so listeners see the new day with its records emptied and
// fatigue at 0.
void ActTracker::advance_day() {
    cleared_encounters.clear();
    partial_encounters.clear();
    ++day;
    ++total_days;
    if (fatigue != 0) {
        fatigue = 0;
        ActGlob::get().fatigue_changed.emit(0, FatigueMax);
    }
    if (ActField* field = act_field()) field->clear_bonfire_save();
    ActGlob::get().day_advanced.emit();
}

// Relies on the victory or defeat signal having arrived before this one; otherwise the flag still
// tells of an earlier battle.
void ActTracker::on_battle_ended() {
    if (BalanceGlob::get().fatigue_disabled()) return;
    add_fatigue(last_battle_won ? BalanceGlob::FatigueGainOnVictory : BalanceGlob::FatigueGainOnDefeat);
}

// The lambdas hold a bare pointer to the tracker, so these connections must be gone before it is
// destroyed. Passing the tracker as owner lets stop_listening find them.
void ActTracker::_enter_tree() {
    BattleGlob& battle = BattleGlob::get();
    battle.battle_victorious.connect(this, [this] { last_battle_won = true; });
    battle.battle_defeated.connect(this, [this] { last_battle_won = false; });
    battle.battle_ended.connect(this, [this] { on_battle_ended(); });
}

void ActTracker::_exit_tree() { stop_listening(); }

// Can run twice for one tracker, once when it is replaced and again as it leaves the tree.
void ActTracker::stop_listening() {
    BattleGlob& battle = BattleGlob::get();
    battle.battle_victorious.disconnect_all(this);
    battle.battle_defeated.disconnect_all(this);
    battle.battle_ended.disconnect_all(this);
}

}  // namespace quib
