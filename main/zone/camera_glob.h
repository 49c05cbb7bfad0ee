#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/tween.h"
#include "main/glob.h"

namespace eng {
class Node2D;
class NodeRegistry;
}  // namespace eng

namespace quib {

class CameraSystem;
class QuibCamera2D;

// The camera facade: the registered camera of highest priority holds the view; shakes, zoom punches,
// focus requests and the letterbox bars act on it.
class CameraGlob {
public:
    static constexpr LogTag Log{"[Camera]"};
    static CameraGlob& get();

    static constexpr int PRIORITY_MAP = 1;
    static constexpr int PRIORITY_TRIGGER = 10;
    static constexpr int PRIORITY_REST = 20;
    static constexpr int PRIORITY_BATTLE = 30;
    static constexpr int PRIORITY_FOCUS = 100;
    static constexpr const char* CinematicBarsScene = "main/zone/map_nodes/camera/cinematic_bars";

    // Gives scene files the camera node types.
    static void register_camera_node_types(eng::NodeRegistry& registry);

    DebugCommands DEBUG_COMMANDS;
    // The cameras and the choice among them live in the camera system under the root scene; without
    // one no camera is registered and none is current.
    CameraSystem* system() const;
    // A one-shot tween time for the next camera activation, -1 for none.
    double pending_tween_override() const;
    void set_pending_tween_override(double seconds);
    // The pending override, now reset to none.
    double take_pending_tween_override();

    // The winning camera, or nullptr.
    QuibCamera2D* current_camera() const;
    // Every registered camera still alive, in registration order.
    std::vector<QuibCamera2D*> active_cameras() const;

    void register_camera(QuibCamera2D* camera);
    void unregister_camera(QuibCamera2D* camera);
    // The highest priority wins; among equals the earlier registered keeps the view. The winner tweens
    // in from `prev_override`, else from the camera that held the view.
    void recompute_active(QuibCamera2D* prev_override = nullptr);

    void add_shake(double amplitude, double duration, double frequency = 25.0);
    void add_zoom_punch(double amount, double duration);

    // A fixed camera at `position` that holds the view for `hold_duration` (tween-in included);
    // answers its signal for having left the tree, nullptr when there is no camera system.
    eng::Signal<>* request_static_focus(eng::Vector2 position, eng::Vector2 zoom, double hold_duration,
                                        double tween_in_duration = 0.3, int priority = PRIORITY_FOCUS,
                                        eng::TransitionType trans = eng::TransitionType::QUART,
                                        eng::EaseType ease = eng::EaseType::IN_OUT);
    // A camera glued to `target` for `hold_duration`, gone with the target if it goes first.
    eng::Signal<>* request_focus(eng::Node2D* target, eng::Vector2 zoom, double hold_duration,
                                 double tween_in_duration = 0.3, int priority = PRIORITY_FOCUS,
                                 eng::TransitionType trans = eng::TransitionType::QUART,
                                 eng::EaseType ease = eng::EaseType::IN_OUT);
    // The glued camera without a timer; its owner frees it.
    QuibCamera2D* request_focus_until_freed(eng::Node2D* target, eng::Vector2 zoom,
                                            double tween_in_duration = 0.3, int priority = PRIORITY_FOCUS,
                                            eng::TransitionType trans = eng::TransitionType::QUART,
                                            eng::EaseType ease = eng::EaseType::IN_OUT);

    void show_letterbox(double height_pct = 0.12, double duration = 0.5);
    void hide_letterbox(double duration = 0.5);

    // (previous camera, next camera), either may be none.
    GlobSignal<QuibCamera2D*, QuibCamera2D*> current_camera_changed;

private:
    CameraGlob() = default;
    QuibCamera2D* glued_focus(const char* call, eng::Node2D* target, eng::Vector2 zoom, double tween_in,
                              int priority, eng::TransitionType trans, eng::EaseType ease);
};

}  // namespace quib
