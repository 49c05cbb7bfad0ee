/*
 * Walks a leg as a chain of hops, each driven by its own move controller, and ends with a short
 * random pause. enter plans the hops and start_hop launches them one by one, called again from
 * tick whenever the current one is over. The arrival signal only sets a flag, so in tick the next
 * controller is created outside the old one's callback. A chat partner breaks the leg off with
 * failure at any stage.
 */
#include "ai/tasks/a_unit/wander_curved_leg.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "engine/geom/polygon.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(WanderCurvedLeg, "WanderCurvedLeg") {
    c.field("move_to_var", &WanderCurvedLeg::move_to_var, eng::StringName("move_to_position"));
}

std::vector<eng::Vector2> WanderCurvedLeg::plan_hops(eng::Vector2 from, eng::Vector2 to,
                                                     const eng::PackedVector2Array& polygon) {
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const eng::Vector2 leg = to - from;
    // A leg under 80 pixels stays straight, since a sideways shift of up to 40 would bend it too
    // sharply.
    if (rng.randf() >= _CHAINED_CHANCE || leg.length() < _MIN_CHAIN_LENGTH) return {to};
    const eng::Vector2 dir = leg.normalized();
    const eng::Vector2 side(-dir.y, dir.x);
    const int parts = rng.randi_range(0, 1) == 0 ? 2 : 3;
    std::vector<eng::Vector2> hops;
    for (int i = 1; i < parts; ++i) {
        // The hops split the leg evenly and are shifted at right angles to it. From (0,0) to
        // (120,0) in three parts, they start at (40,0) and (80,0), and each y then moves by up to
        // 40 either way.
        const eng::Vector2 hop = from + leg * (static_cast<double>(i) / parts) +
                                 side * rng.randf_range(-_HOP_OFFSET_PX, _HOP_OFFSET_PX);
        // A hop outside the polygon is dropped, not redrawn, so the result may hold the
        // destination alone.
        if (field_tasks::polygon_bounds(polygon) && !eng::geom::point_in_polygon(hop, polygon)) continue;
        hops.push_back(hop);
    }
    hops.push_back(to);
    return hops;
}

void WanderCurvedLeg::enter() {
    hops_.clear();
    next_hop_ = 0;
    settle_left_ = 0.0;
    // DONE is the starting stage, so a missing unit leaves nothing to wait for.
    stage_ = Stage::DONE;
    auto* unit = blackboard().get_object_as<UnitRoot>(task_vars::unit_root());
    if (!unit) return;
    const eng::Vector2 pos = unit->get_global_position();
    hops_ = plan_hops(pos, blackboard().get(move_to_var).as_vector2(pos),
                      blackboard().get("wander_polygon").as_vector2_array());
    start_hop();
}

void WanderCurvedLeg::start_hop() {
    drop_controller();
    auto* unit = blackboard().get_object_as<UnitRoot>(task_vars::unit_root());
    if (!unit) {
        stage_ = Stage::DONE;
        return;
    }
    if (next_hop_ >= hops_.size()) {
        stage_ = Stage::SETTLING;
        settle_left_ = eng::global_rng().randf_range(_ARRIVAL_SETTLE_MIN, _ARRIVAL_SETTLE_MAX);
        return;
    }
    MoveToController* controller =
        unit->get_unit_body() ? UnitGlob::add_move_to_controller_to_unit(unit, hops_[next_hop_++]) : nullptr;
    if (!controller) {
        stage_ = Stage::DONE;
        return;
    }
    stage_ = Stage::WALKING;
    arrived_ = false;
    controller_ = eng::WeakRef<MoveToController>(controller);
    reached_ = controller->reached_point.connect([this] { arrived_ = true; });
}

eng::BtStatus WanderCurvedLeg::tick(double dt) {
    // A unit picked for a chat leaves its stroll.
    if (field_tasks::has_chat_partner(blackboard().get_object_as<UnitRoot>(task_vars::unit_root())))
        return eng::BtStatus::FAILURE;
    if (stage_ == Stage::WALKING) {
        const MoveToController* controller = controller_.get();
        // A controller that has vanished or is queued for deletion counts as an arrival, otherwise
        // the leg would wait forever for its signal.
        if (!arrived_ && controller && !controller->is_queued_for_deletion()) return eng::BtStatus::RUNNING;
        start_hop();
        // start_hop has already moved the stage on: DONE here means that the unit or its
        // controller was missing.
        return stage_ == Stage::DONE ? eng::BtStatus::SUCCESS : eng::BtStatus::RUNNING;
    }
    if (stage_ == Stage::SETTLING) {
        settle_left_ -= dt;
        if (settle_left_ > 0.0) return eng::BtStatus::RUNNING;
        stage_ = Stage::DONE;
    }
    return eng::BtStatus::SUCCESS;
}

void WanderCurvedLeg::drop_controller() {
    // This only lets go of the controller and does not kill it; exit does that, so the unit does
    // not walk on after the task is left.
    if (MoveToController* controller = controller_.get()) controller->reached_point.disconnect(reached_);
    reached_ = {};
    controller_.reset();
}

void WanderCurvedLeg::exit() {
    // Leaving the task abandons the rest of the leg.
    if (MoveToController* controller = controller_.get()) {
        controller->reached_point.disconnect(reached_);
        if (!controller->is_queued_for_deletion()) controller->kill_node();
    }
    reached_ = {};
    controller_.reset();
}

}  // namespace quib
