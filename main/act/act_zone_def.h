#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "main/foe/foe_glob.h"
#include "main/game_zone.h"
#include "main/unit/unit_enums.h"

namespace quib {

class UnitRoot;

// A foe of a hand-made battle.
struct BattleFoeInfo {
    FoeGlob::Foe foe_id = FoeGlob::Foe::SPIKECLOPS;
    std::string enemy_name;
    UnitRank rank = UnitRank::PATHETIC;
    int level_offset = 0;
    BattleFoeInfo& with_level_offset(int delta) {
        level_offset = delta;
        return *this;
    }
};

// One battle of an encounter: drawn from a foe pool, or hand-made.
struct ProgressBattle {
    // The local identifier within its beat.
    int encounter_id = 0;
    std::string pool_id;
    // Steps of rank above or below the act's baseline.
    int rank_offset = 0;
    int foe_count = 1;
    std::string arena_name;
    std::vector<BattleFoeInfo> foes;
    void add_foe(const BattleFoeInfo& foe) { foes.push_back(foe); }
};

// An encounter's battles by the first day each serves.
struct EncounterScaling {
    int encounter_id = 0;
    std::map<int, ProgressBattle> day_battles;
    void add_day(int day, const ProgressBattle& battle) { day_battles[day] = battle; }
    // The battle of the latest day not after `day`, or nullptr when every stored day is later.
    const ProgressBattle* get_for_day(int day) const;
};

// A stage of the zone's difficulty; its tier places its foes' levels within the act's range.
struct ActBeat {
    int beat_id = 0;
    int tier = 0;
    // The largest level offset a foe may roll either way.
    int level_variance = 0;
    std::map<int, EncounterScaling> battles;
    ActBeat& set_tier(int t) {
        tier = t;
        return *this;
    }
    ActBeat& set_variance(int v) {
        level_variance = v;
        return *this;
    }
};

// A zone's progress definition: which encounters fight, with which foes, at which rank and level, on
// which day. Subclasses lay out their zone when constructed; the rolls themselves live in the tracker.
class ActZoneDef {
public:
    virtual ~ActZoneDef() = default;

    // What each foe rank costs, which sizes its experience bounty.
    static constexpr std::array<int, 7> RANK_COSTS{1, 2, 3, 4, 5, 7, 10};
    static int rank_cost(UnitRank rank) { return RANK_COSTS[static_cast<size_t>(rank)]; }

    static constexpr int BEAT_ID_SHIFT = 8;
    static constexpr int LOCAL_ID_MASK = 255;
    static constexpr int PrimaryEncounterId = 0;
    // The beat in the high bits, the local number (cut to 8 bits) in the low ones.
    static int make_extended_encounter_id(int beat_id, int local_id = PrimaryEncounterId) {
        return (beat_id << BEAT_ID_SHIFT) | (local_id & LOCAL_ID_MASK);
    }
    static int extract_beat_id(int extended_id) { return extended_id >> BEAT_ID_SHIFT; }
    static int extract_local_id(int extended_id) { return extended_id & LOCAL_ID_MASK; }
    // "<extended id>_<day>": where the tracker keeps the day's rolled foes.
    static std::string roll_key(int extended_id, int day);

    Zone zone = Zone::DEBUG_ZONE;
    std::map<int, ActBeat> beats;
    int level_range_low = 1;
    int level_range_high = 1;
    int max_skills = 0;
    std::map<std::string, std::vector<FoeGlob::Foe>> foe_pools;

    ActBeat& add_beat(int beat_id);
    void add_battle(int beat_enum_id, const ProgressBattle& battle, int day = 1);
    void define_foe_pool(const std::string& pool_id, const std::vector<FoeGlob::Foe>& foe_ids);
    ProgressBattle& add_pool_battle(int beat_enum_id, const std::string& pool_id, int rank_offset,
                                    int foe_count, int day = 1, int encounter_id = PrimaryEncounterId);

    virtual std::map<std::string, int> _get_beats_enum() const { return {}; }
    virtual std::string _get_starting_map_name() const { return ""; }
    virtual std::string _get_outpost_map_name() const { return ""; }

    // The battle that serves the encounter on that day, or nullptr.
    const ProgressBattle* get_battle_for(int extended_id, int day) const;
    // Whether the encounter's beat has a battle for its local identifier on any day.
    bool has_battle(int extended_id) const;
    int max_tier() const;
    int base_level(const ActBeat& beat) const;
    UnitRank battle_rank(const ProgressBattle& battle) const;
    // "IMPERIUM_GUARD" -> "Imperium Guard".
    static std::string foe_name(FoeGlob::Foe kind);

    // Rolls the encounter's foes for the day once (kept in the act tracker) and assembles them again
    // on every call, each registered with the foe roster under the identifier; not yet on the map.
    std::vector<std::unique_ptr<UnitRoot>> get_foes_for(int extended_id, int day);
};

// The debug arena's zone: one beat without battles; the arena places its own foes.
class DebugZoneProgress : public ActZoneDef {
public:
    enum Beat { QUIBREBRO = 0, TUTORIAL = 1, BIG_MAP_TEST = 2 };
    DebugZoneProgress();
    std::map<std::string, int> _get_beats_enum() const override;
    std::string _get_starting_map_name() const override { return "quibrebro"; }
    std::string _get_outpost_map_name() const override { return "quibrebro"; }
};

// The prison: guards in three beats, every battle fought every day.
class ImperiumPrisonProgress : public ActZoneDef {
public:
    enum Beat { PRISON_OVERLOOK = 0, DIFF_1 = 1, DIFF_2 = 2, DIFF_3 = 3 };
    ImperiumPrisonProgress();
    std::map<std::string, int> _get_beats_enum() const override;
    std::string _get_starting_map_name() const override { return "prison_overlook"; }
    std::string _get_outpost_map_name() const override { return "imperium_cell"; }
};

// A new definition of the zone's type; level range not yet set.
std::shared_ptr<ActZoneDef> make_act_zone_def(Zone zone);

}  // namespace quib
