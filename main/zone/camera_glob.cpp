#include "main/zone/camera_glob.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/zone/camera_system.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"

namespace quib {

CameraGlob& CameraGlob::get() {
    static CameraGlob glob;
    return glob;
}

CameraSystem* CameraGlob::system() const { return Glob::get().system<CameraSystem>(); }

double CameraGlob::pending_tween_override() const {
    CameraSystem* s = system();
    return s ? s->pending_tween_override : -1.0;
}

QuibCamera2D* CameraGlob::current_camera() const {
    CameraSystem* s = system();
    return s ? s->current.get() : nullptr;
}

std::vector<QuibCamera2D*> CameraGlob::active_cameras() const {
    std::vector<QuibCamera2D*> out;
    if (CameraSystem* s = system()) {
        for (const auto& ref : s->cameras) {
            if (ref) out.push_back(ref.get());
        }
    }
    return out;
}

void CameraGlob::register_camera(QuibCamera2D* camera) {
    if (!camera) return;
    CameraSystem* s = Glob::get().owner<CameraSystem>(Log, "register_camera");
    if (!s) return;
    std::erase_if(s->cameras, [camera](const auto& ref) { return !ref || ref.get() == camera; });
    s->cameras.emplace_back(camera);
    choose_current_camera();
}

void CameraGlob::unregister_camera(QuibCamera2D* camera) {
    // Quietly: a camera leaving with its root scene finds no system left to leave.
    CameraSystem* s = system();
    if (!s) return;
    std::erase_if(s->cameras, [camera](const auto& ref) { return !ref || ref.get() == camera; });
    if (s->current.get() == camera) s->current.reset();
    choose_current_camera();
}

void CameraGlob::choose_current_camera() {
    CameraSystem* s = system();
    if (!s) return;
    QuibCamera2D* best = nullptr;
    for (QuibCamera2D* camera : active_cameras()) {
        if (!best || camera->priority() > best->priority()) best = camera;
    }
    QuibCamera2D* old = s->current.get();
    if (best == old) return;
    s->current = eng::WeakRef<QuibCamera2D>(best);
    if (best) best->make_current();
    current_camera_changed.emit(best, old);
}

void CameraGlob::add_shake(double amplitude, double duration, double frequency) {
    if (QuibCamera2D* camera = current_camera()) camera->add_shake(amplitude, duration, frequency);
}

void CameraGlob::add_zoom_punch(double amount, double duration) {
    if (QuibCamera2D* camera = current_camera()) camera->add_zoom_punch(amount, duration);
}

QuibCamera2D* CameraGlob::request_focus(eng::Node* target, eng::Vector2 zoom, double hold_duration,
                                        double tween_in_duration, int priority) {
    if (!target) return nullptr;
    CameraSystem* s = Glob::get().owner<CameraSystem>(Log, "request_focus");
    if (!s) return nullptr;
    auto camera = std::make_unique<QuibCamera2D>();
    camera->set_name("FocusCamera");
    camera->set_base_zoom(zoom);
    // Registration happens on entering the tree, so the priority is in place before it competes.
    camera->set_priority(priority);
    s->pending_tween_override = tween_in_duration;
    auto* added = static_cast<QuibCamera2D*>(target->add_child(std::move(camera)));
    Glob::new_timer_timeout(*added, hold_duration).connect(added, [added] { added->queue_free(); });
    return added;
}

void CameraGlob::show_letterbox(double, double) {
    if (!ZoneGlob::get().map()) {
        CameraGlob::Log.warning("CameraGlob.show_letterbox called with no map loaded");
        return;
    }
    CameraGlob::Log.warning("show_letterbox: the cinematic bars are not built yet");
}

void CameraGlob::hide_letterbox(double) {}

}  // namespace quib
