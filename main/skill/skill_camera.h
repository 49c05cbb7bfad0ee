#pragma once

#include "engine/core/math.h"

namespace eng {
class Node2D;
}  // namespace eng

namespace quib {

// The camera moves a skill's events ask for; the camera system fills it in, so the skills need not
// know the map's cameras.
class SkillCamera {
public:
    virtual ~SkillCamera() = default;
    virtual void skill_shake(double amplitude, double duration, double frequency) = 0;
    virtual void skill_zoom_punch(double amount, double duration) = 0;
    virtual void skill_focus(eng::Node2D* target, eng::Vector2 zoom, double hold_duration,
                             double tween_in_duration) = 0;
};

}  // namespace quib
