#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

class CameraSystem;
class QuibCamera2D;

// Chooses the winning camera by priority; shakes, zoom punches and focus requests go to it.
class CameraGlob {
public:
    static constexpr LogTag Log{"[Camera]"};
    static CameraGlob& get();

    static constexpr int PRIORITY_MAP = 1;
    static constexpr int PRIORITY_TRIGGER = 10;
    static constexpr int PRIORITY_REST = 20;
    static constexpr int PRIORITY_BATTLE = 30;
    static constexpr int PRIORITY_FOCUS = 100;

    DebugCommands DEBUG_COMMANDS;
    // The cameras and the choice among them live in the camera system under the root scene; without
    // one no camera is registered and none is current.
    CameraSystem* system() const;
    // A one-shot tween time for the next camera activation, -1 for none.
    double pending_tween_override() const;

    // The winning camera, or nullptr.
    QuibCamera2D* current_camera() const;
    // Every registered camera, in registration order.
    std::vector<QuibCamera2D*> active_cameras() const;

    void register_camera(QuibCamera2D* camera);
    void unregister_camera(QuibCamera2D* camera);
    // The highest priority wins; among equals the earlier registered keeps the view.
    void choose_current_camera();

    void add_shake(double amplitude, double duration, double frequency = 25.0);
    void add_zoom_punch(double amount, double duration);
    // A camera glued to `target` that takes over while it exists and is freed after `hold_duration`.
    QuibCamera2D* request_focus(eng::Node* target, eng::Vector2 zoom, double hold_duration,
                                double tween_in_duration = 0.3, int priority = PRIORITY_FOCUS);
    void show_letterbox(double height_pct = 0.12, double duration = 0.5);
    void hide_letterbox(double duration = 0.5);

    // (new camera, old camera)
    eng::Signal<QuibCamera2D*, QuibCamera2D*> current_camera_changed;

private:
    CameraGlob() = default;
};

}  // namespace quib
