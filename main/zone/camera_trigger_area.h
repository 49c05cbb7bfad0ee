#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/area_2d.h"
#include "main/zone/camera_glob.h"

namespace eng {
class PhysicsBody2D;
}

namespace quib {

class QuibCamera2D;

// Raises a camera's priority while the party's led hero stands inside, so that entering a room or
// a vista hands the view to that room's camera; gives the old priority back when the hero leaves.
class CameraTriggerArea2D : public eng::Area2D {
public:
    static constexpr const char* MissingCameraWarning = "target_camera must be assigned.";

    CameraTriggerArea2D() { set_name("CameraTriggerArea2D"); }
    std::string get_class_name() const override { return "CameraTriggerArea2D"; }

    eng::WeakRef<QuibCamera2D> target_camera;
    int priority_while_inside = CameraGlob::PRIORITY_TRIGGER;
    bool restore_on_exit = true;
    // 0 or more: the length of the hand-over on entering and leaving; -1 for the cameras' own.
    double tween_duration_override = -1.0;

    bool is_hero_inside() const { return inside_; }
    // What the scene editor warns about.
    std::vector<std::string> get_configuration_warnings() const;

protected:
    void _ready() override;

private:
    bool is_active_hero_body(eng::PhysicsBody2D* body) const;
    void on_body_entered(eng::PhysicsBody2D* body);
    void on_body_exited(eng::PhysicsBody2D* body);

    int saved_priority_ = 0;
    bool inside_ = false;
};

}  // namespace quib
