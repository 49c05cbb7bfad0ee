/*
 * Measures how far the agent is from a node and tests that against a threshold looked up on each
 * tick, so a changed variable counts at once.
 */
#include "ai/tasks/a_unit/bt_check_dist_to_node.h"

#include <cmath>

#include "ai/tasks/a_unit/field_points.h"
#include "engine/ai/blackboard.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(BtCheckDistToNode, "BtCheckDistToNode") {
    using T = BtCheckDistToNode;
    c.field("node_var", &T::node_var, eng::StringName("target_node"))
        .field("distance_var", &T::distance_var, eng::StringName())
        .field("fallback_distance", &T::fallback_distance, 60.0)
        .field("check_within", &T::check_within, true);
}

std::string BtCheckDistToNode::get_label() const {
    // The label shows the variable when one is set, otherwise the rounded fallback: 59.6 reads as
    // 60.
    const std::string distance = distance_var.empty()
                                     ? std::to_string(static_cast<long long>(std::lround(fallback_distance)))
                                     : variable_label(distance_var.str());
    return "DistTo " + variable_label(node_var.str()) + " " + (check_within ? "within" : "beyond") + " " +
           distance;
}

eng::BtStatus BtCheckDistToNode::tick(double) {
    auto* unit = get_agent_as<UnitRoot>();
    eng::Vector2 target;
    // A missing unit or node position fails in both modes, so a lost node does not count as
    // "beyond".
    if (!unit || !FieldPoints::node_position(blackboard(), node_var, target)) return eng::BtStatus::FAILURE;
    const double threshold = FieldPoints::real_or(blackboard(), distance_var, fallback_distance);
    const bool within = unit->get_global_position().distance_to(target) <= threshold;
    // Comparing the two flags serves both modes: at distance 80 with threshold 60, within is
    // false, so only a task with check_within false succeeds.
    return within == check_within ? eng::BtStatus::SUCCESS : eng::BtStatus::FAILURE;
}

}  // namespace quib
