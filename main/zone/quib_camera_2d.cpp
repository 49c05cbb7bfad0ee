#include "main/zone/quib_camera_2d.h"

#include <algorithm>

#include "engine/core/random.h"
#include "main/zone/camera_glob.h"

namespace quib {

QuibCamera2D::QuibCamera2D() {
    set_name("QuibCamera2D");
    set_process(true);
}

void QuibCamera2D::set_priority(int priority) {
    priority_ = priority;
    CameraGlob::get().choose_current_camera();
}

void QuibCamera2D::set_base_zoom(eng::Vector2 zoom) {
    base_zoom_ = zoom;
    set_zoom(zoom);
}

void QuibCamera2D::add_shake(double amplitude, double duration, double frequency) {
    if (duration <= 0.0) return;
    shakes_.push_back({amplitude, duration, frequency});
}

void QuibCamera2D::add_zoom_punch(double amount, double duration) {
    if (duration <= 0.0) return;
    punches_.push_back({amount, duration, 0.0});
}

void QuibCamera2D::_enter_tree() {
    eng::Camera2D::_enter_tree();
    CameraGlob::get().register_camera(this);
}

void QuibCamera2D::_exit_tree() {
    CameraGlob::get().unregister_camera(this);
    eng::Camera2D::_exit_tree();
}

void QuibCamera2D::_process(double delta) {
    double amplitude = 0.0;
    for (Fade& s : shakes_) {
        s.elapsed += delta;
        amplitude = std::max(amplitude, s.strength * std::max(0.0, 1.0 - s.elapsed / s.duration));
    }
    std::erase_if(shakes_, [](const Fade& s) { return s.elapsed >= s.duration; });
    double zoom_factor = 1.0;
    for (Fade& p : punches_) {
        p.elapsed += delta;
        zoom_factor *= 1.0 + p.strength * std::max(0.0, 1.0 - p.elapsed / p.duration);
    }
    std::erase_if(punches_, [](const Fade& p) { return p.elapsed >= p.duration; });
    // Shake direction is cosmetic, so it draws from the engine's global generator.
    set_offset(amplitude > 0.0 ? eng::Vector2(eng::global_rng().randf_range(-amplitude, amplitude),
                                              eng::global_rng().randf_range(-amplitude, amplitude))
                               : eng::Vector2());
    set_zoom(base_zoom_ * zoom_factor);
}

}  // namespace quib
