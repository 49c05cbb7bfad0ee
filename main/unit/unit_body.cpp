/*
 * Moves the unit in each physics step: turns movement_vector into a velocity, brakes or lets a
 * blow carry on, then moves the body at once or hands the velocity to the navigation agent's
 * avoidance. With avoidance the move happens in on_velocity_computed, and a flag keeps it to one
 * move per step. movement_vector is cleared at the end of a step, so whoever steers has to set it
 * again for the next one. is_stopped holds whether the unit rests, and the started and stopped
 * signals go out only when it flips.
 */
#include "main/unit/unit_body.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/nav/navigation_agent_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "main/unit/figure_ground.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

bool is_zero_approx(double v) { return std::abs(v) < eng::CMP_EPSILON; }
bool is_zero_approx(eng::Vector2 v) { return is_zero_approx(v.x) && is_zero_approx(v.y); }

// Shrinks the value without crossing zero: with a delta of 2, 5 becomes 3, -5 becomes -3 and 1
// becomes 0.
double toward_zero(double v, double delta) {
    return std::abs(v) <= delta ? 0.0 : v - std::copysign(delta, v);
}

}  // namespace

UnitBody::UnitBody() {
    set_collision_layer(UnitCollisionLayer);
    set_collision_mask(WallCollisionMask);
    auto* foot = create_child<eng::CollisionShape2D>(std::make_shared<eng::CircleShape2D>(FootRadius));
    foot->set_name("CollisionShape2D");
    auto* agent = create_child<eng::NavigationAgent2D>();
    agent->set_name("NavigationAgent2D");
    agent->set_radius(NavAgentRadius);
    nav_agent = agent;
}

void UnitBody::set_nav_layers(uint32_t layers) {
    if (eng::NavigationAgent2D* agent = nav_agent.get()) agent->set_navigation_layers(layers);
}

uint32_t UnitBody::get_nav_layers() const {
    const eng::NavigationAgent2D* agent = nav_agent.get();
    return agent ? agent->get_navigation_layers() : 0;
}

void UnitBody::_ready() {
    if (eng::NavigationAgent2D* agent = nav_agent.get())
        agent->velocity_computed.connect(this, &UnitBody::on_velocity_computed);
    // Brings the working values and the agent's top speed in line with speed_scalar before the
    // first step.
    _apply_speed_scalar();
}

// Works from the unscaled base values, so repeated calls do not add up: 0.5 applied twice is still
// half speed. It has to be called after every change of speed_scalar to take effect.
void UnitBody::_apply_speed_scalar() {
    acceleration = acceleration_ * speed_scalar;
    friction = friction_ * speed_scalar;
    braking_power = braking_power_ * speed_scalar;
    sliding_power = sliding_power_ * speed_scalar;
    max_speed = max_speed_ * speed_scalar;
    if (eng::NavigationAgent2D* agent = nav_agent.get()) agent->set_max_speed(max_speed);
}

// Tests each axis by itself, not the length of the vector.
bool UnitBody::is_velocity_low(eng::Vector2 v) {
    return std::abs(v.x) < VeloLowScalar && std::abs(v.y) < VeloLowScalar;
}

void UnitBody::come_to_rest() {
    if (!is_velocity_low(get_velocity()) || is_stopped) return;
    is_stopped = true;
    set_velocity({});
    stopped_moving.emit();
}

void UnitBody::_physics_process(double delta) {
    // A dead unit ignores steering, but the rest of the step still runs, so it can slide to a halt
    // or be carried by a blow.
    if (is_dead) movement_vector = {};
    if (!is_zero_approx(movement_vector)) facing_check_requested.emit(movement_vector);
    if (_knockback_timer > 0.0) _knockback_timer -= delta;

    // The length of the vector sets the share of top speed: (0.3, 0.4) has length 0.5 and caps the
    // unit at half of max_speed, while acceleration stays full.
    const double throttle = eng::clamp(movement_vector.length(), 0.0, 1.0);
    const eng::Vector2 direction = throttle > 0.0 ? movement_vector.normalized() : eng::Vector2();
    // The last motion is a distance covered in one step, so the limit per second is scaled by
    // delta to match.
    const double threshold = MinSlideMotionPerSec * delta;
    eng::Vector2 velocity = get_velocity();

    if (throttle > 0.0) {
        // Turning back against the last motion bleeds the old direction's speed faster.
        const eng::Vector2 motion = get_last_motion();
        // Each axis is judged alone: a unit that was moving right and down and now steers left and
        // down loses speed only on x.
        if (std::abs(motion.x) > threshold && !is_zero_approx(direction.x) &&
            (motion.x > 0) != (direction.x > 0))
            velocity.x = toward_zero(velocity.x, sliding_power * delta);
        if (std::abs(motion.y) > threshold && !is_zero_approx(direction.y) &&
            (motion.y > 0) != (direction.y > 0))
            velocity.y = toward_zero(velocity.y, sliding_power * delta);
    } else if (_knockback_timer > 0.0) {
        // No braking while a blow is fresh; only the friction below slows it. come_to_rest works
        // on the body's stored velocity, so the local copy is written before the call and read
        // back after it.
        set_velocity(velocity);
        come_to_rest();
        velocity = get_velocity();
    } else {
        // A fixed brake brings the speed right down to zero, and the exponential one takes more
        // off high speeds. Being exponential, its factor over two half steps equals that over one
        // whole step.
        velocity = velocity.move_toward({}, braking_power * delta) * std::exp(-BrakeDecayRate * delta);
        set_velocity(velocity);
        come_to_rest();
        velocity = get_velocity();
    }

    velocity += direction * acceleration * delta;
    velocity = velocity.move_toward({}, friction * delta);
    // Without steering the full max_speed is the cap, so a blow that is faster is cut down to it
    // here.
    velocity = velocity.limit_length(throttle > 0.0 ? max_speed * throttle : max_speed);
    set_velocity(velocity);

    eng::NavigationAgent2D* agent = nav_agent.get();
    const bool avoidance = agent && agent->is_avoidance_enabled();
    if (avoidance) agent->set_velocity(velocity);
    // A unit without input and at low speed moves directly, so the agent's answer cannot push one
    // that is at rest.
    _apply_avoidance_this_frame = avoidance && (throttle > 0.0 || !is_velocity_low(velocity));
    if (!_apply_avoidance_this_frame) move_with(velocity);
    movement_vector = {};
}

void UnitBody::on_velocity_computed(eng::Vector2 safe_velocity) {
    if (!_apply_avoidance_this_frame) return;
    // Cleared so that a second answer before the next step does not move the body again.
    _apply_avoidance_this_frame = false;
    move_with(safe_velocity);
}

void UnitBody::move_with(eng::Vector2 velocity) {
    set_velocity(velocity);
    // Taken before the slide, as stop_blow_at_walls may put the body back here.
    const eng::Vector2 from = get_global_position();
    move_and_slide();
    if (_knockback_timer > 0.0) stop_blow_at_walls(from);
    // Uses the velocity left after the slide and the wall check, so a blow stopped at a wall does
    // not count as a start.
    if (is_stopped && !is_velocity_low(get_velocity())) {
        is_stopped = false;
        started_moving.emit();
    }
}

void UnitBody::stop_blow_at_walls(eng::Vector2 from) {
    // A blow carries a fighter no further than where its figure still stands clear of the room's walls.
    const eng::Vector2 at = get_global_position();
    const eng::Vector2 clear = FigureGround::clear_point(get_tree(), at, get_nav_layers());
    if (clear.distance_to(at) <= 0.5) return;
    // Goes back to the start of the step if that was clear. If not, going back would leave the
    // unit too close to the wall, so it takes the point clear_point gave. Half a unit of distance
    // is tolerated in both tests.
    const bool stood_clear =
        FigureGround::clear_point(get_tree(), from, get_nav_layers()).distance_to(from) <= 0.5;
    set_global_position(stood_clear ? from : clear);
    // Otherwise the rest of the blow would drive it at the wall again in the next step.
    set_velocity({});
}

void UnitBody::apply_knockback(eng::Vector2 impulse) {
    if (no_knockback) return;
    set_velocity(get_velocity() + impulse);
    // A new blow restarts the time without braking instead of adding to it.
    _knockback_timer = KnockbackSuppressDuration;
    if (is_stopped) {
        is_stopped = false;
        started_moving.emit();
    }
}

void UnitBody::on_dead() {
    is_dead = true;
    movement_vector = {};
}

void UnitBody::on_revived() { is_dead = false; }

void UnitBody::on_battle_started() {
    const UnitRoot* root = unit_root.get();
    const UnitInfo* info = root ? root->get_unit_info() : nullptr;
    const double cunning = info ? info->get_stat_value(UnitStat::CUNNING) : 0.0;
    // With no cunning, or no unit info, the factor is exactly 1.0.
    knockback_scalar = 1.0 + CunningKnockbackPerPoint * cunning;
}

void UnitBody::on_battle_ended() {
    speed_scalar = 1.0;
    // Resetting speed_scalar alone would leave the scaled speeds of the battle in force.
    _apply_speed_scalar();
    knockback_scalar = 1.0;
}

void UnitBody::map_space_entered(MapSpaceBase* map_space) {
    if (UnitRoot* root = unit_root.get())
        if (UnitMapSpaceTracker* tracker = root->map_space_tracker.get())
            tracker->map_space_entered(map_space);
}

void UnitBody::map_space_exited(MapSpaceBase* map_space) {
    if (UnitRoot* root = unit_root.get())
        if (UnitMapSpaceTracker* tracker = root->map_space_tracker.get())
            tracker->map_space_exited(map_space);
}

}  // namespace quib
