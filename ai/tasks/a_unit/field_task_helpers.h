#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/variant.h"

namespace eng {
class Blackboard;
}

namespace quib {

class UnitRoot;

namespace field_tasks {

// The nearest other live unit of the current map strictly within `radius`; the first on the list wins
// a tie.
UnitRoot* nearest_unit(const UnitRoot* unit, double radius);
// The same, among the units that pass `keep`.
UnitRoot* nearest_unit_where(const UnitRoot* unit, double radius, const std::function<bool(UnitRoot*)>& keep);
// The other live units of the current map, in order.
std::vector<UnitRoot*> other_units(const UnitRoot* unit);
// A wander polygon bounds points only with three corners or more.
bool polygon_bounds(const eng::PackedVector2Array& polygon);
bool has_chat_partner(const UnitRoot* unit);

// The unit, unless it is missing or on its way out.
UnitRoot* live(UnitRoot* unit);
// A non-player character with a record that has not fallen.
bool is_live_npc(const UnitRoot* unit);

// The task clock: seconds of the engine's real-time clock, which neither pauses nor scales.
double now_seconds();
// A missing cooldown variable bars nothing.
bool on_cooldown(const eng::Blackboard& vars, const eng::StringName& var);
void stamp_cooldown(eng::Blackboard& vars, const eng::StringName& var, double seconds);
// (sociability + 1) / 2: from 0 for the shyest to 1 for the friendliest.
double sociability_weight(const eng::Blackboard& vars);

// Turns the unit toward the point; a zero offset or a unit without a figure does not turn.
void turn_toward(UnitRoot* unit, eng::Vector2 point);

// True when the dialogue has titles starting with the prefix (a registered, loading dialogue).
bool has_conversations(std::string_view dialogue_id, std::string_view prefix);

// Waits for the unit to stand still, then one frame more: the moment a unit turns to face something.
class StandstillWait {
public:
    void reset() { settled_ = false; }
    // True on the tick the unit may turn.
    bool step(const UnitRoot* unit);

private:
    bool settled_ = false;
};

}  // namespace field_tasks
}  // namespace quib
