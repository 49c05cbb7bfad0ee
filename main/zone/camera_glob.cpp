/*
 * Chooses the camera that shows the view: recompute_active() takes the registered one of highest
 * priority, hands it the previous camera and emits the change. Registration and removal both lead
 * there. The state lives in CameraSystem, which is looked up on each call and may be absent. Focus
 * requests add temporary cameras that compete by the same priorities, while shakes and punches go
 * to whichever camera is current. The letterbox bars are built on demand on the zone's overlay
 * layer.
 */
#include "main/zone/camera_glob.h"

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "main/zone/camera_system.h"
#include "main/zone/cinematic_bars.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

CameraGlob& CameraGlob::get() {
    static CameraGlob glob;
    return glob;
}

CameraSystem* CameraGlob::system() const { return Glob::get().system<CameraSystem>(); }

// -1.0 stands for no override and is also the answer without a system. 0.0 is a real override that
// asks for no tween time, as a bonfire does for a party placed at it.
double CameraGlob::pending_tween_override() const {
    CameraSystem* s = system();
    return s ? s->pending_tween_override : -1.0;
}

void CameraGlob::set_pending_tween_override(double seconds) {
    if (CameraSystem* s = Glob::get().owner<CameraSystem>(Log, "pending_tween_override")) {
        s->pending_tween_override = seconds;
    }
}

// Reads and clears in one step, so an override serves a single taker and cannot leak into a later
// camera switch.
double CameraGlob::take_pending_tween_override() {
    CameraSystem* s = system();
    if (!s) return -1.0;
    const double value = s->pending_tween_override;
    s->pending_tween_override = -1.0;
    return value;
}

QuibCamera2D* CameraGlob::current_camera() const {
    CameraSystem* s = system();
    return s ? s->current.get() : nullptr;
}

std::vector<QuibCamera2D*> CameraGlob::active_cameras() const {
    std::vector<QuibCamera2D*> out;
    if (CameraSystem* s = system()) {
        for (const auto& ref : s->cameras) {
            // The list holds weak references; those whose camera has been freed are passed over.
            if (ref) out.push_back(ref.get());
        }
    }
    return out;
}

void CameraGlob::register_camera(QuibCamera2D* camera) {
    if (!camera) return;
    CameraSystem* s = Glob::get().owner<CameraSystem>(Log, "register_camera");
    if (!s) return;
    // Registering twice keeps a single entry, yet the choice below is made anew each time.
    if (std::none_of(s->cameras.begin(), s->cameras.end(),
                     [camera](const auto& ref) { return ref.get() == camera; })) {
        s->cameras.emplace_back(camera);
    }
    recompute_active();
}

void CameraGlob::unregister_camera(QuibCamera2D* camera) {
    // Quietly: a camera leaving with its root scene finds no system left to leave.
    CameraSystem* s = system();
    if (!s) return;
    std::erase_if(s->cameras, [camera](const auto& ref) { return ref.get() == camera; });
    if (s->current.get() == camera) {
        s->current.reset();
        // The current reference is already cleared, so the leaving camera is passed along; the
        // next one and the listeners still learn what it follows.
        recompute_active(camera);
    } else {
        recompute_active();
    }
}

void CameraGlob::recompute_active(QuibCamera2D* prev_override) {
    CameraSystem* s = system();
    if (!s) return;
    QuibCamera2D* best = nullptr;
    for (const auto& ref : s->cameras) {
        QuibCamera2D* camera = ref.get();
        // Only a strictly higher priority replaces the candidate, so a tie goes to the camera
        // registered first: of 10, 20 and 20 the second wins.
        if (camera && (!best || camera->priority() > best->priority())) best = camera;
    }
    // An unchanged choice needs no work. The override must get past this test, because when the
    // last camera leaves, both best and current are null and the change would otherwise go
    // unannounced.
    if (best == s->current.get() && !prev_override) return;
    QuibCamera2D* prev = prev_override ? prev_override : s->current.get();
    // Stored before the callbacks and the signal, so code they run that asks for the current
    // camera gets the new one.
    s->current = eng::WeakRef<QuibCamera2D>(best);
    if (prev && prev != best && eng::WeakRef<QuibCamera2D>(prev).is_valid()) prev->_on_deactivated();
    if (best) best->_activate_from(prev);
    current_camera_changed.emit(prev, best);
}

void CameraGlob::add_shake(double amplitude, double duration, double frequency) {
    // With no current camera the shake is dropped, not kept for the next one. The zoom punch below
    // behaves the same.
    if (QuibCamera2D* camera = current_camera()) camera->add_shake(amplitude, duration, frequency);
}

void CameraGlob::add_zoom_punch(double amount, double duration) {
    if (QuibCamera2D* camera = current_camera()) camera->add_zoom_punch(amount, duration);
}

namespace {

std::unique_ptr<QuibCamera2D> focus_camera(eng::Vector2 zoom, double tween_in, int priority,
                                           eng::TransitionType trans, eng::EaseType ease) {
    auto camera = std::make_unique<QuibCamera2D>();
    camera->set_name("FocusCamera");
    // Each focus camera gets a config of its own, so one request's timing does not touch
    // another's. Position and zoom share one curve and so move together.
    auto config = std::make_shared<CameraTransitionConfig>();
    config->duration = tween_in;
    config->position_trans = config->zoom_trans = trans;
    config->position_ease = config->zoom_ease = ease;
    config->track_moving_target = true;
    config->min_position_delta = 0.0;
    camera->transition = std::move(config);
    camera->set_zoom(zoom);
    // Not yet registered: the priority competes once the camera enters the tree.
    camera->set_priority(priority);
    return camera;
}

// The hold counts from the request, so it includes the tween-in; a camera already gone is left be.
void free_after(QuibCamera2D& camera, double hold) {
    // A camera that takes the view at once, with a hold of 2.0 and a tween-in of 0.5, stands
    // settled for 1.5 seconds. A hold shorter than the tween-in frees it while still on its way.
    Glob::new_timer_timeout(camera, hold).connect(&camera, [&camera] { camera.queue_free(); });
}

}  // namespace

// Returns the exit signal of the new camera, or null without a system. The signal belongs to that
// camera, so await or connect to it promptly and do not keep the pointer beyond the camera's life.
eng::Signal<>* CameraGlob::request_static_focus(eng::Vector2 position, eng::Vector2 zoom,
                                                double hold_duration, double tween_in_duration, int priority,
                                                eng::TransitionType trans, eng::EaseType ease) {
    CameraSystem* s = Glob::get().owner<CameraSystem>(Log, "request_static_focus");
    if (!s) return nullptr;
    auto camera = focus_camera(zoom, tween_in_duration, priority, trans, ease);
    camera->follow_mode = QuibCamera2D::FollowMode::NONE;
    // Placed before it enters the tree, so the camera does not start out at the origin.
    camera->set_position(position);
    auto* added = static_cast<QuibCamera2D*>(s->add_child(std::move(camera)));
    free_after(*added, hold_duration);
    return &added->tree_exited;
}

QuibCamera2D* CameraGlob::glued_focus(const char* call, eng::Node2D* target, eng::Vector2 zoom,
                                      double tween_in, int priority, eng::TransitionType trans,
                                      eng::EaseType ease) {
    if (!target) return nullptr;
    if (!Glob::get().owner<CameraSystem>(Log, call)) return nullptr;
    auto camera = focus_camera(zoom, tween_in, priority, trans, ease);
    // A top-level child does not take on its parent's transform, which is why the position below
    // is the target's global one.
    camera->set_as_top_level(true);
    camera->follow_mode = QuibCamera2D::FollowMode::GLUED;
    camera->follow_target = eng::WeakRef<eng::Node2D>(target);
    camera->set_position(target->get_global_position());
    // The target owns the camera, so freeing the target ends the focus too, even before a hold has
    // run out.
    return static_cast<QuibCamera2D*>(target->add_child(std::move(camera)));
}

eng::Signal<>* CameraGlob::request_focus(eng::Node2D* target, eng::Vector2 zoom, double hold_duration,
                                         double tween_in_duration, int priority, eng::TransitionType trans,
                                         eng::EaseType ease) {
    QuibCamera2D* camera =
        glued_focus("request_focus", target, zoom, tween_in_duration, priority, trans, ease);
    // Null means no target or no camera system; no timer is started then, and the caller has
    // nothing to wait for.
    if (!camera) return nullptr;
    free_after(*camera, hold_duration);
    return &camera->tree_exited;
}

QuibCamera2D* CameraGlob::request_focus_until_freed(eng::Node2D* target, eng::Vector2 zoom,
                                                    double tween_in_duration, int priority,
                                                    eng::TransitionType trans, eng::EaseType ease) {
    // No timer is set here: the focus lasts until the caller frees the returned camera or the
    // target goes.
    return glued_focus("request_focus_until_freed", target, zoom, tween_in_duration, priority, trans, ease);
}

void CameraGlob::show_letterbox(double height_pct, double duration) {
    CameraSystem* s = Glob::get().owner<CameraSystem>(Log, "show_letterbox");
    if (!s) return;
    CinematicBars* bars = s->bars.get();
    // Bars still standing are reused, so a second call changes their height instead of stacking
    // another pair. Bars queued for deletion count as gone, since they would vanish shortly after
    // being shown.
    if (!bars || bars->is_queued_for_deletion()) {
        ZoneSystem* zone = ZoneGlob::get().system();
        if (!zone || !zone->map_overlay_canvas) {
            Log.warning("CameraGlob.show_letterbox called with no map loaded");
            return;
        }
        std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(CinematicBarsScene);
        std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
        // Checked while the pointer still owns the node, so a wrong scene is freed on return. A
        // failed load gives null and ends here too, and the static cast below can rely on the
        // type.
        if (!dynamic_cast<CinematicBars*>(built.get())) {
            Log.error(eng::strf("show_letterbox: %s holds no cinematic bars", CinematicBarsScene));
            return;
        }
        bars = static_cast<CinematicBars*>(zone->map_overlay_canvas->add_child(std::move(built)));
        // Below everything else on the overlay layer.
        zone->map_overlay_canvas->move_child(bars, 0);
        s->bars = eng::WeakRef<CinematicBars>(bars);
    }
    bars->show_bars(height_pct, duration);
}

void CameraGlob::hide_letterbox(double duration) {
    // Hiding needs neither a system nor bars: with either missing the call does nothing and logs
    // nothing.
    CameraSystem* s = system();
    CinematicBars* bars = s ? s->bars.get() : nullptr;
    if (bars && !bars->is_queued_for_deletion()) bars->hide_bars(duration);
}

void CameraSystem::skill_shake(double amplitude, double duration, double frequency) {
    CameraGlob::get().add_shake(amplitude, duration, frequency);
}

void CameraSystem::skill_zoom_punch(double amount, double duration) {
    CameraGlob::get().add_zoom_punch(amount, duration);
}

void CameraSystem::skill_focus(eng::Node2D* target, eng::Vector2 zoom, double hold_duration,
                               double tween_in_duration) {
    // The returned exit signal is dropped because the skill does not wait for the focus to end.
    // Priority and curve come from the defaults of request_focus().
    CameraGlob::get().request_focus(target, zoom, hold_duration, tween_in_duration);
}

}  // namespace quib
