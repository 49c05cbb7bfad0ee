/*
 * Holds which battles wait at a zone's beats on which day, and builds the foes for them. Zone
 * constructors fill the tables, and a pool and a beat must be there before a battle refers to
 * them. get_foes_for splits an extended identifier into beat and local number, finds the battle
 * for the day and rolls kinds, ranks and level offsets. With a tracker present the roll is kept
 * there by encounter and day, so asking again gives the same line-up, also after a save is loaded.
 */
#include "main/act/act_zone_def.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/balance/balance_glob.h"
#include "main/rng/rng_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

// Finds the latest entry that is not after the day. With entries for days 1 and 4, day 3 gets the
// first, days 4 and 9 get the second, and day 0 gets null.
const ProgressBattle* EncounterScaling::get_for_day(int day) const {
    auto it = day_battles.upper_bound(day);
    if (it == day_battles.begin()) return nullptr;
    return &std::prev(it)->second;
}

// Rolls in saved records are found by this text, so a changed format would make them roll again.
std::string ActZoneDef::roll_key(int extended_id, int day) {
    return std::to_string(extended_id) + "_" + std::to_string(day);
}

// Adding an identifier a second time replaces the beat together with its battles. The returned
// reference is to the stored beat, so a chained set_tier changes the zone itself.
ActBeat& ActZoneDef::add_beat(int beat_id) {
    ActBeat beat;
    beat.beat_id = beat_id;
    return beats[beat_id] = beat;
}

void ActZoneDef::add_battle(int beat_enum_id, const ProgressBattle& battle, int day) {
    auto beat = beats.find(beat_enum_id);
    ENG_DEV_CHECK(beat != beats.end(), "add_battle: the beat must be added first");
    if (beat == beats.end()) return;
    // Creates the encounter's entry on first use; battles for other days of the same encounter
    // join it.
    EncounterScaling& scaling = beat->second.battles[battle.encounter_id];
    scaling.encounter_id = battle.encounter_id;
    scaling.add_day(day, battle);
}

void ActZoneDef::define_foe_pool(const std::string& pool_id, const std::vector<FoeGlob::Foe>& foe_ids) {
    foe_pools[pool_id] = foe_ids;
}

ProgressBattle& ActZoneDef::add_pool_battle(int beat_enum_id, const std::string& pool_id, int rank_offset,
                                            int foe_count, int day, int encounter_id) {
    ENG_DEV_CHECK(foe_pools.count(pool_id), "Foe pool not defined: " + pool_id);
    ProgressBattle battle;
    battle.encounter_id = encounter_id;
    battle.pool_id = pool_id;
    battle.rank_offset = rank_offset;
    // A count of zero or less becomes 1, so the battle asks for at least one foe.
    battle.foe_count = std::max(1, foe_count);
    add_battle(beat_enum_id, battle, day);
    ActBeat& beat = beats[beat_enum_id];
    beat.beat_id = beat_enum_id;
    EncounterScaling& scaling = beat.battles[encounter_id];
    scaling.encounter_id = encounter_id;
    // The caller gets the stored battle, the one get_for_day hands out later, so changes made
    // through the reference take effect.
    return scaling.day_battles[day] = battle;
}

// Null has three causes: an unknown beat, an unknown encounter in it, or a day before the
// encounter's first entry.
const ProgressBattle* ActZoneDef::get_battle_for(int extended_id, int day) const {
    auto beat = beats.find(extract_beat_id(extended_id));
    if (beat == beats.end()) return nullptr;
    auto scaling = beat->second.battles.find(extract_local_id(extended_id));
    if (scaling == beat->second.battles.end()) return nullptr;
    return scaling->second.get_for_day(day);
}

// Ignores the day, so it can be true while get_battle_for still returns null for an early day.
bool ActZoneDef::has_battle(int extended_id) const {
    auto beat = beats.find(extract_beat_id(extended_id));
    return beat != beats.end() && beat->second.battles.count(extract_local_id(extended_id)) > 0;
}

int ActZoneDef::max_tier() const {
    int tier = 0;
    for (const auto& [id, beat] : beats) tier = std::max(tier, beat.tier);
    return tier;
}

// Spreads levels evenly over the tiers. With a highest tier of 2 and a range of 1 to 4, tier 0
// gives 1, tier 1 gives 2.5 rounded to 3, and tier 2 gives 4.
int ActZoneDef::base_level(const ActBeat& beat) const {
    const int top = max_tier();
    // When the highest tier is 0 the division is avoided and the beats get the low end of the
    // range.
    const double t = top == 0 ? 0.0 : static_cast<double>(beat.tier) / top;
    // std::lround rounds halves away from zero.
    return static_cast<int>(std::lround(level_range_low + t * (level_range_high - level_range_low)));
}

// The clamp keeps the sum a valid rank: an offset of -2 from a baseline of PATHETIC stays
// PATHETIC.
UnitRank ActZoneDef::battle_rank(const ProgressBattle& battle) const {
    const int baseline = static_cast<int>(BalanceGlob::get().get_act_baseline_rank());
    return static_cast<UnitRank>(std::clamp(baseline + battle.rank_offset,
                                            static_cast<int>(UnitRank::PATHETIC),
                                            static_cast<int>(UnitRank::BOSS)));
}

// Turns a key such as "IMPERIUM_GUARD" into "Imperium Guard".
std::string ActZoneDef::foe_name(FoeGlob::Foe kind) {
    std::string name;
    bool word_start = true;
    for (char c : FoeGlob::get_foe_key(kind)) {
        if (c == '_') {
            name += ' ';
            word_start = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper and tolower are undefined for
        // negative values other than EOF.
        name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                           : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        word_start = false;
    }
    return name;
}

// The caller owns the units. The list is empty when no battle fits, and can be shorter than
// foe_count when a pick or a build yields nothing.
std::vector<std::unique_ptr<UnitRoot>> ActZoneDef::get_foes_for(int extended_id, int day) {
    std::vector<std::unique_ptr<UnitRoot>> foes;
    auto beat_it = beats.find(extract_beat_id(extended_id));
    const ProgressBattle* battle = get_battle_for(extended_id, day);
    if (beat_it == beats.end() || !battle) return foes;
    const ActBeat& beat = beat_it->second;
    const int base = base_level(beat);
    const std::string key = roll_key(extended_id, day);
    ActTracker* tracker = ActGlob::get().get_tracker();
    // Without a tracker nothing is remembered: the roll stands for this call alone.
    eng::Dictionary scratch;
    eng::Dictionary& rolled = tracker ? tracker->rolled_encounters : scratch;
    // An empty array also counts as a finished roll, so a battle that found no foes is not rolled
    // again.
    if (rolled.get(key).get_type() != eng::Variant::ARRAY) {
        RNGGlob& rng = RNGGlob::get();
        const std::vector<FoeGlob::Foe> pool =
            foe_pools.count(battle->pool_id) ? foe_pools.at(battle->pool_id) : std::vector<FoeGlob::Foe>();
        const UnitRank rank = battle_rank(*battle);
        eng::Array records;
        for (int i = 0; i < battle->foe_count; ++i) {
            std::optional<FoeGlob::Foe> kind = rng.pick_random(pool, RNGGlob::Category::ENCOUNTER);
            if (!kind) break;
            int offset = 0;
            // Without variance no number is drawn, which leaves the encounter stream where it was.
            if (beat.level_variance > 0) {
                offset = static_cast<int>(
                    rng.randi_range(-beat.level_variance, beat.level_variance, RNGGlob::Category::ENCOUNTER));
                // Limits the offset so that base plus offset stays in the zone's range: with a
                // range of 3 to 6 and a base of 5, an offset of 2 is cut to 1.
                offset = std::clamp(offset, level_range_low - base, level_range_high - base);
            }
            // The offset is stored rather than the level, so the level follows the beat's base
            // when the foe is rebuilt, while the rank stays as rolled.
            records.push_back(eng::Dictionary{{"foe_id", static_cast<int>(*kind)},
                                              {"rank", static_cast<int>(rank)},
                                              {"level_offset", offset}});
        }
        rolled.set(key, records);
    }
    // New and saved rolls both pass through this loop, so the checks below apply to either.
    for (const eng::Variant& entry : rolled.get(key).as_array()) {
        const eng::Dictionary record = entry.as_dictionary();
        // A saved roll is outside input: kinds and ranks stay within the game's own.
        const int kind_number = static_cast<int>(record.get("foe_id").as_int(-1));
        const int rank_number = static_cast<int>(record.get("rank").as_int(0));
        // A record without a kind reads as -1 and is left out here too.
        if (kind_number < 0 || kind_number >= FoeGlob::FOE_COUNT) {
            ActGlob::Log.warning(eng::strf("rolled foes %s: foe kind %d is none of the game's; left out",
                                           key.c_str(), kind_number));
            continue;
        }
        const auto kind = static_cast<FoeGlob::Foe>(kind_number);
        const auto rank = static_cast<UnitRank>(
            std::clamp(rank_number, static_cast<int>(UnitRank::PATHETIC), static_cast<int>(UnitRank::BOSS)));
        // Level 1 is the floor even for an extreme saved offset: a base of 3 with -10 gives 1.
        const int level = std::max(1, base + static_cast<int>(record.get("level_offset").as_int(0)));
        if (auto foe = FoeGlob::get().assemble_base_foe(kind, foe_name(kind), level, rank, extended_id))
            foes.push_back(std::move(foe));
    }
    return foes;
}

// Adds one beat and no battles, so get_foes_for returns an empty list until battles are added.
DebugZoneProgress::DebugZoneProgress() {
    zone = Zone::DEBUG_ZONE;
    max_skills = 2;
    add_beat(QUIBREBRO).set_tier(0);
}

std::map<std::string, int> DebugZoneProgress::_get_beats_enum() const {
    return {{"QUIBREBRO", QUIBREBRO}, {"TUTORIAL", TUTORIAL}, {"BIG_MAP_TEST", BIG_MAP_TEST}};
}

// The pool and beats come before the battles that name them. Tiers 0, 0 and 2 put the first two
// beats at the low end of the level range and DIFF_3 at the high end.
ImperiumPrisonProgress::ImperiumPrisonProgress() {
    zone = Zone::IMPERIUM_PRISON;
    max_skills = 2;
    define_foe_pool("guards", {FoeGlob::Foe::IMPERIUM_GUARD});
    add_beat(DIFF_1).set_tier(0);
    add_beat(DIFF_2).set_tier(0);
    add_beat(DIFF_3).set_tier(2);
    struct Row {
        Beat beat;
        int local;
        int rank_offset;
        int foes;
    };
    // The first row, for example, is encounter 0 of DIFF_1: two guards, two ranks below the act's
    // baseline.
    const Row rows[] = {{DIFF_1, 0, -2, 2}, {DIFF_1, 1, 0, 1},  {DIFF_1, 2, 0, 1}, {DIFF_1, 3, -1, 2},
                        {DIFF_2, 0, 1, 1},  {DIFF_2, 1, -1, 2}, {DIFF_3, 0, 1, 2}};
    // Entered for day 1 alone, these battles also serve later days, because get_for_day falls back
    // to the latest earlier entry.
    for (const Row& r : rows) add_pool_battle(r.beat, "guards", r.rank_offset, r.foes, 1, r.local);
}

std::map<std::string, int> ImperiumPrisonProgress::_get_beats_enum() const {
    return {{"PRISON_OVERLOOK", PRISON_OVERLOOK}, {"DIFF_1", DIFF_1}, {"DIFF_2", DIFF_2}, {"DIFF_3", DIFF_3}};
}

// The result is never null: a zone other than the prison gets the debug definition if the check
// lets execution go on.
std::shared_ptr<ActZoneDef> make_act_zone_def(Zone zone) {
    if (zone == Zone::IMPERIUM_PRISON) return std::make_shared<ImperiumPrisonProgress>();
    ENG_DEV_CHECK(zone == Zone::DEBUG_ZONE, "make_act_zone_def: the zone has no progress definition");
    return std::make_shared<DebugZoneProgress>();
}

}  // namespace quib
