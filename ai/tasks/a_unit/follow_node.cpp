/*
 * Ties a follow controller to the life of the task: enter creates it, tick keeps the task running
 * and exit removes it. The tree has to end the task from outside.
 */
#include "ai/tasks/a_unit/follow_node.h"

#include "engine/ai/blackboard.h"
#include "engine/core/log.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(FollowNode, "FollowNode") {
    c.field("move_to_node_var", &FollowNode::move_to_node_var, eng::StringName("move_to_node"))
        .field("final_point_radius", &FollowNode::final_point_radius, 75.0);
}

void FollowNode::enter() {
    auto* target = blackboard().get_object_as<eng::Node>(move_to_node_var);
    ENG_DEV_CHECK(target != nullptr, "follow_node: the tree holds no node to follow");
    // The follow goes on past arrival: the tree decides when it ends.
    controller_ = eng::WeakRef<FollowNodeController>(
        target ? UnitGlob::create_follow_node(get_agent_as<UnitRoot>(), target, final_point_radius, false)
               : nullptr);
}

// Never reports success or failure, not even when the unit has reached its target.
eng::BtStatus FollowNode::tick(double) { return eng::BtStatus::RUNNING; }

void FollowNode::exit() {
    // The controller is held weakly and may be gone before the task ends.
    if (FollowNodeController* controller = controller_.get()) controller->kill_node();
    controller_.reset();
}

}  // namespace quib
