#include "ai/tasks/tasks_glob.h"

#include "ai/tasks/a_battle/check_displaced_from_formation.h"
#include "ai/tasks/a_battle/draw_from_deck.h"
#include "ai/tasks/a_battle/find_battle_formation.h"
#include "ai/tasks/a_battle/in_range_of.h"
#include "ai/tasks/a_battle/wait_for_speedbar.h"
#include "ai/tasks/a_skill/cast_skill.h"
#include "ai/tasks/a_skill/wait_for_skill_events.h"
#include "ai/tasks/a_unit/acquire_skill_target.h"
#include "ai/tasks/a_unit/cycle_wander_anchor.h"
#include "ai/tasks/a_unit/move_to_point.h"
#include "ai/tasks/a_unit/move_to_unit.h"
#include "ai/tasks/a_unit/roll_wander_personality.h"
#include "ai/tasks/a_unit/turn_after_stop.h"
#include "ai/tasks/a_unit/wander_curved_leg.h"
#include "ai/tasks/a_unit/wander_next_point.h"
#include "ai/tasks/a_unit/wander_pause.h"
#include "engine/ai/bt_task_registry.h"

namespace quib {

namespace {

template <class T>
void add(eng::BtTaskRegistry& registry, const char* name) {
    if (!registry.has(name)) registry.add<T>(name);
}

}  // namespace

void TasksGlob::register_battle_tasks(eng::BtTaskRegistry& registry) {
    add<CheckDisplacedFromFormation>(registry, "check_displaced_from_formation");
    add<DrawFromDeck>(registry, "draw_from_deck");
    add<FindBattleFormation>(registry, "find_battle_formation");
    add<InRangeOf>(registry, "in_range_of");
    add<WaitForSpeedbar>(registry, "wait_for_speedbar");
    add<CastSkill>(registry, "cast_skill");
    add<WaitForSkillEvents>(registry, "wait_for_skill_events");
    add<AcquireSkillTarget>(registry, "acquire_skill_target");
    add<MoveToUnit>(registry, "move_to_unit");
    add<TurnAfterStop>(registry, "turn_after_stop");
    add<MoveToPoint>(registry, "move_to_point");
}

void TasksGlob::register_field_tasks(eng::BtTaskRegistry& registry) {
    add<MoveToPoint>(registry, "move_to_point");
    add<RollWanderPersonality>(registry, "roll_wander_personality");
    add<CycleWanderAnchor>(registry, "cycle_wander_anchor");
    add<WanderNextPoint>(registry, "wander_next_point");
    add<WanderCurvedLeg>(registry, "wander_curved_leg");
    add<WanderPause>(registry, "wander_pause");
}

}  // namespace quib
