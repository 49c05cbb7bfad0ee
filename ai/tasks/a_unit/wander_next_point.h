#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Picks where the unit's next stroll goes, by its traits: leashed to home, drawn to a curious sight,
// nudged toward or away from its neighbour, kept inside its wander polygon; and how fast it goes.
class WanderNextPoint : public eng::BtTask {
    ENG_CLASS_STATIC(WanderNextPoint)
public:
    static constexpr double _SOCIAL_SENSE_RADIUS = 250.0;
    static constexpr double _SOCIAL_BIAS_MIN = 0.2;
    static constexpr double _SOCIAL_BIAS_MAX = 0.4;
    static constexpr double _CURIOSITY_GAIN = 0.1;
    static constexpr double _CURIOSITY_RADIUS_MULT = 2.0;
    static constexpr double _HOME_LEASH_SOFT_EDGE = 1.2;
    static constexpr double _DART_CHANCE = 0.05;
    static constexpr double _DART_SPEED_MULT = 1.6;
    static constexpr double _LEG_JITTER_MIN = 0.85;
    static constexpr double _LEG_JITTER_MAX = 1.15;
    static constexpr double _MIN_LEG_DISTANCE = 60.0;
    static constexpr int _MIN_LEG_RESAMPLE_ATTEMPTS = 3;
    static constexpr int PolygonResampleAttempts = 8;

    eng::StringName move_to_var = "move_to_position";
    std::string get_label() const override { return "Wander Next Point"; }

    // The centre the next point is drawn round: home, or part of the way home from a unit that
    // strayed past the leash's soft edge.
    static eng::Vector2 sampling_centre(eng::Vector2 unit_pos, eng::Vector2 home, double radius,
                                        double home_pull);

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
