/*
 * Compares the agent's global position with a point read from the blackboard and answers within a
 * single tick.
 */
#include "ai/tasks/a_battle/in_range_of.h"

#include "engine/ai/blackboard.h"
#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(InRangeOf, "InRangeOf") {
    c.field("distance", &InRangeOf::distance, 0.0)
        .field("target_var", &InRangeOf::target_var, eng::StringName("target"));
}

std::string InRangeOf::get_label() const {
    return eng::strf("InRange (%d) of %s", static_cast<int>(distance),
                     variable_label(target_var.str()).c_str());
}

eng::BtStatus InRangeOf::tick(double) {
    const eng::Variant* point = blackboard().find(target_var);
    // Only a VECTOR2 passes: a variable that holds an object fails here and is not resolved to
    // that object's position.
    if (!point || point->get_type() != eng::Variant::VECTOR2) return eng::BtStatus::FAILURE;
    eng::Vector2 at;
    if (auto* unit = get_agent_as<UnitRoot>()) {
        at = unit->get_global_position();
    } else if (auto* node = get_agent_as<eng::Node2D>()) {
        at = node->get_global_position();
    } else {
        return eng::BtStatus::FAILURE;
    }
    // The bound is inclusive, so a distance of 50 reaches a point exactly 50 away, and the default
    // of 0.0 succeeds only on the point itself.
    return at.distance_to(point->as_vector2()) <= distance ? eng::BtStatus::SUCCESS : eng::BtStatus::FAILURE;
}

}  // namespace quib
