/*
 * Passes a series of gates in order: a live unit off its cooldown, a won roll, and a neighbour in
 * range. Only when all of them are passed does the unit turn, show the heart and start its
 * cooldown. The sociability weight scales the chance, so a weight of 2.0 wins half the rolls.
 */
#include "ai/tasks/a_unit/bt_greet_nearby.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(BtGreetNearby, "BtGreetNearby") {
    c.field("cooldown_var", &BtGreetNearby::cooldown_var, eng::StringName("greet_cooldown_until"));
}

eng::BtStatus BtGreetNearby::tick(double) {
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    eng::Blackboard& vars = blackboard();
    if (!unit || field_tasks::on_cooldown(vars, cooldown_var)) return eng::BtStatus::SUCCESS;
    // A lost roll leaves no cooldown: the next run tries again.
    if (eng::global_rng().randf() >= _CHANCE_BASE * field_tasks::sociability_weight(vars))
        return eng::BtStatus::SUCCESS;
    UnitRoot* neighbour = field_tasks::nearest_unit_where(unit, _RANGE, field_tasks::is_live_npc);
    // Finding nobody leaves the cooldown unstamped too, so the next run may roll again.
    if (!neighbour) return eng::BtStatus::SUCCESS;
    field_tasks::turn_toward(unit, neighbour->get_global_position());
    EmoteBubble::spawn(unit, EmoteBubble::Kind::HEART, HeartTime);
    field_tasks::stamp_cooldown(vars, cooldown_var, _COOLDOWN);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
