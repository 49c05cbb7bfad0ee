#include "ai/tasks/a_unit/move_to_point.h"

#include "ai/tasks/a_unit/unit_steering.h"
#include "engine/ai/blackboard.h"
#include "main/unit/unit_controllers.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(MoveToPoint, "MoveToPoint") {
    c.field("move_to_var", &MoveToPoint::move_to_var, eng::StringName("move_to_position"));
}

namespace {

// Close enough to the point to count as there.
constexpr double ArrivalRadius = 4.0;

}  // namespace

void MoveToPoint::enter() {
    arrived_ = false;
    auto* unit = get_agent_as<UnitRoot>();
    const eng::Vector2 point =
        blackboard().get(move_to_var).as_vector2(unit ? unit->get_global_position() : eng::Vector2());
    UnitMoveToController* controller = UnitGlob::add_move_to_controller_to_unit(unit, point);
    controller_ = eng::WeakRef<UnitMoveToController>(controller);
    if (controller) reached_ = controller->reached_point.connect([this] { arrived_ = true; });
}

eng::BtStatus MoveToPoint::tick(double dt) {
    UnitMoveToController* controller = controller_.get();
    if (!arrived_ && controller && !controller->killed &&
        UnitSteering::step(*controller, controller->target_point, ArrivalRadius, dt))
        controller->reached_point.emit();
    if (!arrived_ && (!controller || controller->killed)) return eng::BtStatus::FAILURE;
    return arrived_ ? eng::BtStatus::SUCCESS : eng::BtStatus::RUNNING;
}

void MoveToPoint::exit() {
    if (UnitMoveToController* controller = controller_.get()) {
        controller->reached_point.disconnect(reached_);
        UnitSteering::halt(*controller);
        if (!controller->killed) controller->kill_node();
    }
    reached_ = {};
    controller_.reset();
}

}  // namespace quib
