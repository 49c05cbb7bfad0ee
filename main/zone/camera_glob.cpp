#include "main/zone/camera_glob.h"

#include "engine/core/log.h"
#include "main/zone/zone_glob.h"

namespace quib {

CameraGlob& CameraGlob::get() {
    static CameraGlob glob;
    return glob;
}

// The game cameras are not built yet, so there is never a current camera to shake or punch.
void CameraGlob::add_shake(double, double, double) {}

void CameraGlob::add_zoom_punch(double, double) {}

void CameraGlob::show_letterbox(double, double) {
    if (!ZoneGlob::get().map()) {
        eng::log_warning("CameraGlob.show_letterbox called with no map loaded");
        return;
    }
    eng::log_warning("[Camera] show_letterbox: the cinematic bars are not built yet");
}

void CameraGlob::hide_letterbox(double) {}

}  // namespace quib
