/*
 * Lends a camera another priority between the active hero's entry into the area and its exit. Both
 * handlers ignore other bodies and share inside_ and saved_priority_, so an exit counts only after
 * an accepted entry.
 */
#include "main/zone/camera_trigger_area.h"

#include "engine/scene/tool_mode.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {

void CameraTriggerArea2D::_ready() {
    eng::Area2D::_ready();
    // While tool mode is active the handlers stay unconnected, so no body changes a camera's
    // priority.
    if (eng::ToolMode::is_active()) return;
    body_entered.connect(this, &CameraTriggerArea2D::on_body_entered);
    body_exited.connect(this, &CameraTriggerArea2D::on_body_exited);
}

std::vector<std::string> CameraTriggerArea2D::get_configuration_warnings() const {
    if (!target_camera.get()) return {MissingCameraWarning};
    return {};
}

bool CameraTriggerArea2D::is_active_hero_body(eng::PhysicsBody2D* body) const {
    UnitRoot* hero = PartyGlob::get().get_active_hero_root();
    return hero && body && static_cast<eng::PhysicsBody2D*>(hero->get_unit_body()) == body;
}

void CameraTriggerArea2D::on_body_entered(eng::PhysicsBody2D* body) {
    QuibCamera2D* camera = target_camera.get();
    if (!camera || inside_ || !is_active_hero_body(body)) return;
    inside_ = true;
    // Saved once per visit, which the inside_ check ensures: a second entry would save the raised
    // 10 over the camera's own 1. The tween override is set before the priority, so it is already
    // pending if the change hands over the view.
    saved_priority_ = camera->priority();
    if (tween_duration_override >= 0.0) CameraGlob::get().set_pending_tween_override(tween_duration_override);
    camera->set_priority(priority_while_inside);
}

void CameraTriggerArea2D::on_body_exited(eng::PhysicsBody2D* body) {
    QuibCamera2D* camera = target_camera.get();
    if (!camera || !inside_ || !is_active_hero_body(body)) return;
    inside_ = false;
    if (!restore_on_exit) return;
    if (tween_duration_override >= 0.0) CameraGlob::get().set_pending_tween_override(tween_duration_override);
    camera->set_priority(saved_priority_);
}

}  // namespace quib
