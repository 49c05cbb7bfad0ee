#pragma once

#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "main/skill/skill_camera.h"

namespace quib {

class CinematicBars;
class QuibCamera2D;

// The cameras of the root scene's maps, which the camera facade chooses among: every registered
// camera in registration order, the winner, a one-shot tween time for the next activation, and the
// letterbox bars while a map holds them. Temporary focus cameras at a fixed point live under it.
class CameraSystem : public eng::Node, public SkillCamera {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "CameraSystem";
    CameraSystem() { set_name(NodeName); }

    std::vector<eng::WeakRef<QuibCamera2D>> cameras;
    eng::WeakRef<QuibCamera2D> current;
    // -1 for none.
    double pending_tween_override = -1.0;
    // Made on first use on the map's overlay layer, which frees them with the map.
    eng::WeakRef<CinematicBars> bars;

    // The cameras live in the maps, which a session reset frees; only the one-shot tween is forgotten.
    void reset_active_system_vars() { pending_tween_override = -1.0; }

    // A skill's camera events act on the view through the camera facade.
    void skill_shake(double amplitude, double duration, double frequency) override;
    void skill_zoom_punch(double amount, double duration) override;
    void skill_focus(eng::Node2D* target, eng::Vector2 zoom, double hold_duration,
                     double tween_in_duration) override;
};

}  // namespace quib
