#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace quib {

// One step of a scripted camera sequence. Node paths are resolved from the director.
struct CameraWaypoint {
    enum class Kind {
        CAMERA_ACTIVATE,
        FIT_TO_NODES,
        FOCUS_NODE,
        ZOOM_PUNCH,
        SHAKE,
        LETTERBOX_IN,
        LETTERBOX_OUT,
        WAIT
    };

    Kind kind = Kind::WAIT;
    std::string target_camera;
    int activate_priority = 50;
    std::string target_node;
    std::vector<std::string> target_nodes;
    eng::Vector2 zoom{1, 1};
    eng::Vector2 padding{150, 150};
    // Zoom punch amount, or shake amplitude in pixels.
    double amount = 0.05;
    double frequency = 25.0;
    double height_pct = 0.12;
    double duration = 0.5;
    double hold_after = 0.0;
};

struct CameraDirectorSequence {
    std::vector<CameraWaypoint> waypoints;
};

// Plays a scripted camera sequence once ready or when another node's signal fires: switches scene
// cameras by priority, frames and focuses nodes, shakes, punches, slides the letterbox and waits.
class CameraDirector : public eng::Node {
public:
    CameraDirector() { set_name("CameraDirector"); }
    std::string get_class_name() const override { return "CameraDirector"; }

    std::shared_ptr<CameraDirectorSequence> sequence;
    bool play_on_ready = false;
    eng::WeakRef<eng::Node> trigger_signal_node;
    // A signal of that node without arguments.
    std::string trigger_signal_name;

    eng::Signal<> completed;
    eng::Signal<> stopped;

    // Plays the sequence to its end or to a stop; ignored while playing or without a sequence.
    eng::Task<void> play();
    // The step under way, its hold included, runs to its end; nothing after it starts.
    void stop();
    bool is_playing() const { return playing_; }

protected:
    void _ready() override;

private:
    eng::Task<void> play_waypoint(CameraWaypoint waypoint);
    eng::Task<void> wait(double seconds);

    bool playing_ = false;
    bool stop_requested_ = false;
};

}  // namespace quib
