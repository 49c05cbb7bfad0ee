/*
 * Makes a unit laugh when an NPC with a chat bubble is near. The first tick passes the cooldown, a
 * random draw and the search, then turns the unit and spawns the emote; later ticks only run down
 * the hold time. Both outcomes of an attempt stamp the same cooldown variable, a success for much
 * longer.
 */
#include "ai/tasks/a_unit/laugh_contagion.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(LaughContagion, "LaughContagion") {
    c.field("cooldown_var", &LaughContagion::cooldown_var, eng::StringName("laugh_cooldown_until"));
}

void LaughContagion::enter() {
    hold_left_ = _HOLD;
    started_ = false;
}

eng::BtStatus LaughContagion::fail_with_cooldown() {
    field_tasks::stamp_cooldown(blackboard(), cooldown_var, _COOLDOWN_AFTER_FAIL);
    return eng::BtStatus::FAILURE;
}

eng::BtStatus LaughContagion::tick(double dt) {
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    if (!unit) return fail_with_cooldown();
    eng::Blackboard& vars = blackboard();
    if (!started_) {
        // Fails without a new stamp; stamping here would push the end back on each try and the bar
        // would never lift.
        if (field_tasks::on_cooldown(vars, cooldown_var)) return eng::BtStatus::FAILURE;
        // Sociability 0 gives weight 0.5 and a chance of 0.175; at weight 0 no draw can pass.
        if (eng::global_rng().randf() >= _CHANCE * field_tasks::sociability_weight(vars))
            return fail_with_cooldown();
        UnitRoot* chatter = field_tasks::nearest_unit_where(unit, _RANGE, [](UnitRoot* other) {
            const UnitMapSpaceTracker* tracker = other->get_map_space_tracker();
            return other->unit_data && other->unit_data->unit_type == UnitType::NPC && tracker &&
                   tracker->chat_bubble.get();
        });
        if (!chatter) return fail_with_cooldown();
        field_tasks::turn_toward(unit, chatter->get_global_position());
        EmoteBubble::spawn(unit, EmoteBubble::Kind::LAUGH, _HOLD);
        // From here on the chatter no longer matters: the laugh runs to its end even if the chat
        // stops.
        started_ = true;
    }
    hold_left_ -= dt;
    if (hold_left_ > 0.0) return eng::BtStatus::RUNNING;
    field_tasks::stamp_cooldown(vars, cooldown_var, _COOLDOWN_AFTER_SUCCESS);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
