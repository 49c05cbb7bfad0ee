#pragma once

#include <array>
#include <memory>
#include <vector>

#include "main/unit/unit_enums.h"
#include "main/zone/zone_glob.h"

namespace quib {

class UnitRoot;

// A zone's progress definition: its beats, their battles and foe pools, and the act's level range.
class ActZoneDef {
public:
    virtual ~ActZoneDef() = default;

    // What each foe rank costs from an encounter's budget.
    static constexpr std::array<int, 7> RANK_COSTS{1, 2, 3, 4, 5, 7, 10};
    static int rank_cost(UnitRank rank) { return RANK_COSTS[static_cast<size_t>(rank)]; }

    // The beat and the local number packed in an extended encounter identifier.
    static int extract_beat_id(int id) { return id >> 8; }
    static int extract_local_id(int id) { return id & 0xFF; }
    static int make_encounter_id(int beat, int local) { return (beat << 8) | (local & 0xFF); }

    Zone zone = Zone::DEBUG_ZONE;
    // Non-base skills a hero may hold.
    int max_skills = 2;
    int level_range_low = 3;
    int level_range_high = 10;

    // The rolled foes of an encounter on a day, each registered with the foe roster under the
    // identifier.
    virtual std::vector<UnitRoot*> get_foes_for(int encounter_id, int day);
};

// Builds the progress definition of a zone.
std::shared_ptr<ActZoneDef> make_act_zone_def(Zone zone);

}  // namespace quib
