/*
 * Moves and zooms the view in one of two modes per physics frame: an activation tween started by
 * _activate_from, or the steady follow of a target. Both read the aim from follow_point and pass
 * it through clamp_to_limit, and they share the velocity estimate, so the tween can end where the
 * follow would hold the camera. Shake and punch are then laid over either mode through the offset
 * and a zoom multiplier, leaving the base position and zoom untouched. _enter_tree must record the
 * natural view before registering with CameraGlob, because activation aims at it.
 */
#include "main/zone/quib_camera_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/render/canvas.h"
#include "engine/render/polygon_2d.h"
#include "engine/scene/tool_mode.h"
#include "main/glob.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_limits.h"

namespace quib {

namespace {

// The fraction of the way an exponential smoothing of time constant `tau` covers in `dt`.
double smoothing(double dt, double tau) { return 1.0 - std::exp(-dt / std::max(tau, 0.0001)); }

double sign_of(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// Eases from 0 to 1 with flat ends; from and to must differ. Between 0 and 20, x = 5 gives t =
// 0.25 and a result of about 0.156.
double smoothstep(double from, double to, double x) {
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

eng::Vector2 lerp_eased(eng::Vector2 from, eng::Vector2 to, double t, eng::TransitionType trans,
                        eng::EaseType ease) {
    return from + (to - from) * eng::ease_progress(trans, ease, t);
}

double axis(eng::Vector2 v, int i) { return i == 0 ? v.x : v.y; }
void set_axis(eng::Vector2& v, int i, double value) { (i == 0 ? v.x : v.y) = value; }

}  // namespace

FramePoint::FramePoint(const eng::Node2D* n) : point(n ? n->get_global_position() : eng::Vector2()) {}

QuibCamera2D::QuibCamera2D() {
    set_name("QuibCamera2D");
    set_physics_process(true);
    // Follows positions other nodes already moved in this physics frame.
    set_physics_process_priority(100);
}

// Outside the tree the value is only stored, since the camera registers itself in _enter_tree.
void QuibCamera2D::set_priority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    if (is_inside_tree()) CameraGlob::get().recompute_active();
}

void QuibCamera2D::set_zoom(eng::Vector2 zoom) {
    base_zoom_ = zoom;
    show_zoom();
}

// The engine camera holds the product of base zoom and punch, so get_zoom returns the punched
// value while base_zoom does not. Writing the engine zoom elsewhere would lose one of the two
// factors.
void QuibCamera2D::show_zoom() { eng::Camera2D::set_zoom(base_zoom_ * punch_multiplier_); }

// Shakes add up rather than replace each other. A duration of zero or less is ignored, because
// shake_step divides by it.
void QuibCamera2D::add_shake(double amplitude, double duration, double frequency) {
    if (duration <= 0.0) return;
    // Shake phases are cosmetic, so they draw from the engine's global generator.
    const double px = eng::global_rng().randf_range(0.0, 2.0 * M_PI);
    // Each axis gets its own phase, so x and y do not swing in a fixed pattern from one shake to
    // the next.
    const double py = eng::global_rng().randf_range(0.0, 2.0 * M_PI);
    shakes_.push_back({amplitude, duration, duration, frequency, px, py});
}

void QuibCamera2D::add_zoom_punch(double amount, double duration) {
    if (duration <= 0.0) return;
    punches_.push_back({amount, duration, duration});
}

// The result may point into the object held by transition, so it is valid only as long as that
// object lives; an activation keeps its own shared pointer for this reason.
const CameraTransitionConfig& QuibCamera2D::config() const {
    static const CameraTransitionConfig shared_default;
    return transition ? *transition : shared_default;
}

eng::Vector2 QuibCamera2D::follow_point() const {
    const eng::Node2D* target = follow_target.get();
    eng::Vector2 p = target ? target->get_global_position() : natural_position_;
    if (auto_follow_active_hero) p.y += auto_follow_y_offset;
    return p;
}

eng::Vector2 QuibCamera2D::viewport_size() { return Glob::FullGameSizeVector; }

// The point comes back unchanged when there is no polygon, when it has fewer than three vertices,
// or when the inset leaves no usable region. Zoom matters only for the inset.
eng::Vector2 QuibCamera2D::clamp_to_limit(eng::Vector2 p, eng::Vector2 zoom) const {
    const eng::Polygon2D* polygon = limit_polygon.get();
    if (!polygon) return p;
    const std::vector<eng::Vector2>& local = polygon->get_polygon();
    if (local.size() < 3) return p;
    const eng::Transform2D xform = polygon->get_global_transform();
    std::vector<eng::Vector2> region;
    region.reserve(local.size());
    for (const eng::Vector2& v : local) region.push_back(xform.xform(v));
    if (limit_polygon_inset_to_frame) {
        // Half the visible world extent: a viewport 1000 wide at zoom 2 shows 500 units, so the
        // region shrinks by 250 on each side.
        const eng::Vector2 half(viewport_size().x * 0.5 / zoom.x, viewport_size().y * 0.5 / zoom.y);
        region = camera_limits::erode_region(region, half);
        if (region.size() < 3) return p;
    }
    return camera_limits::clamp_to_region(region, p);
}

// Builds the bounding box, widens it by the margin and takes the smaller of the two axis zooms so
// both axes fit. Points (0, 0) and (300, 100) with margin 50 in an 800 by 600 viewport give a 400
// by 200 box, centre (150, 50) and zoom min(2, 3) = 2. No points give the default fit at zoom 1.
CameraFit QuibCamera2D::fit_to_points(std::span<const FramePoint> points, eng::Vector2 margin,
                                      eng::Vector2 viewport) {
    if (points.empty()) return {};
    eng::Vector2 lo = points.front().point, hi = lo;
    for (const FramePoint& p : points) {
        lo = eng::Vector2(std::min(lo.x, p.point.x), std::min(lo.y, p.point.y));
        hi = eng::Vector2(std::max(hi.x, p.point.x), std::max(hi.y, p.point.y));
    }
    lo -= margin;
    hi += margin;
    const double width = hi.x - lo.x, height = hi.y - lo.y;
    // The floor of 1 keeps a single point without margin from dividing by zero.
    const double zoom = std::min(viewport.x / std::max(width, 1.0), viewport.y / std::max(height, 1.0));
    return {(lo + hi) * 0.5, {zoom, zoom}};
}

void QuibCamera2D::_enter_tree() {
    eng::Camera2D::_enter_tree();
    if (eng::ToolMode::is_active()) return;
    // The engine zoom may still carry a punch when the node enters the tree again, so it is
    // divided out before being taken as the base and natural zoom.
    base_zoom_ = eng::Camera2D::get_zoom() / punch_multiplier_;
    natural_zoom_ = base_zoom_;
    natural_position_ = get_global_position();
    CameraGlob::get().register_camera(this);
}

void QuibCamera2D::_exit_tree() {
    if (!eng::ToolMode::is_active()) CameraGlob::get().unregister_camera(this);
    eng::Camera2D::_exit_tree();
}

void QuibCamera2D::_ready() {
    if (eng::ToolMode::is_active() || !auto_follow_active_hero) return;
    PartyGlob& party = PartyGlob::get();
    if (UnitRoot* hero = party.get_active_hero_root()) {
        assign_hero_body(hero->get_unit_body());
        return;
    }
    // The first hero the party announces; later changes of the led hero do not re-target.
    auto connection = std::make_shared<eng::Connection>();
    *connection = party.active_hero_updated.connect(this, [this, connection](UnitRoot* hero) {
        // A hero without a body is passed over and the connection stays, so a later announcement
        // can still supply the target.
        if (!hero || !hero->get_unit_body()) return;
        PartyGlob::get().active_hero_updated.disconnect(*connection);
        assign_hero_body(hero->get_unit_body());
    });
}

// Jumps straight to the hero and drops a running activation, which would otherwise pull the camera
// back onto its tween path. A dead zone of (0, 0) counts as unset and becomes 200 by 120.
void QuibCamera2D::assign_hero_body(eng::Node2D* body) {
    if (!body) return;
    follow_mode = FollowMode::FRAMED;
    follow_target = eng::WeakRef<eng::Node2D>(body);
    follow_damping = true;
    if (dead_zone == eng::Vector2()) dead_zone = eng::Vector2(200, 120);
    set_global_position(body->get_global_position() + eng::Vector2(0, auto_follow_y_offset));
    set_zoom(natural_zoom_);
    activating_ = false;
}

// Starts from the previous camera's current view, or from this camera's own when there is none,
// and ends at the follow point or the natural position. Either way the camera becomes current, and
// tween_completed is emitted at once if no tween is needed.
void QuibCamera2D::_activate_from(QuibCamera2D* prev) {
    const bool from_prev = prev && prev != this && eng::WeakRef<QuibCamera2D>(prev).is_valid();
    const eng::Vector2 start_position = from_prev ? prev->get_global_position() : get_global_position();
    const eng::Vector2 start_zoom = from_prev ? prev->get_zoom() : base_zoom_;
    const bool following = follow_target.get() && follow_mode != FollowMode::NONE;
    const eng::Vector2 target_zoom = natural_zoom_;
    // Clamped for the final zoom, not the current one, because the inset depends on how much the
    // view will show on arrival.
    const eng::Vector2 target = clamp_to_limit(following ? follow_point() : natural_position_, target_zoom);

    const CameraTransitionConfig& cfg = config();
    double duration = cfg.duration;
    const double override_time = CameraGlob::get().take_pending_tween_override();
    // A negative override means none is set, while zero forces an instant cut.
    if (override_time >= 0.0) duration = override_time;

    make_current();
    if (duration <= 0.0 || (start_position.distance_to(target) < cfg.min_position_delta &&
                            start_zoom.distance_to(target_zoom) < 0.001)) {
        activating_ = false;
        set_global_position(target);
        set_zoom(target_zoom);
        tween_completed.emit();
        return;
    }
    // Shares ownership of the configuration, so replacing transition during the tween does not
    // leave active_config_ dangling.
    held_config_ = transition;
    active_config_ = &cfg;
    activating_ = true;
    elapsed_ = 0.0;
    duration_ = duration;
    start_position_ = start_position;
    target_position_ = target;
    start_zoom_ = start_zoom;
    target_zoom_ = target_zoom;
    // Samples from an earlier follow would read as a sudden leap of the target, so the velocity
    // estimate and the lead start afresh.
    last_target_known_ = false;
    velocity_ = slow_velocity_ = lead_ = eng::Vector2();
    set_global_position(start_position);
    set_zoom(start_zoom);
}

void QuibCamera2D::_on_deactivated() { activating_ = false; }

void QuibCamera2D::set_natural_view(eng::Vector2 position, eng::Vector2 zoom) {
    natural_position_ = position;
    natural_zoom_ = zoom;
    if (is_inside_tree() && CameraGlob::get().current_camera() == this) _activate_from(nullptr);
}

// Shake and punch run after the movement in both modes, so they keep decaying during a tween.
void QuibCamera2D::_physics_process(double dt) {
    if (activating_) {
        activation_step(dt);
    } else {
        follow_step(dt);
    }
    shake_step(dt);
    punch_step(dt);
}

// Works out how far the aim is moved against the motion on one axis; the caller subtracts it, so a
// negative goal at positive speed aims ahead. With v = 250, dead zone 200, damping 0.3 and share
// 350, the goal is 200 + 75 - 350 = -75, which puts the aim 75 ahead. The factor fades the
// trailing part in between speeds 0 and 20.
double QuibCamera2D::lead_goal(double v, double damping, double dead, double share) const {
    const double factor = smoothstep(0.0, 2.0 * ACTIVATION_LEAD_VELOCITY_THRESHOLD, std::abs(v));
    double goal = sign_of(v) * factor * (dead + std::abs(v) * damping) - share;
    // The lead may only move the aim ahead of the motion.
    if (sign_of(v) * goal > 0.0) goal = 0.0;
    return goal;
}

void QuibCamera2D::activation_step(double dt) {
    elapsed_ += dt;
    const CameraTransitionConfig& cfg = active_config_ ? *active_config_ : config();
    if (cfg.track_moving_target && follow_target.get() && follow_mode != FollowMode::NONE) {
        const eng::Vector2 target = follow_point();
        // A velocity needs two samples, so the first step only records the target.
        if (last_target_known_ && dt > 0.0) {
            const eng::Vector2 instant = (target - last_target_) / dt;
            velocity_ += (instant - velocity_) * smoothing(dt, ACTIVATION_LEAD_FAST_SMOOTHING);
            slow_velocity_ += (instant - slow_velocity_) * smoothing(dt, ACTIVATION_LEAD_SLOW_SMOOTHING);
        }
        last_target_ = target;
        last_target_known_ = true;
        eng::Vector2 live = target;
        if (follow_mode == FollowMode::FRAMED) {
            // Where the framed follow will hold the camera for this motion, so it takes over without a jump.
            eng::Vector2 trusted;
            for (int i = 0; i < 2; ++i) {
                const double fast = axis(velocity_, i), slow = axis(slow_velocity_, i);
                // The slower filter confirms the faster one. Opposite signs give 0, otherwise the
                // smaller size counts: 120 and 80 give 80, so a brief spike or a turn does not
                // throw the aim.
                const double v = sign_of(fast) != sign_of(slow)
                                     ? 0.0
                                     : sign_of(fast) * std::min(std::abs(fast), std::abs(slow));
                set_axis(trusted, i, v);
            }
            const double speed = trusted.length();
            for (int i = 0; i < 2; ++i) {
                double share = 0.0;
                if (lookahead_distance > 0.0 && speed > 1.0) {
                    const double scale =
                        lookahead_max_speed > 0.0 ? std::clamp(speed / lookahead_max_speed, 0.0, 1.0) : 1.0;
                    // Splits the lookahead over the axes by direction. At half of
                    // lookahead_max_speed, a distance of 350 gives 175 along the motion before the
                    // vertical ratio.
                    share = axis(trusted, i) / speed * lookahead_distance * scale;
                    if (i == 1) share *= vertical_lookahead_ratio;
                }
                const double damping = follow_damping ? axis(follow_damping_value, i) : 0.0;
                const double goal = lead_goal(axis(trusted, i), damping, axis(dead_zone, i), share);
                double lead = axis(lead_, i);
                if (std::abs(axis(velocity_, i)) < ACTIVATION_LEAD_VELOCITY_THRESHOLD &&
                    std::abs(axis(slow_velocity_, i)) < ACTIVATION_LEAD_VELOCITY_THRESHOLD) {
                    lead = 0.0;
                } else {
                    // Limits how fast the lead changes, to 300 units per second or 5 in a step of
                    // 1/60 s, so a new velocity estimate does not jerk the tween's end point.
                    const double step = ACTIVATION_LEAD_MAX_RATE * dt;
                    lead += std::clamp(goal - lead, -step, step);
                }
                set_axis(lead_, i, lead);
            }
            live -= lead_;
        }
        // Only the end point moves; the start and the clock stay, so the tween still finishes on
        // time and on the live target.
        target_position_ = clamp_to_limit(live, target_zoom_);
    }
    const double t = duration_ > 0.0 ? std::min(elapsed_ / duration_, 1.0) : 1.0;
    if (elapsed_ >= duration_) {
        activating_ = false;
        // This may free the object cfg refers to, so nothing after it in this branch may read cfg.
        held_config_.reset();
        active_config_ = nullptr;
        set_global_position(target_position_);
        set_zoom(target_zoom_);
        tween_completed.emit();
        return;
    }
    set_global_position(
        lerp_eased(start_position_, target_position_, t, cfg.position_trans, cfg.position_ease));
    set_zoom(lerp_eased(start_zoom_, target_zoom_, t, cfg.zoom_trans, cfg.zoom_ease));
}

void QuibCamera2D::follow_step(double dt) {
    if (!follow_target.get() || follow_mode == FollowMode::NONE) return;
    const eng::Vector2 target = follow_point();
    const eng::Vector2 position = get_global_position();
    const eng::Vector2 clamped = clamp_to_limit(target, base_zoom_);
    // Measured to the clamped point, so a target far outside the limit does not trigger the snap
    // in each frame.
    if (position.distance_to(clamped) > FOLLOW_SNAP_DISTANCE) {
        set_global_position(clamped);
        // Forgetting the last target keeps the leap itself from being read as speed in the next
        // step.
        last_target_known_ = false;
        velocity_ = eng::Vector2();
        return;
    }
    const bool lookahead = lookahead_distance > 0.0;
    if (lookahead) {
        if (last_target_known_ && dt > 0.0) {
            const eng::Vector2 instant = (target - last_target_) / dt;
            // Movement slower than 1 unit per second counts as standing still and clears the
            // estimate at once instead of letting it fade.
            if (instant.length_squared() < 1.0) {
                velocity_ = eng::Vector2();
            } else {
                velocity_ += (instant - velocity_) * smoothing(dt, lookahead_smoothing);
                if (velocity_.length_squared() < 1.0) velocity_ = eng::Vector2();
            }
        }
        last_target_ = target;
        last_target_known_ = true;
    }
    eng::Vector2 biased = target;
    const double speed = velocity_.length();
    if (lookahead && speed > 1.0) {
        const double scale =
            lookahead_max_speed > 0.0 ? std::clamp(speed / lookahead_max_speed, 0.0, 1.0) : 1.0;
        eng::Vector2 lead = velocity_ / speed * lookahead_distance * scale;
        lead.y *= vertical_lookahead_ratio;
        biased += lead;
    }
    eng::Vector2 desired = biased;
    // The dead zone applies only while the target moves. With a zero velocity the aim itself is
    // desired, so the camera centres on a target that has stopped.
    if (follow_mode == FollowMode::FRAMED && velocity_ != eng::Vector2()) {
        desired = position;
        for (int i = 0; i < 2; ++i) {
            const double b = axis(biased, i), c = axis(position, i), dz = axis(dead_zone, i);
            // Moves just enough to bring the aim back to the edge of the zone: with the camera at
            // 100, a half-width of 200 and the aim at 350, the new value is 100 + (350 - 300) =
            // 150.
            if (b > c + dz) set_axis(desired, i, c + (b - (c + dz)));
            if (b < c - dz) set_axis(desired, i, c - ((c - dz) - b));
        }
    }
    desired = clamp_to_limit(desired, base_zoom_);
    if (!follow_damping) {
        set_global_position(desired);
        return;
    }
    eng::Vector2 next = position;
    for (int i = 0; i < 2; ++i) {
        const double c = axis(position, i), d = axis(desired, i);
        // Covers a share of the gap that depends on elapsed time, so the pace does not hinge on
        // the frame rate. A time constant of 0.3 s covers about 5% in 1/60 s.
        double moved = c + (d - c) * smoothing(dt, axis(follow_damping_value, i));
        // An exponential approach never quite arrives, so the last half unit is closed in one go.
        if (std::abs(d - moved) < FOLLOW_SETTLE_EPSILON) moved = d;
        set_axis(next, i, moved);
    }
    set_global_position(next);
}

void QuibCamera2D::shake_step(double dt) {
    eng::Vector2 offset;
    // Runs backwards so that erasing an entry does not skip the one after it.
    for (size_t i = shakes_.size(); i-- > 0;) {
        Shake& s = shakes_[i];
        s.time_left -= dt;
        if (s.time_left <= 0.0) {
            shakes_.erase(shakes_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Fades linearly: a shake of amplitude 8 with a quarter of its time left moves each axis
        // by at most 2. When the list is empty the summed offset is zero, which recentres the
        // view.
        const double decay = s.time_left / s.duration;
        const double phase = (s.duration - s.time_left) * s.frequency;
        offset.x += std::cos(phase + s.phase_x) * s.amplitude * decay;
        offset.y += std::sin(phase + s.phase_y) * s.amplitude * decay;
    }
    set_offset(offset);
}

void QuibCamera2D::punch_step(double dt) {
    double multiplier = 1.0;
    for (Punch& p : punches_) p.time_left -= dt;
    std::erase_if(punches_, [](const Punch& p) { return p.time_left <= 0.0; });
    // Each punch adds its remaining share to 1: an amount of 0.2 at half time gives 1.1.
    for (const Punch& p : punches_) multiplier += p.amount * p.time_left / p.duration;
    // When the last punch expires the multiplier differs from the stored one, so the zoom is
    // written once more to remove it; later frames stop here.
    if (multiplier == punch_multiplier_ && punches_.empty()) return;
    punch_multiplier_ = multiplier;
    show_zoom();
}

void QuibCamera2D::_draw(eng::Canvas& canvas) {
    if (draw_limit_polygon) {
        const eng::Polygon2D* polygon = limit_polygon.get();
        if (polygon && polygon->get_polygon().size() >= 2) {
            // The canvas draws in the camera's own space, so the polygon's points are taken
            // through global coordinates into it.
            const eng::Transform2D to_camera =
                get_global_transform().affine_inverse() * polygon->get_global_transform();
            std::vector<eng::Vector2> outline;
            for (const eng::Vector2& v : polygon->get_polygon()) outline.push_back(to_camera.xform(v));
            outline.push_back(outline.front());
            canvas.draw_polyline(outline, eng::Color::hex(0xe0a020ff), 2.0);
        }
    }
    if (draw_dead_zone && follow_mode == FollowMode::FRAMED) {
        canvas.draw_rect(eng::Rect2(-dead_zone, dead_zone * 2.0), eng::Color::hex(0x40d0e0ff), false, 2.0);
    }
}

}  // namespace quib

namespace quib {

const eng::ClassInfo& QuibCamera2D::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<QuibCamera2D>::make("QuibCamera2D", [](eng::ClassBuilder<QuibCamera2D>& c) {
            // Priority goes through its setter so that a change also recomputes the active camera;
            // the others are written directly to their fields.
            c.property("priority", &QuibCamera2D::priority, &QuibCamera2D::set_priority, 0)
                .field("follow_mode", &QuibCamera2D::follow_mode, FollowMode::NONE)
                .field("dead_zone", &QuibCamera2D::dead_zone)
                .field("follow_damping", &QuibCamera2D::follow_damping, false)
                .field("follow_damping_value", &QuibCamera2D::follow_damping_value, eng::Vector2(0.3, 0.3))
                .field("lookahead_distance", &QuibCamera2D::lookahead_distance, 350.0)
                .field("lookahead_smoothing", &QuibCamera2D::lookahead_smoothing, 0.7)
                .field("lookahead_max_speed", &QuibCamera2D::lookahead_max_speed, 250.0)
                .field("vertical_lookahead_ratio", &QuibCamera2D::vertical_lookahead_ratio, 0.5625)
                .field("auto_follow_active_hero", &QuibCamera2D::auto_follow_active_hero, false)
                .field("auto_follow_y_offset", &QuibCamera2D::auto_follow_y_offset, -50.0)
                .field("limit_polygon_inset_to_frame", &QuibCamera2D::limit_polygon_inset_to_frame, false)
                .field("draw_limit_polygon", &QuibCamera2D::draw_limit_polygon, false)
                .field("draw_dead_zone", &QuibCamera2D::draw_dead_zone, false)
                .base<eng::Camera2D>();
        });
    return info;
}

}  // namespace quib
