/*
 * Walks a unit to its chat partner with a follow controller and reports the outcome through
 * finished_ and result_. The controller's reached_point signal sets both, and tick passes them on.
 * Until then tick also watches that the partner is live and the unit still has its chat link.
 */
#include "ai/tasks/a_unit/move_to_chat_partner.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(MoveToChatPartner, "MoveToChatPartner") {
    c.field("partner_var", &MoveToChatPartner::partner_var, eng::StringName("chat_partner"));
}

void MoveToChatPartner::enter() {
    finished_ = false;
    // Failure stands until arrival, so an enter that gets no controller makes the next tick fail.
    result_ = eng::BtStatus::FAILURE;
    controller_.reset();
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    UnitRoot* partner = field_tasks::live(blackboard().get_object_as<UnitRoot>(partner_var));
    // The follow target is the partner's body, not its root node.
    eng::Node* target = partner ? static_cast<eng::Node*>(partner->get_unit_body()) : nullptr;
    FollowNodeController* controller =
        unit && target ? UnitGlob::create_follow_node(unit, target, _CHAT_DISTANCE, false) : nullptr;
    if (!controller) {
        finished_ = true;
        return;
    }
    controller_ = eng::WeakRef<FollowNodeController>(controller);
    // The callback holds a bare pointer to this task, so exit has to disconnect it.
    reached_ = controller->reached_point.connect([this] {
        finished_ = true;
        result_ = eng::BtStatus::SUCCESS;
    });
}

eng::BtStatus MoveToChatPartner::tick(double) {
    // Arrival is read first and still counts if the partner is lost before this tick.
    if (finished_) return result_;
    const UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    if (!field_tasks::live(blackboard().get_object_as<UnitRoot>(partner_var)) ||
        !field_tasks::has_chat_partner(unit))
        return eng::BtStatus::FAILURE;
    return eng::BtStatus::RUNNING;
}

void MoveToChatPartner::exit() {
    if (FollowNodeController* controller = controller_.get()) {
        // Disconnecting comes before the kill, so removing the controller can no longer call back
        // into the task.
        controller->reached_point.disconnect(reached_);
        if (!controller->is_queued_for_deletion()) controller->kill_node();
    }
    reached_ = {};
    controller_.reset();
}

}  // namespace quib
