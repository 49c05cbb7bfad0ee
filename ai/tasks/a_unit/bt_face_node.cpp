/*
 * Sends the skeleton one facing request per tick and succeeds at once, without checking that the
 * unit has turned.
 */
#include "ai/tasks/a_unit/bt_face_node.h"

#include "ai/tasks/a_unit/field_points.h"
#include "engine/ai/blackboard.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

ENG_DEFINE_CLASS(BtFaceNode, "BtFaceNode") {
    c.field("node_var", &BtFaceNode::node_var, eng::StringName("active_hero"));
}

eng::BtStatus BtFaceNode::tick(double) {
    auto* unit = get_agent_as<UnitRoot>();
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    eng::Vector2 target;
    // The skeleton takes the request, so a unit without one fails even when the node is found.
    if (!skeleton || !FieldPoints::node_position(blackboard(), node_var, target))
        return eng::BtStatus::FAILURE;
    // A zero offset leaves the facing as it is.
    skeleton->request_facing_from_vector(target - unit->get_global_position());
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
