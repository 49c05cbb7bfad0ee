/*
 * Walks a list of camera waypoints in one coroutine, awaiting each step before the next begins.
 * Readiness or a named signal starts play(), while stop() merely sets a flag that play() reads
 * between steps. The steps act through CameraGlob or by changing the priority of a scene camera. A
 * play that gets under way ends with either completed or stopped.
 */
#include "main/zone/camera_director.h"

#include "engine/scene/node_registry.h"
#include "engine/scene/tool_mode.h"
#include "main/glob.h"
#include "main/zone/camera_glob.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {

void CameraDirector::_ready() {
    if (eng::ToolMode::is_active()) return;
    // Playing on ready takes precedence: the trigger signal is then not connected at all.
    if (play_on_ready) {
        play();
        return;
    }
    eng::Node* node = trigger_signal_node.get();
    if (!node || trigger_signal_name.empty()) return;
    // Looks through the node's type and then its bases. A name found in none of them leaves the
    // director unconnected, without a message.
    for (const eng::NodeTypeInfo* type = eng::node_registry().find_for(*node); type; type = type->base()) {
        if (const eng::SignalInfo* signal = type->find_signal(trigger_signal_name)) {
            // A firing while the sequence plays is ignored by play() itself.
            signal->connect(
                *node, this, [this](std::span<const eng::Variant>) { play(); }, eng::ConnectFlags::NONE);
            return;
        }
    }
}

eng::Task<void> CameraDirector::wait(double seconds) { co_await Glob::new_timer_timeout(*this, seconds); }

eng::Task<void> CameraDirector::play() {
    if (playing_ || !sequence) co_return;
    playing_ = true;
    stop_requested_ = false;
    // The sequence is held for the whole play, whatever happens to the field meanwhile.
    const std::shared_ptr<CameraDirectorSequence> playing = sequence;
    for (const CameraWaypoint& waypoint : playing->waypoints) {
        if (stop_requested_) break;
        co_await play_waypoint(waypoint);
    }
    // Cleared before the signals go out, so a handler may call play() again at once. A stop
    // requested during the last step still ends in stopped.
    playing_ = false;
    if (stop_requested_) {
        stopped.emit();
    } else {
        completed.emit();
    }
}

void CameraDirector::stop() {
    if (playing_) stop_requested_ = true;
}

// The waypoint is taken by value so that the coroutine has its own copy across its suspensions.
eng::Task<void> CameraDirector::play_waypoint(CameraWaypoint w) {
    using Kind = CameraWaypoint::Kind;
    CameraGlob& cameras = CameraGlob::get();
    // Cleared by the focus steps, whose hold is already part of the camera's life. With duration
    // 0.5 and hold_after 1.0 the camera is freed after 1.5 seconds and the step ends there; a
    // refused request returns null, and the 1.0 is waited at the end instead.
    bool hold = true;
    switch (w.kind) {
        case Kind::CAMERA_ACTIVATE:
            if (auto* camera = dynamic_cast<QuibCamera2D*>(get_node_or_null(w.target_camera))) {
                // Nothing here puts the old priority back, so a later step must outrank this
                // camera to take the view from it.
                camera->set_priority(w.activate_priority);
                if (w.duration > 0.0) co_await wait(w.duration);
            }
            break;
        case Kind::FIT_TO_NODES: {
            std::vector<FramePoint> points;
            for (const std::string& path : w.target_nodes) {
                if (auto* node = dynamic_cast<eng::Node2D*>(get_node_or_null(path)))
                    points.emplace_back(node);
            }
            // With no node found there is nothing to frame, but hold_after is still waited.
            if (points.empty()) break;
            const CameraFit fit =
                QuibCamera2D::fit_to_points(points, w.padding, QuibCamera2D::viewport_size());
            if (eng::Signal<>* gone = cameras.request_static_focus(fit.position, fit.zoom,
                                                                   w.duration + w.hold_after, w.duration)) {
                hold = false;
                co_await *gone;
            }
            break;
        }
        case Kind::FOCUS_NODE:
            if (auto* node = dynamic_cast<eng::Node2D*>(get_node_or_null(w.target_node))) {
                if (eng::Signal<>* gone =
                        cameras.request_focus(node, w.zoom, w.duration + w.hold_after, w.duration)) {
                    hold = false;
                    co_await *gone;
                }
            }
            break;
        // Punch and shake are started and not awaited: the next step begins at once unless
        // hold_after is set.
        case Kind::ZOOM_PUNCH: cameras.add_zoom_punch(w.amount, w.duration); break;
        case Kind::SHAKE: cameras.add_shake(w.amount, w.duration, w.frequency); break;
        case Kind::LETTERBOX_IN:
            cameras.show_letterbox(w.height_pct, w.duration);
            co_await wait(w.duration);
            break;
        case Kind::LETTERBOX_OUT:
            cameras.hide_letterbox(w.duration);
            co_await wait(w.duration);
            break;
        case Kind::WAIT: co_await wait(w.duration); break;
    }
    if (hold && w.hold_after > 0.0) co_await wait(w.hold_after);
}

}  // namespace quib
