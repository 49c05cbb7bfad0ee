/*
 * Places, fades and animates the pointer to the tracked quest's target. Each physics step asks for
 * the world target, moves the opacity toward shown or hidden, glides to the target or to the
 * screen's edge, and then picks rotation and animation to suit. Fading and gliding use an
 * exponential of the elapsed time, so their speed does not hang on the frame rate. A battle
 * suspends these steps until it is reported over.
 */
#include "main/quest/quest_tracker_arrow/quest_tracker_arrow.h"

#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "main/glob.h"
#include "main/quest/quest_glob.h"

namespace quib {

QuestTrackerArrow::QuestTrackerArrow() { set_name("QuestTrackerArrow"); }

void QuestTrackerArrow::_enter_tree() {
    SkeletalSprite::_enter_tree();
    set_z_index(DrawOrder);
    set_z_as_relative(false);
    alpha_ = 0.0;
    set_modulate(eng::Color(1, 1, 1, 0));
    hide();
    if (eng::AnimationState* state = get_animation_state()) state->set_default_mix(mix_duration);
    change_form(arrow_anim_name);
    // The figure still animates in its own pass; the arrow's own steps run at the physics rate.
    set_physics_process(true);
    set_process_priority(ProcessPriority);
}

void QuestTrackerArrow::set_battle_active(bool active) {
    battle_active_ = active;
    if (!active) return;
    alpha_ = 0.0;
    target_alpha_ = 0.0;
    set_modulate(eng::Color(1, 1, 1, 0));
    hide();
}

void QuestTrackerArrow::_physics_process(double delta) {
    // The base step runs only if the figure animates at the physics rate; otherwise its own pass
    // would be doubled. It comes before the battle test, so battles do not stop it.
    if (get_update_mode() == UpdateMode::PHYSICS) SkeletalSprite::_physics_process(delta);
    if (battle_active_) return;
    step_toward(QuestGlob::get().get_arrow_world_target(), delta, eng::Input::get().get_canvas_transform(),
                Glob::FullGameSizeVector);
}

void QuestTrackerArrow::step_toward(std::optional<eng::Vector2> target, double dt,
                                    const eng::Transform2D& world_to_screen, eng::Vector2 screen_size) {
    if (battle_active_) return;
    target_alpha_ = target ? 1.0 : 0.0;
    // At 60 steps a second and a fade_rate of 10, each step closes about 15% of the gap: 0 becomes
    // 0.15, then 0.28.
    alpha_ += (target_alpha_ - alpha_) * (1.0 - std::exp(-fade_rate * dt));
    set_modulate(eng::Color(1, 1, 1, alpha_));
    if (alpha_ < 0.01 && target_alpha_ == 0.0) {
        hide();
        return;
    }
    show();
    // With the target lost, the arrow fades out where it stands.
    if (!target) return;

    const eng::Rect2 inset({edge_inset, edge_inset},
                           screen_size - eng::Vector2(edge_inset, edge_inset) * 2.0);
    const eng::Vector2 on_screen_at = world_to_screen.xform(*target);
    on_screen_ = inset.has_point(on_screen_at);
    // The edge point is found in screen coordinates and must be turned back into world
    // coordinates, which the node's position uses.
    const eng::Vector2 desired =
        on_screen_ ? *target
                   : world_to_screen.affine_inverse().xform(clamp_to_rect_edge(on_screen_at, inset));
    eng::Vector2 at = desired;
    // An arrow that reappears glides from where it last stood.
    if (placed_) at = get_position() + (desired - get_position()) * (1.0 - std::exp(-smoothing_rate * dt));
    placed_ = true;
    at = eng::Vector2(std::round(at.x), std::round(at.y));
    set_position(at);

    const eng::Vector2 to_target = *target - at;
    // Almost on the target the direction means nothing, so the last angle is kept and the arrow
    // does not twitch.
    if (to_target.x * to_target.x + to_target.y * to_target.y > 1.0)
        aim_angle_ = std::atan2(to_target.y, to_target.x);
    set_rotation(on_screen_ ? 0.0 : aim_angle_);
    change_form(on_screen_ ? marker_anim_name : arrow_anim_name);
}

eng::Vector2 QuestTrackerArrow::clamp_to_rect_edge(eng::Vector2 point, const eng::Rect2& rect) {
    const eng::Vector2 centre = rect.get_center();
    const eng::Vector2 dir = point - centre;
    if (dir.x * dir.x + dir.y * dir.y < 0.001) return centre;
    // How far along `dir` one axis may go before it meets its side; the smaller factor wins. In a
    // rectangle from (64, 64) to (576, 296), the point (1320, 380) gives 0.256 and 0.58, so the
    // result is (576, 231.2). An axis without movement gives infinity and never limits.
    const auto factor = [](double d, double low, double high, double from) {
        if (d > 0) return (high - from) / d;
        if (d < 0) return (low - from) / d;
        return std::numeric_limits<double>::infinity();
    };
    const double fx = factor(dir.x, rect.position.x, rect.end().x, centre.x);
    const double fy = factor(dir.y, rect.position.y, rect.end().y, centre.y);
    return centre + dir * std::min(fx, fy);
}

void QuestTrackerArrow::change_form(const std::string& idle) {
    eng::AnimationState* state = get_animation_state();
    // Returning before form_ is set means that a form refused for want of a skeleton is tried
    // again on the next step.
    if (idle.empty() || idle == form_ || !state || !get_skeleton_data()) return;
    if (form_.empty()) {
        state->set_animation(0, idle, true);
    } else {
        std::string transition;
        if (form_ == arrow_anim_name && idle == marker_anim_name) transition = arrow_to_marker_anim;
        if (form_ == marker_anim_name && idle == arrow_anim_name) transition = marker_to_arrow_anim;
        if (!transition.empty() && state->set_animation(0, transition, false)) {
            state->add_animation(0, idle, true, 0.0);
        } else {
            state->set_animation(0, idle, true);
        }
    }
    form_ = idle;
}

}  // namespace quib
