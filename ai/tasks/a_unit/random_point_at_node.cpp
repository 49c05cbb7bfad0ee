/*
 * Turns a node stored in the blackboard into a random destination near it, in one tick, and builds
 * a label that shows which radius applies.
 */
#include "ai/tasks/a_unit/random_point_at_node.h"

#include <cmath>

#include "ai/tasks/a_unit/field_points.h"
#include "engine/ai/blackboard.h"

namespace quib {

ENG_DEFINE_CLASS(RandomPointAtNode, "RandomPointAtNode") {
    using T = RandomPointAtNode;
    c.field("node_var", &T::node_var, eng::StringName("formation_node"))
        .field("move_to_var", &T::move_to_var, eng::StringName("move_to_position"))
        .field("radius_var", &T::radius_var, eng::StringName())
        .field("fallback_radius", &T::fallback_radius, 40.0);
}

std::string RandomPointAtNode::get_label() const {
    // The fallback is rounded for display only: 39.6 reads as 40 in the label, while tick uses
    // 39.6.
    const std::string radius = radius_var.empty()
                                   ? std::to_string(static_cast<long long>(std::lround(fallback_radius)))
                                   : variable_label(radius_var.str());
    return "RandPt around " + variable_label(node_var.str()) + " r=" + radius;
}

eng::BtStatus RandomPointAtNode::tick(double) {
    eng::Vector2 centre;
    // On failure move_to_var is left untouched, so an earlier destination may still be in it.
    if (!FieldPoints::node_position(blackboard(), node_var, centre)) return eng::BtStatus::FAILURE;
    const double r = FieldPoints::real_or(blackboard(), radius_var, fallback_radius);
    blackboard().set(move_to_var, FieldPoints::uniform_disc_point(centre, r));
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
