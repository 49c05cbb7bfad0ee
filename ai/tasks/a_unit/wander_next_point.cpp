/*
 * Chooses where a wandering unit goes next and how fast, from the traits stored in the blackboard.
 * A point is drawn around a centre between the unit and its home, or around another unit when
 * curiosity wins, then shifted by sociability and last checked against the wander polygon. The
 * order matters, because the social shift can push a point out of the polygon.
 */
#include "ai/tasks/a_unit/wander_next_point.h"

#include <algorithm>
#include <cmath>

#include "ai/tasks/a_unit/field_points.h"
#include "ai/tasks/a_unit/field_task_helpers.h"
#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "engine/geom/polygon.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(WanderNextPoint, "WanderNextPoint") {
    c.field("move_to_var", &WanderNextPoint::move_to_var, eng::StringName("move_to_position"));
}

eng::Vector2 WanderNextPoint::sampling_centre(eng::Vector2 unit_pos, eng::Vector2 home, double radius,
                                              double home_pull) {
    const double d = unit_pos.distance_to(home);
    const double soft_edge = _HOME_LEASH_SOFT_EDGE * radius;
    // Near home the disc is centred on home itself. A radius of zero or less also returns here,
    // before the division below.
    if (d <= soft_edge || radius <= 0.0) return home;
    const double over = std::clamp((d - soft_edge) / radius, 0.0, 1.0);
    // The pull grows with the distance beyond the soft edge, up to double. With home_pull 0.4 and
    // over 0.5 it is 0.6, which puts the centre 60 percent of the way home.
    const double pull = std::clamp(home_pull * (1.0 + over), 0.0, 1.0);
    return unit_pos + (home - unit_pos) * pull;
}

eng::BtStatus WanderNextPoint::tick(double) {
    eng::Blackboard& vars = blackboard();
    auto* unit = vars.get_object_as<UnitRoot>(task_vars::unit_root());
    if (!unit || unit->is_queued_for_deletion()) return eng::BtStatus::FAILURE;
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const eng::Vector2 pos = unit->get_global_position();
    const eng::Vector2 home = vars.get("starting_pos").as_vector2(pos);
    const double radius = vars.get("wander_radius", 150.0).as_float(150.0);
    const double home_pull = vars.get("wander_home_pull", 0.3).as_float(0.3);
    const double sociability = vars.get("wander_sociability", 0.0).as_float(0.0);
    const double curiosity = vars.get("wander_curiosity", 0.3).as_float(0.3);
    const double speed_mult = vars.get("wander_speed_mult", 1.0).as_float(1.0);

    eng::Vector2 centre = sampling_centre(pos, home, radius, home_pull);
    double sample_radius = radius;
    if (rng.randf() < curiosity * _CURIOSITY_GAIN) {
        const std::vector<UnitRoot*> others = field_tasks::other_units(unit);
        // An empty list must be skipped, as the upper bound of the draw below would be -1.
        if (!others.empty()) {
            centre = others[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(others.size()) - 1))]
                         ->get_global_position();
            sample_radius = radius * _CURIOSITY_RADIUS_MULT;
        }
    }
    eng::Vector2 point = FieldPoints::uniform_disc_point(centre, sample_radius);
    // The redraws are limited, so a small disc around the unit cannot loop forever; the last point
    // is then kept even if it is too close.
    for (int redraws = 0; point.distance_to(pos) < _MIN_LEG_DISTANCE && redraws < _MIN_LEG_RESAMPLE_ATTEMPTS;
         ++redraws)
        point = FieldPoints::uniform_disc_point(centre, sample_radius);

    // Values within 0.05 of zero are treated as indifferent. Beyond that, a positive trait draws
    // the point towards the neighbour and a negative one pushes it away, more strongly the further
    // it is from zero.
    if (std::abs(sociability) > 0.05) {
        if (const UnitRoot* neighbour = field_tasks::nearest_unit(unit, _SOCIAL_SENSE_RADIUS)) {
            const double bias =
                _SOCIAL_BIAS_MIN + std::abs(sociability) * (_SOCIAL_BIAS_MAX - _SOCIAL_BIAS_MIN);
            const eng::Vector2 other = neighbour->get_global_position();
            if (sociability > 0.0) {
                point = point + (other - point) * bias;
            } else if (point.distance_squared_to(other) > 0.01) {
                // The push has a set length whatever the gap. The test above skips points within
                // 0.1 of the neighbour, where the direction would mean little.
                point = point + (point - other).normalized() * (_SOCIAL_SENSE_RADIUS * bias);
            }
        }
    }

    const eng::PackedVector2Array polygon = vars.get("wander_polygon").as_vector2_array();
    if (field_tasks::polygon_bounds(polygon) && !eng::geom::point_in_polygon(point, polygon)) {
        bool inside = false;
        for (int i = 0; i < PolygonResampleAttempts && !inside; ++i) {
            // These redraws use the same disc but without the social shift or the minimum
            // distance.
            point = FieldPoints::uniform_disc_point(centre, sample_radius);
            inside = eng::geom::point_in_polygon(point, polygon);
        }
        // Home is the last resort when no draw fell inside.
        if (!inside) point = home;
    }
    vars.set(move_to_var, point);

    double leg_speed = speed_mult * rng.randf_range(_LEG_JITTER_MIN, _LEG_JITTER_MAX);
    if (rng.randf() < _DART_CHANCE) leg_speed *= _DART_SPEED_MULT;
    if (UnitBody* body = unit->get_unit_body()) {
        // The scalar is replaced, not multiplied, so a dart lasts for one leg and speeds do not
        // build up.
        body->speed_scalar = leg_speed;
        body->_apply_speed_scalar();
    }
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
