#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/enum_range.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/tween.h"
#include "engine/render/camera_2d.h"

namespace eng {
class Polygon2D;
}

namespace quib {

// How a camera's activation tween runs.
struct CameraTransitionConfig {
    double duration = 1.4;
    eng::TransitionType position_trans = eng::TransitionType::QUART;
    eng::EaseType position_ease = eng::EaseType::OUT;
    eng::TransitionType zoom_trans = eng::TransitionType::QUART;
    eng::EaseType zoom_ease = eng::EaseType::OUT;
    // During the tween, aim at the follow target's live position.
    bool track_moving_target = true;
    // A start this close to the target (at the same zoom) makes the activation instant.
    double min_position_delta = 4.0;
};

// One point to frame: a fixed point, or a node standing for its global position (none counts as the origin).
struct FramePoint {
    FramePoint(eng::Vector2 p) : point(p) {}
    FramePoint(const eng::Node2D* n);
    eng::Vector2 point;
};

struct CameraFit {
    eng::Vector2 position;
    eng::Vector2 zoom{1, 1};
};

// The game's one camera: the registered camera of highest priority holds the view and tweens in from
// the one before; it follows a target (glued, or framed with a dead zone and lookahead), stays inside
// an optional limit polygon, and overlays decaying shakes and zoom punches.
class QuibCamera2D : public eng::Camera2D {
public:
    enum class FollowMode { NONE, GLUED, FRAMED };
    friend constexpr eng::EnumRange<FollowMode> enum_range(FollowMode) {
        return {FollowMode::NONE, FollowMode::FRAMED};
    }

    static constexpr double FOLLOW_SNAP_DISTANCE = 500.0;
    static constexpr double FOLLOW_SETTLE_EPSILON = 0.5;
    static constexpr double ACTIVATION_LEAD_VELOCITY_THRESHOLD = 10.0;
    static constexpr double ACTIVATION_LEAD_FAST_SMOOTHING = 0.08;
    static constexpr double ACTIVATION_LEAD_SLOW_SMOOTHING = 0.25;
    static constexpr double ACTIVATION_LEAD_MAX_RATE = 300.0;

    QuibCamera2D();
    std::string get_class_name() const override { return "QuibCamera2D"; }
    static const eng::ClassInfo& static_class_info();

    FollowMode follow_mode = FollowMode::NONE;
    eng::WeakRef<eng::Node2D> follow_target;
    // Half-width and half-height of the framed dead zone, in pixels.
    eng::Vector2 dead_zone;
    bool follow_damping = false;
    // Damping time constants in seconds, per axis.
    eng::Vector2 follow_damping_value{0.3, 0.3};
    // None: the shared default.
    std::shared_ptr<CameraTransitionConfig> transition;
    // 0 or less turns lookahead and the velocity estimate off.
    double lookahead_distance = 350.0;
    double lookahead_smoothing = 0.7;
    // 0 or less: full lookahead at any speed.
    double lookahead_max_speed = 250.0;
    double vertical_lookahead_ratio = 0.5625;
    bool auto_follow_active_hero = false;
    // Added to the hero's y, so the view centre sits above the hero.
    double auto_follow_y_offset = -50.0;
    eng::WeakRef<eng::Polygon2D> limit_polygon;
    // Shrinks the region so that the whole view stays inside.
    bool limit_polygon_inset_to_frame = false;
    bool draw_limit_polygon = false;
    bool draw_dead_zone = false;

    // Emitted when an activation has ended, an instant one too.
    eng::Signal<> tween_completed;

    int priority() const { return priority_; }
    // A real change makes the camera facade choose the current camera again.
    void set_priority(int priority);

    // The zoom before punches: what the scene, the activation or the auto-follow set.
    void set_zoom(eng::Vector2 zoom);
    eng::Vector2 base_zoom() const { return base_zoom_; }
    eng::Vector2 natural_position() const { return natural_position_; }
    // Where the camera rests and its zoom there; a camera that holds the view moves there with its
    // own transition.
    void set_natural_view(eng::Vector2 position, eng::Vector2 zoom);
    eng::Vector2 natural_zoom() const { return natural_zoom_; }
    bool is_activating() const { return activating_; }
    double punch_multiplier() const { return punch_multiplier_; }
    bool is_shaking() const { return !shakes_.empty(); }

    void add_shake(double amplitude, double duration, double frequency = 25.0);
    void add_zoom_punch(double amount, double duration);

    // Only the camera facade calls these, when this camera wins or loses the view.
    void _activate_from(QuibCamera2D* prev);
    void _on_deactivated();

    // The position and zoom that frame every point with `margin` around them.
    static CameraFit fit_to_points(std::span<const FramePoint> points, eng::Vector2 margin,
                                   eng::Vector2 viewport_size);
    // The visible viewport: the design area the window shows.
    static eng::Vector2 viewport_size();
    // `p` kept inside the limit polygon for a view at `zoom`.
    eng::Vector2 clamp_to_limit(eng::Vector2 p, eng::Vector2 zoom) const;

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    void _ready() override;
    void _physics_process(double dt) override;
    void _draw(eng::Canvas& canvas) override;

private:
    struct Shake {
        double amplitude;
        double duration;
        double time_left;
        double frequency;
        double phase_x;
        double phase_y;
    };
    struct Punch {
        double amount;
        double duration;
        double time_left;
    };

    const CameraTransitionConfig& config() const;
    eng::Vector2 follow_point() const;
    void assign_hero_body(eng::Node2D* body);
    void activation_step(double dt);
    void follow_step(double dt);
    void shake_step(double dt);
    void punch_step(double dt);
    double lead_goal(double v, double damping, double dead, double share) const;
    void show_zoom();

    int priority_ = 0;
    eng::Vector2 base_zoom_{1, 1};
    double punch_multiplier_ = 1.0;
    eng::Vector2 natural_zoom_{1, 1};
    eng::Vector2 natural_position_;
    std::vector<Shake> shakes_;
    std::vector<Punch> punches_;

    bool activating_ = false;
    double elapsed_ = 0.0;
    double duration_ = 0.0;
    eng::Vector2 start_position_;
    eng::Vector2 target_position_;
    eng::Vector2 start_zoom_;
    eng::Vector2 target_zoom_;
    const CameraTransitionConfig* active_config_ = nullptr;
    std::shared_ptr<CameraTransitionConfig> held_config_;

    eng::Vector2 velocity_;
    eng::Vector2 slow_velocity_;
    eng::Vector2 lead_;
    eng::Vector2 last_target_;
    bool last_target_known_ = false;
};

}  // namespace quib
