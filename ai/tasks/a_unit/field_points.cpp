/*
 * Gives the field tasks node positions, random points in a disc and numbers read with a fallback.
 */
#include "ai/tasks/a_unit/field_points.h"

#include <cmath>

#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/unit/controller/follow_node_controller.h"

namespace quib {

bool FieldPoints::node_position(const eng::Blackboard& vars, const eng::StringName& var, eng::Vector2& out) {
    const eng::Object* object = vars.get_object(var);
    // A missing object stays null through the cast, so position_of also decides that case.
    return FollowNodeController::position_of(dynamic_cast<const eng::Node*>(object), out);
}

eng::Vector2 FieldPoints::uniform_disc_point(eng::Vector2 centre, double radius) {
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const double angle = rng.randf_range(0.0, 2.0 * eng::PI);
    // The square root keeps the spread even over the area rather than bunched at the centre.
    const double distance = radius * std::sqrt(rng.randf());
    // With radius 100 a draw of 0.25 lands 50 out, and the inner disc of radius 50 holds just that
    // quarter of the area.
    return centre + eng::Vector2(std::cos(angle), std::sin(angle)) * distance;
}

double FieldPoints::real_or(const eng::Blackboard& vars, const eng::StringName& var, double fallback) {
    if (var.empty()) return fallback;
    const eng::Variant* value = vars.find(var);
    // A variable of another type counts as missing.
    if (!value || !value->is_num()) return fallback;
    return value->as_float(fallback);
}

}  // namespace quib
