/*
 * Spawns a bubble over the agent on each tick and succeeds at once, without waiting for the
 * duration to pass.
 */
#include "ai/tasks/a_unit/emote.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(Emote, "Emote") {
    c.field("kind", &Emote::kind, EmoteBubble::Kind::EXCLAIM)
        .field("duration", &Emote::duration, EmoteBubble::DefaultDuration);
}

eng::BtStatus Emote::tick(double) {
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    // With no live unit to carry the bubble, the task fails.
    if (!unit) return eng::BtStatus::FAILURE;
    EmoteBubble::spawn(unit, kind, duration);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
