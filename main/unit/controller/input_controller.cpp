/*
 * Turns input events into flags and lets the physics step act on them, with the keys taking
 * precedence over the pointer. Blocks are counted on a stack: the first one switches both
 * callbacks off and removing the last switches them on again. Death is tracked separately through
 * the unit's signals and merely makes the physics step return early.
 */
#include "main/unit/controller/input_controller.h"

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/nav/nav_map.h"
#include "main/helper/math_glob.h"
#include "main/unit/controller/nav_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// Same order as Actions, since both are read with one index; negative y is up.
constexpr eng::Vector2 KeyDirections[4] = {{0.0, -1.0}, {0.0, 1.0}, {-1.0, 0.0}, {1.0, 0.0}};

}  // namespace

void InputController::_ready() {
    UnitBody* body = unit_body.get();
    UnitRoot* root = body ? body->unit_root.get() : nullptr;
    UnitInfo* info = root ? root->get_unit_info() : nullptr;
    if (!info) return;
    is_dead = info->is_dead;
    info->died.connect(this, [this] { is_dead = true; });
    info->revived.connect(this, [this] { is_dead = false; });
}

// Opposite keys cancel out, and normalizing keeps diagonals no faster: up and right sum to (1,
// -1), which becomes about (0.71, -0.71).
eng::Vector2 InputController::get_move_direction() const {
    eng::Vector2 sum;
    for (size_t i = 0; i < Actions.size(); ++i) {
        if (direction_key_flags[i]) sum += KeyDirections[i];
    }
    return sum.normalized();
}

void InputController::_unhandled_input(eng::InputEvent& event) {
    for (size_t i = 0; i < Actions.size(); ++i) {
        if (!event.is_action(Actions[i])) continue;
        direction_key_flags[i] = event.is_pressed();
        // A fresh key press drops the path to the pointer, so the hero does not resume it when the
        // key is let go.
        if (event.is_pressed()) is_following_target = false;
    }
    if (event.is_action(TargetedMoveAction) && !is_disabled) {
        if (event.is_pressed()) {
            is_mouse_held = true;
            // Zero makes the first physics step of the hold drop an arrow without waiting.
            arrow_wait_time = 0.0;
        } else {
            is_mouse_held = false;
        }
    }
}

void InputController::_physics_process(double delta) {
    UnitBody* body = unit_body.get();
    if (is_dead || !body) return;

    const eng::Vector2 direction = get_move_direction();
    if (direction.length_squared() > 0.0) {
        is_following_target = false;
        body->movement_vector = direction;
        if (eng::SceneTree* tree = get_tree()) {
            const eng::Vector2 here = body->get_global_position();
            const eng::Vector2 ground =
                MathGlob::clamp_point_to_navigable(here, *eng::NavMap::of(*tree), body->get_nav_layers());
            // Small offsets are tolerated, so the hero is not moved by tiny corrections on every
            // step.
            if (ground.distance_to(here) > NavigableSnapDistance) body->set_global_position(ground);
        }
        return;
    }

    if (is_mouse_held) {
        is_following_target = true;
        mouse_target = eng::Input::get().get_global_mouse_position();
        arrow_wait_time -= delta;
        if (arrow_wait_time <= 0.0) {
            // Adding the interval rather than assigning it carries the overshoot along: at -0.02
            // the next wait is 0.18, which keeps the average pace at ArrowWaitTime.
            arrow_wait_time += ArrowWaitTime;
            drop_nav_arrow();
        }
    }

    // Still true after the pointer button is released, so the hero walks on to the last
    // mouse_target until it arrives or a key is pressed.
    if (is_following_target) {
        if (aim_agent(mouse_target, DEFAULT_TARGET_DISTANCE)) {
            is_following_target = false;
            return;
        }
        const double distance = body->get_global_position().distance_to(mouse_target);
        // Full throttle beyond SLOWDOWN_RADIUS, then falling in proportion: half the radius away
        // gives 0.5.
        steer(eng::clamp(distance / SLOWDOWN_RADIUS, 0.0, 1.0));
    }
}

void InputController::drop_nav_arrow() {
    UnitBody* body = unit_body.get();
    eng::NavigationAgent2D* agent = body ? body->get_nav_agent() : nullptr;
    if (!agent) return;
    agent->set_target_desired_distance(DEFAULT_TARGET_DISTANCE);
    // The target has to be set before the final position is read, because that position is the end
    // of the path to this target.
    agent->set_target_position(mouse_target);
    const eng::Vector2 end = agent->get_final_position();
    // Beside the unit: the map holds every unit that walks it (a test field holds them without one).
    UnitRoot* root = body->unit_root.get();
    eng::Node* holder = root ? root->get_parent() : body->get_parent();
    if (!holder) return;
    auto arrow = NavArrowBody::create();
    const auto* placed = dynamic_cast<const eng::Node2D*>(holder);
    // The arrow's position is relative to its parent, so the world point is converted when the
    // holder has a 2D transform.
    arrow->set_position(placed ? placed->to_local(end) : end);
    holder->add_child(std::move(arrow));
}

void InputController::set_running(bool on) {
    set_physics_process(on);
    set_process_unhandled_input(on);
}

void InputController::add_block() {
    block_stack.push_back(1);
    is_disabled = true;
    is_following_target = false;
    is_mouse_held = false;
    set_running(false);
}

void InputController::remove_block() {
    if (is_queued_for_deletion()) return;
    if (!block_stack.empty()) block_stack.pop_back();
    // Input stays off until every add_block has been matched; an extra call on an empty stack
    // simply resumes.
    if (!block_stack.empty()) return;
    is_disabled = false;
    set_running(true);
    check_resumed_input();
}

// Key events were not received while blocked, so the flags are read afresh; otherwise a key
// released meanwhile would keep the hero walking. The pointer hold is dropped and needs a new
// press.
void InputController::check_resumed_input() {
    const eng::Input& input = eng::Input::get();
    for (size_t i = 0; i < Actions.size(); ++i) direction_key_flags[i] = input.is_action_pressed(Actions[i]);
    is_mouse_held = false;
}

void InputController::kill_node() {
    if (is_queued_for_deletion()) return;
    is_disabled = true;
    UnitBody* body = unit_body.get();
    UnitRoot* root = body ? body->unit_root.get() : nullptr;
    if (root && root->input_controller.get() == this) root->input_controller.reset();
    stop_and_free();
}

}  // namespace quib
