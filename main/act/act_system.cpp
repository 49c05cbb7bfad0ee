/*
 * Keeps one record per visited act and runs a single live tracker for the current zone. A tracker
 * is filled from the current act's record when a zone is entered, and its state is copied back
 * before it is replaced or saved, so the records are what the files hold. Loading therefore
 * restores the records first and builds the tracker last. The system also passes the tracker's
 * stat bonuses on to the party's heroes.
 */
#include "main/act/act_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/act/act_field.h"
#include "main/act/act_files.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/act/act_zone_def.h"
#include "main/party/party_glob.h"
#include "main/party/party_select_selection.h"
#include "main/rng/rng_glob.h"
#include "main/save/save_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

// The act file's one field.
ENG_DEFINE_CLASS(ActSystem, ActSystem::NodeName) {
    // The default is read from a separate ActSavedFields value, so it comes from the same place as
    // the field's initial value.
    c.field("visited_act_ids", &ActSystem::visited_act_ids, ActSavedFields().visited_act_ids);
}

// An act record's saved field, then its number, which names its file.
ENG_DEFINE_CLASS(ActData, "ActData") {
    const ActData start;
    c.field("data", &ActData::data, start.data).field("act_id", &ActData::act_id, start.act_id);
}

bool ActSystem::lost_battle_outposts_unlocked() const {
    return current_tracker && current_tracker->has_unlocked_outposts();
}

eng::Task<void> ActSystem::lost_battle_end_day_early() {
    if (current_tracker) co_await current_tracker->early_end_day();
}

// Act ids count from 1 and indexes from 0, so index 0 is act 1. Records and file names use the id,
// level ranges the index.
int ActSystem::get_current_act_id() const { return current_act_index + 1; }

// An act already listed returns early, which protects its record: going on would replace its
// progress with defaults.
void ActSystem::set_act_as_visited(int act_id) {
    if (std::find(visited_act_ids.begin(), visited_act_ids.end(), act_id) != visited_act_ids.end()) return;
    visited_act_ids.push_back(act_id);
    ActData fresh;
    fresh.act_id = act_id;
    fresh.set_defaults();
    act_data_array[act_id] = fresh;
}

// Marking the act as visited normally creates the record too. The second lookup covers an act that
// is still listed while its record is gone, as after reset_active_system_vars, which clears the
// records but not the list. The returned reference points into act_data_array, so it must not be
// kept past a clear.
ActData& ActSystem::get_current_act_data() {
    const int act_id = get_current_act_id();
    set_act_as_visited(act_id);
    auto it = act_data_array.find(act_id);
    if (it == act_data_array.end()) {
        ActData fresh;
        fresh.act_id = act_id;
        fresh.set_defaults();
        it = act_data_array.emplace(act_id, fresh).first;
    }
    return it->second;
}

// The zone enters as its enum number, so a zone numbered 2 is tagged "zonebuild:2". Renumbering
// the Zone enum would change what existing saves build.
uint64_t ActSystem::zone_build_seed(const std::string& save_name, Zone zone) {
    return RNGGlob::derive_seed(save_name, "zonebuild:" + std::to_string(static_cast<int>(zone)));
}

std::shared_ptr<ActZoneDef> ActSystem::make_def(Zone zone) {
    // Whatever the definition draws is the same for one save name and zone; the stream then goes on
    // exactly where it was.
    eng::RandomNumberGenerator& stream = RNGGlob::get().rng(RNGGlob::Category::ENCOUNTER);
    // Both values are saved because the seed alone does not tell how far the stream has advanced.
    const uint64_t seed = stream.get_seed();
    const uint64_t state = stream.get_state();
    stream.set_seed(zone_build_seed(SaveGlob::get().get_active_save_name(), zone));
    std::shared_ptr<ActZoneDef> def = make_act_zone_def(zone);
    ActGlob& act = ActGlob::get();
    def->level_range_low = act.current_level_range_low();
    def->level_range_high = act.current_level_range_high();
    // The state is restored after the seed, so that setting the seed cannot disturb the position
    // just put back.
    stream.set_seed(seed);
    stream.set_state(state);
    return def;
}

// Copies key by key, so entries in the record that the tracker does not save are kept.
void ActSystem::store_tracker_state() {
    if (!current_tracker) return;
    ActData& record = get_current_act_data();
    for (const eng::KeyValue& kv : current_tracker->save_to_dict()) record.data.set(kv.key, kv.value);
}

// Replaces the tracker for a zone in a fixed order. The old tracker's state is stored first, while
// it can still be read, and then it stops listening so that it does not react alongside its
// successor. The new one gets its definition before its saved state and joins the tree last,
// already complete.
void ActSystem::swap_zone_def(Zone zone) {
    if (current_tracker) {
        store_tracker_state();
        current_tracker->stop_listening();
        current_tracker->queue_free();
        current_tracker = nullptr;
    }
    ActData& record = get_current_act_data();
    auto tracker = std::make_unique<ActTracker>();
    tracker->progress_def = make_def(zone);
    eng::Dictionary persisted;
    // Only the persisted keys carry over to the new zone, and absent ones are left out rather than
    // passed as empty values.
    for (const char* key : ActTracker::PersistedKeys) {
        if (record.data.has(key)) persisted.set(key, record.data.get(key));
    }
    tracker->load_from_dict(persisted);
    // Writes the tracker's starting state back at once, so the record matches it even if nothing
    // changes before the next save.
    for (const eng::KeyValue& kv : tracker->save_to_dict()) record.data.set(kv.key, kv.value);
    tracker->global_stat_bonus_changed.connect(this, &ActSystem::add_bonus_to_heroes);
    // The tree takes ownership here; current_tracker only points at the node and must be cleared
    // when it is freed.
    current_tracker = static_cast<ActTracker*>(add_child(std::move(tracker)));
}

void ActSystem::add_bonus_to_heroes(UnitStat stat, int amount) {
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
        if (UnitInfo* info = hero->get_unit_info()) info->add_bonus_stat(stat, amount);
    }
}

// Heroes placed on the map receive the bonuses gathered so far; later changes reach them through
// the tracker's signal.
void ActSystem::on_heroes_added_to_map() {
    if (!current_tracker) return;
    for (UnitStat stat : {UnitStat::STRENGTH, UnitStat::AGILITY, UnitStat::CUNNING})
        add_bonus_to_heroes(stat, current_tracker->get_stat_bonus(stat));
}

void ActSystem::_enter_tree() {
    // The callback looks the tracker up on each call, so it follows zone changes. It returns no
    // value while there is no tracker or definition, which leaves the choice to the caller.
    PartyGlob::get().heroes_added_to_map.connect(this, &ActSystem::on_heroes_added_to_map);
    // Foe assembly sizes skill sets by the act's limit without reaching up into the acts.
    FoeGlob::get().act_max_skills = [] {
        ActTracker* tracker = ActGlob::get().get_tracker();
        return tracker && tracker->progress_def ? std::optional<int>(tracker->progress_def->max_skills)
                                                : std::nullopt;
    };
}

// Removes the callback so that it is not used once the system has left the tree.
void ActSystem::_exit_tree() { FoeGlob::get().act_max_skills = nullptr; }

void ActSystem::reset_active_system_vars() {
    if (current_tracker) {
        current_tracker->stop_listening();
        current_tracker->queue_free();
    }
    current_tracker = nullptr;
    act_data_array.clear();
    current_act_index = 0;
    fatigue_disabled = false;
}

ActDataSerializer* ActSystem::record_file(ActData& record) {
    if (!record.serializer) record.serializer = std::make_shared<ActDataSerializer>();
    // Bound again each time: the file belongs to whichever slot is active now.
    return record.serializer->set_var_sys(*this, record) ? record.serializer.get() : nullptr;
}

// The live tracker is copied into its record first; otherwise the act files would hold the state
// from the last store.
void ActSystem::save_from_system() {
    store_tracker_state();
    SaveGlob& saves = SaveGlob::get();
    saves.save_from_file_id(SaveGlob::ACT);
    for (auto& [act_id, record] : act_data_array) {
        if (ActDataSerializer* file = record_file(record)) saves.save_from_object_via_serializer(*file);
    }
}

void ActSystem::load_from_save() {
    SaveGlob& saves = SaveGlob::get();
    saves.load_to_object_from_file_id(SaveGlob::ACT);
    // Each visited act costs a file read: only the game's acts are kept, each once.
    std::vector<int> acts;
    // The count is taken before filtering for the warning. A list of 1, 1, 7, 3 keeps 1 and 3, and
    // reports 2 of 4 left out.
    const size_t listed = visited_act_ids.size();
    for (int act_id : visited_act_ids) {
        const bool known = act_id >= 1 && act_id <= static_cast<int>(ActGlob::LEVEL_RANGES.size());
        if (known && std::find(acts.begin(), acts.end(), act_id) == acts.end()) acts.push_back(act_id);
    }
    if (acts.size() != listed)
        ActGlob::Log.warning(
            eng::strf("act file: %zu of %zu visited act(s) are repeats or no act of the game; "
                      "left out",
                      listed - acts.size(), listed));
    visited_act_ids = std::move(acts);
    act_data_array.clear();
    for (int act_id : visited_act_ids) {
        ActData record;
        record.act_id = act_id;
        record.set_defaults();
        // The file is bound to the record inside the map, not to the local one, so loading fills
        // the copy that stays. Defaults are set beforehand and remain if no file can be bound.
        ActData& held = act_data_array[act_id] = record;
        if (ActDataSerializer* file = record_file(held)) saves.load_to_object_from_serializer(*file);
    }
    // Without a root scene or a field in it, the debug zone is used, so a tracker is still built.
    eng::Node* root = Glob::get().root_scene();
    const ActField* field = root ? root->first_child_of<ActField>() : nullptr;
    swap_zone_def(field ? field->act_current_zone() : Zone::DEBUG_ZONE);
}

// Starts a new run: saved fields return to their defaults and old records go before the current
// act is marked, so it gets a fresh record. Saving at once puts that state in the slot.
void ActSystem::initialize_from_party_select(const PartySelectSelection&) {
    reset_saved_fields();
    act_data_array.clear();
    set_act_as_visited(get_current_act_id());
    save_from_system();
}

}  // namespace quib
