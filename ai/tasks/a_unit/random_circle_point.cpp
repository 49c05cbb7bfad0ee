/*
 * Writes a random destination to the blackboard and succeeds in a single tick, leaving the walk to
 * other tasks.
 */
#include "ai/tasks/a_unit/random_circle_point.h"

#include "ai/tasks/a_unit/field_points.h"
#include "engine/ai/blackboard.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(RandomCirclePoint, "RandomCirclePoint") {
    c.field("move_to_var", &RandomCirclePoint::move_to_var, eng::StringName("move_to_position"))
        .field("radius", &RandomCirclePoint::radius, RandomCirclePoint::UnsetRadius)
        .field("is_origin_hero", &RandomCirclePoint::is_origin_hero, false);
}

eng::BtStatus RandomCirclePoint::tick(double) {
    // The sentinel -1 is replaced for good on the first tick, so later ticks see 100.
    if (radius == UnsetRadius) radius = DefaultRadius;
    const auto* unit = get_agent_as<UnitRoot>();
    const eng::Vector2 own = unit ? unit->get_global_position() : eng::Vector2();
    // Without a stored starting position the disc is centred on the unit itself, as with
    // is_origin_hero.
    const eng::Vector2 centre = is_origin_hero ? own : blackboard().get("starting_pos").as_vector2(own);
    blackboard().set(move_to_var, FieldPoints::uniform_disc_point(centre, radius));
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
