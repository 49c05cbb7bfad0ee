#pragma once

#include <string>

#include "main/skill/skill_enums.h"

namespace quib {

class SkillSubEventDef;

// What a skill's sub-events will do, in words, before it is cast: "17 dmg to foe", "x2 to self".
// The rates, the division among a whole side and the carried points are those of a cast; where a
// display reads better, the carry differs from a firing sub-event on purpose.
class SkillProjection {
public:
    struct Result {
        std::string text;
        // Points carried on to the next sub-event of the cast.
        double remainder = 0.0;
    };

    // "self", "ally", "foe", "all allies", "all foes"; empty for anything else.
    static std::string hitmask_to_english(Hitmask hitmask);
    static Result project_sub_event(const SkillSubEventDef& def, double effective_power_points,
                                    double remainder);
};

}  // namespace quib
