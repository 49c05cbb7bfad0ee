/*
 * Sends a unit to a stored point through a move controller that lives as long as the task. Arrival
 * comes in by signal, and tick fails if the controller vanishes before that.
 */
#include "ai/tasks/a_unit/move_to_point.h"

#include "engine/ai/blackboard.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(MoveToPoint, "MoveToPoint") {
    c.field("move_to_var", &MoveToPoint::move_to_var, eng::StringName("move_to_position"));
}

void MoveToPoint::enter() {
    arrived_ = false;
    auto* unit = get_agent_as<UnitRoot>();
    // Without a usable point the unit's own position is the target.
    const eng::Vector2 point =
        blackboard().get(move_to_var).as_vector2(unit ? unit->get_global_position() : eng::Vector2());
    MoveToController* controller = UnitGlob::add_move_to_controller_to_unit(unit, point);
    controller_ = eng::WeakRef<MoveToController>(controller);
    if (controller) reached_ = controller->reached_point.connect([this] { arrived_ = true; });
}

eng::BtStatus MoveToPoint::tick(double) {
    // Must precede the controller check: a controller that is already gone after arrival would
    // otherwise turn success into failure.
    if (arrived_) return eng::BtStatus::SUCCESS;
    MoveToController* controller = controller_.get();
    if (!controller || controller->is_queued_for_deletion()) return eng::BtStatus::FAILURE;
    return eng::BtStatus::RUNNING;
}

void MoveToPoint::exit() {
    if (MoveToController* controller = controller_.get()) {
        // The callback captures this task, so it is cut off before the controller goes.
        controller->reached_point.disconnect(reached_);
        controller->kill_node();
    }
    reached_ = {};
    controller_.reset();
}

}  // namespace quib
