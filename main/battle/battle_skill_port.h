#pragma once

#include <memory>

#include "main/skill/skill_def.h"
#include "main/skill/skill_enums.h"

namespace quib {

class UnitRoot;

// Everything the battle's trees ask of a unit's deck and skills goes through here: drawing, the
// priority skill and its casting target, the cast and its hits. Until skill instances land, a hand
// is one skill definition drawn from the deck's keys, its cast plays on a timer under the skeleton,
// and its hits deal the definition's damage, stagger and heat.
class BattleSkillPort {
public:
    // Seconds between a cast's events, and from the last one to the end of the cast.
    static constexpr double EventInterval = 0.4;

    static void start_battle(UnitRoot* unit);
    static void end_battle(UnitRoot* unit);
    static void discard_hand(UnitRoot* unit);
    static void draw_skills_and_set_priority(UnitRoot* unit);
    // None when the hand holds nothing to cast.
    static SkillDefPtr priority_skill(const UnitRoot* unit);
    // The priority skill's cast range plus the unit's range bonus; the default range without one.
    static double effective_cast_range(const UnitRoot* unit);
    // The player's standing target for heroes and mercenaries, else the heat-weighted pick; the
    // caster itself for SELF; none for multi-target skills and when nobody can be hit. The answer is kept as
    // the casting target.
    static UnitRoot* find_casting_target(UnitRoot* unit);
    // Casts the priority skill at the casting target last found: it becomes the active skill and its
    // animation starts. False when there is nothing to cast.
    static bool cast_skill(UnitRoot* unit);
    // The active skill's next event hits its targets.
    static void trigger_event(UnitRoot* unit);

    static bool is_multi_target(Hitmask hitmask);
};

}  // namespace quib
