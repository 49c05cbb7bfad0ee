#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

// Chooses the winning camera by priority; shakes, zoom punches and focus requests go to it.
class CameraGlob {
public:
    static CameraGlob& get();

    static constexpr int PRIORITY_MAP = 1;
    static constexpr int PRIORITY_TRIGGER = 10;
    static constexpr int PRIORITY_REST = 20;
    static constexpr int PRIORITY_BATTLE = 30;
    static constexpr int PRIORITY_FOCUS = 100;

    DebugCommands DEBUG_COMMANDS;
    // A one-shot tween time for the next camera activation, -1 for none.
    double pending_tween_override = -1.0;

    // Cameras are the game camera's work; until it lands there is never a current camera.
    eng::Node* current_camera() const { return nullptr; }

    void add_shake(double amplitude, double duration, double frequency = 25.0);
    void add_zoom_punch(double amount, double duration);
    void show_letterbox(double height_pct = 0.12, double duration = 0.5);
    void hide_letterbox(double duration = 0.5);

    eng::Signal<eng::Node*, eng::Node*> current_camera_changed;

private:
    CameraGlob() = default;
};

}  // namespace quib
