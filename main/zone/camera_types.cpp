/*
 * Registers the camera nodes and the map gate under the names that scene files use, together with
 * their signals. It includes the full header of each type, since the templates and the signal
 * member pointers need complete classes.
 */
#include "engine/scene/node_registry.h"
#include "main/zone/camera_director.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_trigger_area.h"
#include "main/zone/cinematic_bars.h"
#include "main/zone/map_gate.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {

void CameraGlob::register_camera_node_types(eng::NodeRegistry& r) {
    // The one type here added without naming a base; the others give theirs as the second template
    // argument.
    r.add<QuibCamera2D>("QuibCamera2D").signal("tween_completed", &QuibCamera2D::tween_completed);
    r.add<CinematicBars, eng::Control>("CinematicBars");
    r.add<CameraDirector, eng::Node>("CameraDirector")
        .signal("completed", &CameraDirector::completed)
        .signal("stopped", &CameraDirector::stopped);
    r.add<CameraTriggerArea2D, eng::Area2D>("CameraTriggerArea2D");
    r.add<MapGate, eng::SkeletalSprite>("MapGate")
        .signal("opening_started", &MapGate::opening_started)
        .signal("opening_finished", &MapGate::opening_finished)
        .signal("closing_started", &MapGate::closing_started)
        .signal("closing_finished", &MapGate::closing_finished);
}

}  // namespace quib
