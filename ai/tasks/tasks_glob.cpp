/*
 * Ties the names that behaviour-tree files use for their tasks to the classes that carry them out.
 * Two functions, one for battle and one for the field, fill whatever registry the caller hands
 * them, both through one helper that passes over names already present. Nothing is remembered here
 * between calls, so the two can run in either order, or more than once, on the same registry.
 * Trees that use these names can be parsed only after the matching function has run on their
 * registry.
 */
#include "ai/tasks/tasks_glob.h"

#include "ai/tasks/a_battle/check_displaced_from_formation.h"
#include "ai/tasks/a_battle/draw_from_deck.h"
#include "ai/tasks/a_battle/find_battle_formation.h"
#include "ai/tasks/a_battle/in_range_of.h"
#include "ai/tasks/a_battle/wait_for_speedbar.h"
#include "ai/tasks/a_skill/cast_skill.h"
#include "ai/tasks/a_skill/wait_for_skill_events.h"
#include "ai/tasks/a_unit/acquire_skill_target.h"
#include "ai/tasks/a_unit/bt_check_dist_to_node.h"
#include "ai/tasks/a_unit/bt_face_node.h"
#include "ai/tasks/a_unit/bt_face_random_direction.h"
#include "ai/tasks/a_unit/bt_greet_nearby.h"
#include "ai/tasks/a_unit/bt_stop_follow.h"
#include "ai/tasks/a_unit/bt_wait_from_variable.h"
#include "ai/tasks/a_unit/bt_wait_range_from_variables.h"
#include "ai/tasks/a_unit/check_nap_readiness.h"
#include "ai/tasks/a_unit/claim_task_prop.h"
#include "ai/tasks/a_unit/cycle_wander_anchor.h"
#include "ai/tasks/a_unit/emote.h"
#include "ai/tasks/a_unit/face_chat_partner.h"
#include "ai/tasks/a_unit/face_task_prop.h"
#include "ai/tasks/a_unit/find_chat_partner.h"
#include "ai/tasks/a_unit/find_task_prop.h"
#include "ai/tasks/a_unit/find_unit_property.h"
#include "ai/tasks/a_unit/follow_node.h"
#include "ai/tasks/a_unit/idle_look_around.h"
#include "ai/tasks/a_unit/laugh_contagion.h"
#include "ai/tasks/a_unit/move_to_chat_partner.h"
#include "ai/tasks/a_unit/move_to_point.h"
#include "ai/tasks/a_unit/move_to_unit.h"
#include "ai/tasks/a_unit/perform_chat.h"
#include "ai/tasks/a_unit/perform_nap.h"
#include "ai/tasks/a_unit/perform_task.h"
#include "ai/tasks/a_unit/random_circle_point.h"
#include "ai/tasks/a_unit/random_point_at_node.h"
#include "ai/tasks/a_unit/roll_wander_personality.h"
#include "ai/tasks/a_unit/turn_after_stop.h"
#include "ai/tasks/a_unit/wander_curved_leg.h"
#include "ai/tasks/a_unit/wander_next_point.h"
#include "ai/tasks/a_unit/wander_pause.h"
#include "engine/ai/bt_task_registry.h"

namespace quib {

namespace {

// The first class registered under a name keeps it, and a later one is dropped without a message.
// That lets the two sets below overlap and lets start-up code put its own class under a name
// beforehand. It also means that a name mistyped as one already in use leaves the new task out
// silently, so a new line needs a name of its own.
template <class T>
void add(eng::BtTaskRegistry& registry, const char* name) {
    if (!registry.has(name)) registry.add<T>(name);
}

}  // namespace

// The names are what tree files spell out, so changing one here breaks the trees that use it,
// while renaming a class only touches its line. The order of the lines does not matter, as no name
// occurs twice within the function.
void TasksGlob::register_battle_tasks(eng::BtTaskRegistry& registry) {
    add<CheckDisplacedFromFormation>(registry, "check_displaced_from_formation");
    add<DrawFromDeck>(registry, "draw_from_deck");
    add<FindBattleFormation>(registry, "find_battle_formation");
    add<InRangeOf>(registry, "in_range_of");
    add<WaitForSpeedbar>(registry, "wait_for_speedbar");
    add<CastSkill>(registry, "cast_skill");
    add<WaitForSkillEvents>(registry, "wait_for_skill_events");
    // This task, move_to_unit and turn_after_stop sit in the unit folder but are added only by
    // this function. A field tree that names one of them needs the battle set in its registry as
    // well.
    add<AcquireSkillTarget>(registry, "acquire_skill_target");
    add<MoveToUnit>(registry, "move_to_unit");
    add<TurnAfterStop>(registry, "turn_after_stop");
    add<MoveToPoint>(registry, "move_to_point");
}

// Shares move_to_point with the battle set; whichever function runs second finds the name taken
// and skips it, so both sets stay complete when only one of them is registered.
void TasksGlob::register_field_tasks(eng::BtTaskRegistry& registry) {
    add<BtCheckDistToNode>(registry, "bt_check_dist_to_node");
    add<BtFaceNode>(registry, "bt_face_node");
    add<BtFaceRandomDirection>(registry, "bt_face_random_direction");
    add<BtStopFollow>(registry, "bt_stop_follow");
    add<BtWaitFromVariable>(registry, "bt_wait_from_variable");
    add<BtWaitRangeFromVariables>(registry, "bt_wait_range_from_variables");
    add<FindUnitProperty>(registry, "find_unit_property");
    add<FollowNode>(registry, "follow_node");
    add<MoveToPoint>(registry, "move_to_point");
    add<RandomCirclePoint>(registry, "random_circle_point");
    add<RandomPointAtNode>(registry, "random_point_at_node");
    add<RollWanderPersonality>(registry, "roll_wander_personality");
    add<CycleWanderAnchor>(registry, "cycle_wander_anchor");
    add<WanderNextPoint>(registry, "wander_next_point");
    add<WanderCurvedLeg>(registry, "wander_curved_leg");
    add<WanderPause>(registry, "wander_pause");
    add<BtGreetNearby>(registry, "bt_greet_nearby");
    add<CheckNapReadiness>(registry, "check_nap_readiness");
    add<ClaimTaskProp>(registry, "claim_task_prop");
    add<Emote>(registry, "emote");
    add<FaceChatPartner>(registry, "face_chat_partner");
    add<FaceTaskProp>(registry, "face_task_prop");
    add<FindChatPartner>(registry, "find_chat_partner");
    add<FindTaskProp>(registry, "find_task_prop");
    add<IdleLookAround>(registry, "idle_look_around");
    add<LaughContagion>(registry, "laugh_contagion");
    add<MoveToChatPartner>(registry, "move_to_chat_partner");
    add<PerformChat>(registry, "perform_chat");
    add<PerformNap>(registry, "perform_nap");
    add<PerformTask>(registry, "perform_task");
    // This class has no header named after it in the list above; it arrives through one of the
    // other task headers, so an include that looks unneeded may still be the one that declares it.
    add<ReleaseTaskProp>(registry, "release_task_prop");
}

}  // namespace quib
