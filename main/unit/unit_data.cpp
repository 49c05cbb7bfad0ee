/*
 * Builds unit records, edits them and converts them to and from their stored form. The field table
 * ties plain members directly and containers through get/set pairs, whose setters filter what they
 * read and emit no signals; `check_loaded_record` then pulls the loaded numbers into range. Later
 * edits to skills, passives and stats go through methods that change the container first and emit
 * afterwards, so listeners read the new state. The factory fills fresh records, and there the
 * order matters: the job comes before the skill draws, and fixed health comes after
 * `balance_record`.
 */
#include "main/unit/unit_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/log.h"
#include "main/job/job_glob.h"
#include "main/rng/rng_glob.h"
#include "main/unit/gear_def.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_growth.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skill_source.h"

namespace quib {

// The values given here for `unit_type`, `team`, `rank`, `stat_archetype`, `gear` and `stats`
// repeat the members' initial values in the header, so both places have to change together.
// `unit_root` is not listed, as it points to the live unit and is no part of the stored record.
ENG_DEFINE_CLASS(UnitData, "UnitData") {
    c.field("unit_type", &UnitData::unit_type, UnitType::HERO)
        .field("job_id", &UnitData::job_id)
        .field("unit_id", &UnitData::unit_id)
        .field("id", &UnitData::id)
        .field("team", &UnitData::team, UnitTeam::PARTY)
        .field("owner_player_id", &UnitData::owner_player_id)
        .field("level", &UnitData::level)
        .field("rank", &UnitData::rank, UnitRank::PATHETIC)
        .field("xp", &UnitData::xp)
        .property("skill_map", &UnitData::get_skill_map_dict, &UnitData::set_skill_map_dict)
        .property("passives", &UnitData::get_passives_array, &UnitData::set_passives_array)
        .field("companion_id", &UnitData::companion_id)
        .property("map_task_tags", &UnitData::get_task_tags_array, &UnitData::set_task_tags_array)
        .field("anchor_positions", &UnitData::anchor_positions)
        .field("wander_polygon_points", &UnitData::wander_polygon_points)
        .property("dialogue_id", &UnitData::get_dialogue_name, &UnitData::set_dialogue_name)
        .property("gear", &UnitData::get_gear_dict, &UnitData::set_gear_dict,
                  eng::Dictionary{{0, ""}, {1, ""}, {2, ""}})
        .field("current_health", &UnitData::current_health)
        .field("max_health", &UnitData::max_health)
        .field("max_stagger", &UnitData::max_stagger)
        .field("resist", &UnitData::resist)
        .field("stat_points", &UnitData::stat_points)
        .field("stat_archetype", &UnitData::stat_archetype, UnitStatArchetype::BALANCED)
        .field("is_immortal", &UnitData::is_immortal)
        .field("no_ai", &UnitData::no_ai)
        .property("stats", &UnitData::get_stats_dict, &UnitData::set_stats_dict,
                  eng::Dictionary{{0, 0}, {1, 0}, {2, 0}})
        .record();
}

namespace {

// Far above any real record, so a damaged file can neither stall the load nor fill the memory.
constexpr size_t MaxListedNames = 4096;
constexpr size_t MaxNameLength = 128;
constexpr int MaxSkillCopies = 99;

eng::Array names_to_array(const std::vector<std::string>& names) {
    eng::Array array = eng::Array::typed(eng::Variant::STRING_NAME);
    for (const auto& name : names) array.push_back(eng::StringName(name));
    return array;
}

// The names of a record's list, each once, too long ones and those past the cap left out.
std::vector<std::string> array_to_names(const eng::Array& array, const char* field) {
    // Entries that are neither a StringName nor a string are skipped without being counted. Order
    // of first appearance is kept: "a", "b", "a" gives "a", "b".
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    size_t dropped = 0;
    for (const eng::Variant& v : array) {
        std::string name;
        if (auto p = v.get_if<eng::StringName>())
            name = p->str();
        else if (auto s = v.get_if<std::string>())
            name = *s;
        else
            continue;
        // Tested before the duplicate check, so once the list is full even a repeated name counts
        // as dropped.
        if (name.size() > MaxNameLength || names.size() >= MaxListedNames) {
            ++dropped;
            continue;
        }
        // `insert` copies the name into `seen` before the move empties it; moving first would
        // leave nothing to compare later names with.
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    if (dropped > 0)
        UnitGlob::Log.warning(
            eng::strf("%s: %zu name(s) too long or past %zu are left out", field, dropped, MaxListedNames));
    return names;
}

}  // namespace

eng::Dictionary UnitData::get_skill_map_dict() const {
    eng::Dictionary dict;
    // The count is widened to int64_t because `set_skill_map_dict` accepts that type alone and
    // would skip an entry holding another.
    for (const auto& [key, count] : skill_map) dict.set(key, static_cast<int64_t>(count));
    return dict;
}

// Replaces the whole map rather than merging into it. Entries of the wrong type, counts below 1
// and unknown keys vanish silently; overlong or surplus keys and capped counts are reported in one
// warning each, after the loop, so a badly damaged file cannot flood the log.
void UnitData::set_skill_map_dict(const eng::Dictionary& dict) {
    skill_map.clear();
    size_t dropped = 0;
    bool capped = false;
    for (const eng::KeyValue& kv : dict) {
        const auto* text = kv.key.get_if<std::string>();
        const auto* count = kv.value.get_if<int64_t>();
        // Counts below 1 are not owned copies.
        if (!text || !count || *count < 1) continue;
        if (text->size() > MaxNameLength || skill_map.size() >= MaxListedNames) {
            ++dropped;
            continue;
        }
        // A skill that left its library is dropped.
        if (!unit_skills::known_skill_key(*text)) continue;
        // Each copy becomes a card of the deck: a count from a file is held to what a hero can own.
        capped = capped || *count > MaxSkillCopies;
        // The minimum is taken in 64 bits before narrowing to int: a stored 5000000000 becomes 99,
        // where casting first could turn it into some unrelated number.
        skill_map.emplace_back(*text, static_cast<int>(std::min<int64_t>(*count, MaxSkillCopies)));
    }
    if (dropped > 0)
        UnitGlob::Log.warning(eng::strf("skill_map: %zu skill key(s) too long or past %zu are left out",
                                        dropped, MaxListedNames));
    if (capped)
        UnitGlob::Log.warning(
            eng::strf("skill_map: copy counts above %d are held to %d", MaxSkillCopies, MaxSkillCopies));
}

eng::Array UnitData::get_passives_array() const { return names_to_array(passives); }

void UnitData::set_passives_array(const eng::Array& array) { passives = array_to_names(array, "passives"); }

eng::Array UnitData::get_task_tags_array() const { return names_to_array(map_task_tags); }

void UnitData::set_task_tags_array(const eng::Array& array) {
    map_task_tags = array_to_names(array, "map_task_tags");
}

eng::Dictionary UnitData::get_gear_dict() const {
    eng::Dictionary dict;
    for (int i = 0; i < GEAR_SLOT_COUNT; ++i) dict.set(static_cast<int64_t>(i), gear[i]);
    return dict;
}

// Walks the slots, not the dictionary, so keys other than 0 to 2 are ignored and each slot is
// overwritten. An entry that is not a string leaves its slot empty, which `has_gear` reports as no
// gear.
void UnitData::set_gear_dict(const eng::Dictionary& dict) {
    for (int i = 0; i < GEAR_SLOT_COUNT; ++i) {
        const eng::Variant v = dict.get(static_cast<int64_t>(i));
        const auto* text = v.get_if<std::string>();
        gear[i] = text ? *text : std::string();
    }
}

eng::Dictionary UnitData::get_stats_dict() const {
    eng::Dictionary dict;
    for (int i = 0; i < STAT_COUNT; ++i) dict.set(static_cast<int64_t>(i), static_cast<int64_t>(stats[i]));
    return dict;
}

// Like the gear, each stat is overwritten: an entry that is not an int64_t resets it to 0 instead
// of keeping the old value. The stat signals stay silent here.
void UnitData::set_stats_dict(const eng::Dictionary& dict) {
    for (int i = 0; i < STAT_COUNT; ++i) {
        const eng::Variant entry = dict.get(static_cast<int64_t>(i));
        const auto* value = entry.get_if<int64_t>();
        stats[i] = value ? static_cast<int>(*value) : 0;
    }
}

void UnitData::check_loaded_record(const std::string& file) {
    // Both bounds are inclusive, and a value within them passes without a log line. A level of -3,
    // for example, is logged and becomes 0.
    auto held = [&](const char* field, int& value, int low, int high) {
        if (value >= low && value <= high) return;
        const int kept = std::clamp(value, low, high);
        UnitGlob::Log.warning(eng::strf("%s: %s %d is outside %d..%d; %d is used", file.c_str(), field, value,
                                        low, high, kept));
        value = kept;
    };
    // An invalid job is not clamped like the numbers below: any id outside the range, too high or
    // too low, becomes 0, where clamping would turn a high one into the last job.
    if (job_id < 0 || job_id >= JobGlob::JOB_COUNT) {
        UnitGlob::Log.warning(
            eng::strf("%s: job_id %d is no job; the first job is used", file.c_str(), job_id));
        job_id = 0;
    }
    held("level", level, 0, unit_growth::MaxLevel);
    held("xp", xp, 0, std::numeric_limits<int>::max());
    // `max_health` must be settled before `current_health`, whose upper bound it is. With a stored
    // maximum of -5 and current health of 40, the maximum becomes 0 and then the health does too.
    // In the other order the clamp would get a low bound above its high one, which std::clamp does
    // not allow.
    held("max_health", max_health, 0, std::numeric_limits<int>::max());
    held("current_health", current_health, 0, max_health);
    held("stat_points", stat_points, 0, std::numeric_limits<int>::max());
    // The finite test is needed beside the comparison: NaN < 0.0 is false, so NaN would pass the
    // second test alone.
    if (!std::isfinite(max_stagger) || max_stagger < 0.0) {
        UnitGlob::Log.warning(eng::strf("%s: max_stagger is not a finite amount; 0 is used", file.c_str()));
        max_stagger = 0.0;
    }
}

UnitRoot* UnitData::get_unit_root() const { return unit_root.get(); }

// Overwrites whatever identifier the slot held and emits nothing, so a caller that shows gear has
// to refresh by itself. The slot's enum number is the array index.
void UnitData::equip_gear(const GearDef& gear_def) {
    gear[static_cast<int>(gear_def.slot)] = gear_def.gear_id;
}

const std::string& UnitData::get_equipped_gear_id(UnitGearSlot slot) const {
    return gear[static_cast<int>(slot)];
}

bool UnitData::has_gear(UnitGearSlot slot) const { return !gear[static_cast<int>(slot)].empty(); }

void UnitData::add_skill(int library_index, const std::string& skill_name) {
    add_skill_key(unit_skills::make_skill_key(library_index, skill_name));
}

void UnitData::remove_skill(int library_index, const std::string& skill_name) {
    remove_skill_key(unit_skills::make_skill_key(library_index, skill_name));
}

// Each key has one entry, and new keys go to the end, so the map keeps the order in which skills
// were first gained. Adding a key held twice raises its count to 3 and leaves its place unchanged.
void UnitData::add_skill_key(const std::string& key) {
    auto it = std::find_if(skill_map.begin(), skill_map.end(), [&](const auto& e) { return e.first == key; });
    if (it != skill_map.end()) {
        it->second += 1;
    } else {
        skill_map.emplace_back(key, 1);
    }
    skill_map_updated.emit();
}

void UnitData::remove_skill_key(const std::string& key) {
    auto it = std::find_if(skill_map.begin(), skill_map.end(), [&](const auto& e) { return e.first == key; });
    ENG_DEV_CHECK(it != skill_map.end(), "remove_skill: skill key is not owned");
    // Still needed after the check: if execution goes on past it, the code below would dereference
    // the end iterator.
    if (it == skill_map.end()) return;
    // The entry goes with its last copy, so no zero counts stay behind in the map or in the stored
    // record. A skill regained later starts again at the end.
    if (--it->second <= 0) skill_map.erase(it);
    skill_map_updated.emit();
}

bool UnitData::has_skill_key(const std::string& key) const { return get_skill_count(key) > 0; }

int UnitData::get_skill_count(const std::string& key) const {
    for (const auto& [k, count] : skill_map) {
        if (k == key) return count;
    }
    return 0;
}

void UnitData::add_passive_id(const std::string& passive_id) {
    // A passive is held at most once; a repeated add returns before the signal, so listeners are
    // not woken for nothing.
    if (has_passive_id(passive_id)) return;
    passives.push_back(passive_id);
    passives_updated.emit();
}

void UnitData::remove_passive_id(const std::string& passive_id) {
    auto it = std::find(passives.begin(), passives.end(), passive_id);
    if (it == passives.end()) return;
    passives.erase(it);
    passives_updated.emit();
}

bool UnitData::has_passive_id(const std::string& passive_id) const {
    return std::find(passives.begin(), passives.end(), passive_id) != passives.end();
}

// `job_id` must already be set, since it picks the library of the last draw. The same pool is used
// for each base draw, so a name drawn twice becomes one entry with two copies. A draw that yields
// no name is skipped, leaving the unit with fewer skills.
void UnitData::add_starting_skills() {
    auto& rng = RNGGlob::get();
    const auto& pool = unit_skills::starting_skill_pool();
    for (int i = 0; i < unit_skills::STARTING_SKILL_COUNT; ++i) {
        if (auto name = rng.pick_random(pool, RNGGlob::Category::ENCOUNTER)) {
            add_skill(unit_skills::BASE_SKILL_INDEX, *name);
        }
    }
    if (auto name = rng.pick_random(unit_skills::library_skill_names(job_id), RNGGlob::Category::ENCOUNTER)) {
        add_skill(job_id, *name);
    }
}

void UnitData::add_starting_skills_from_pack(const std::vector<std::string>& base_skill_names,
                                             const std::string& job_skill_name) {
    for (const auto& name : base_skill_names) add_skill(unit_skills::BASE_SKILL_INDEX, name);
    add_skill(job_id, job_skill_name);
}

// Expands the counts into one element per copy, in map order: "a" with 2 and "b" with 1 give "a",
// "a", "b".
std::vector<std::string> UnitData::get_skill_list() const {
    std::vector<std::string> list;
    for (const auto& [key, count] : skill_map) {
        for (int i = 0; i < count; ++i) list.push_back(key);
    }
    return list;
}

std::vector<std::string> UnitData::get_non_base_skill_list() const {
    std::vector<std::string> list;
    for (auto& key : get_skill_list()) {
        // `rfind` with position 0 can only match at the start, so this is a prefix test; "base|"
        // further inside a key does not exclude it. Moving the key out is fine because the list is
        // a temporary copy.
        if (key.rfind("base|", 0) != 0) list.push_back(std::move(key));
    }
    return list;
}

// Leaves `current_health` alone, even where it now exceeds the new maximum; a caller that lowers
// the limit has to adjust it through `set_health`, which emits no signal.
void UnitData::set_max_health(int value) {
    max_health = value;
    max_health_changed.emit();
}

// Reads the value back from `stats`, so callers must store the new one first. The signal carries
// the resulting total, not the change: adding 2 to a strength of 5 emits 7.
void UnitData::emit_stat(UnitStat stat) {
    const int value = stats[static_cast<int>(stat)];
    switch (stat) {
        case UnitStat::STRENGTH: base_strength_changed.emit(value); break;
        case UnitStat::AGILITY: base_agility_changed.emit(value); break;
        case UnitStat::CUNNING: base_cunning_changed.emit(value); break;
    }
}

void UnitData::set_stat_value(UnitStat stat, int value) {
    stats[static_cast<int>(stat)] = value;
    emit_stat(stat);
}

void UnitData::add_stat_value(UnitStat stat, int amount) {
    stats[static_cast<int>(stat)] += amount;
    emit_stat(stat);
}

void UnitData::subtract_stat_value(UnitStat stat, int amount) {
    stats[static_cast<int>(stat)] -= amount;
    emit_stat(stat);
}

// A pack replaces the random draws entirely, and without one the skills come from the random
// generator. Unlike the other presets, this one does not call `balance_record`, and both health
// fields stay at 0 for the caller to fill.
UnitDataRef UnitDataFactory::hero(int job, int hero_number, int level, UnitStatArchetype archetype,
                                  const StartingSkillPack* pack) {
    auto data = std::make_shared<UnitData>();
    data->job_id = job;
    data->unit_id = hero_number;
    data->level = level;
    data->stat_archetype = archetype;
    if (pack) {
        data->add_starting_skills_from_pack(pack->base_skill_names, pack->job_skill_name);
    } else {
        data->add_starting_skills();
    }
    return data;
}

UnitDataRef UnitDataFactory::npc(std::vector<std::string> task_tags, std::vector<eng::Vector2> anchors,
                                 std::vector<eng::Vector2> wander_polygon, std::string dialogue_id) {
    auto data = std::make_shared<UnitData>();
    data->unit_type = UnitType::NPC;
    data->level = 1;
    data->rank = UnitRank::WEAK;
    data->job_id = static_cast<int>(JobGlob::Job::BANDIT);
    data->map_task_tags = std::move(task_tags);
    data->anchor_positions = std::move(anchors);
    data->wander_polygon_points = std::move(wander_polygon);
    data->dialogue_id = std::move(dialogue_id);
    // Takes the record with its type, level, rank and job already set. Health is assigned
    // afterwards so that 1 stands whatever the call writes, while stagger is only raised to a
    // floor: 0.0 becomes 1.0 and 12.5 stays.
    unit_growth::balance_record(*data);
    data->max_health = 1;
    data->current_health = 1;
    data->max_stagger = std::max(1.0, data->max_stagger);
    return data;
}

UnitDataRef UnitDataFactory::companion() {
    auto data = std::make_shared<UnitData>();
    data->unit_type = UnitType::COMPANION;
    data->level = 1;
    data->rank = UnitRank::WEAK;
    data->job_id = static_cast<int>(JobGlob::Job::BANDIT);
    // Comes after the job is set, because the last draw uses that job's library.
    data->add_starting_skills();
    unit_growth::balance_record(*data);
    data->max_health = 1;
    data->current_health = 1;
    data->max_stagger = std::max(1.0, data->max_stagger);
    return data;
}

UnitDataRef UnitDataFactory::target_dummy() {
    auto data = std::make_shared<UnitData>();
    data->unit_type = UnitType::FOE;
    data->level = 3;
    data->rank = UnitRank::PATHETIC;
    data->job_id = static_cast<int>(JobGlob::Job::BRUTE);
    data->is_immortal = true;
    data->no_ai = true;
    unit_growth::balance_record(*data);
    // Set after balancing so that 999 is final; current and maximum health match, so the dummy
    // starts full.
    data->max_health = 999;
    data->current_health = 999;
    // Draws a single base skill instead of calling `add_starting_skills`, so the dummy gets no job
    // skill, and none at all if the draw yields no name.
    if (auto name =
            RNGGlob::get().pick_random(unit_skills::starting_skill_pool(), RNGGlob::Category::ENCOUNTER)) {
        data->add_skill(unit_skills::BASE_SKILL_INDEX, *name);
    }
    return data;
}

}  // namespace quib
