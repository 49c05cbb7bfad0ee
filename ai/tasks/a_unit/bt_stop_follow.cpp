/*
 * Stops following through the unit's follow controller, and succeeds whether or not there was a
 * unit or controller to stop.
 */
#include "ai/tasks/a_unit/bt_stop_follow.h"

#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/unit_root.h"

namespace quib {

eng::BtStatus BtStopFollow::tick(double) {
    auto* unit = get_agent_as<UnitRoot>();
    if (FollowNodeController* follow = unit ? unit->follow_node_controller.get() : nullptr)
        follow->kill_node();
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
