/*
 * Turns the pointer's place into a verdict and a map point, and draws both. Every frame aim_at
 * compares the pointer with the nearest walkable point and the request's range, then stores state
 * and positions. Input reads that stored state to decide whether a confirm may answer, and drawing
 * takes its colour from it. setup has to come first, or the reticle never aims.
 */
#include "main/targeting/targeting_reticle.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/nav/nav_map.h"
#include "engine/render/canvas.h"

namespace quib {

namespace {

// Below this the pointer counts as standing on the walkable ground.
constexpr double OnMeshTolerance = 0.5;

// A parent that is not a Node2D has no transform to undo, so the point is returned unchanged.
eng::Vector2 to_parent_space(const eng::Node* node, eng::Vector2 global) {
    const auto* parent = dynamic_cast<const eng::Node2D*>(node->get_parent());
    return parent ? parent->to_local(global) : global;
}

}  // namespace

eng::Color TargetingReticle::state_color(State state) {
    switch (state) {
        case State::VALID:
            return {0.3, 1.0, 0.3, 1.0};
        case State::SNAP:
            return {1.0, 1.0, 0.3, 1.0};
        case State::REJECT_OFFMESH:
            return {1.0, 0.3, 0.3, 1.0};
        case State::REJECT_RANGE:
            return {1.0, 0.6, 0.2, 1.0};
    }
    return {1.0, 1.0, 1.0, 1.0};
}

TargetingReticle::TargetingReticle() { set_name("TargetingReticle"); }

void TargetingReticle::setup(const TargetRequest& request) {
    // Until this runs the state stays at its initial REJECT_OFFMESH, so a confirm gives no answer.
    request_ = request;
    has_request_ = true;
}

void TargetingReticle::_ready() {
    set_z_index(DrawOrder);
    set_process(true);
    set_process_unhandled_input(true);
}

void TargetingReticle::_process(double) {
    if (!has_request_) return;
    // Judged every frame, not only on mouse movement, because the origin can move while the
    // pointer rests.
    aim_at(eng::Input::get().get_global_mouse_position());
}

void TargetingReticle::aim_at(eng::Vector2 pointer) {
    eng::Vector2 closest = pointer;
    // Outside a tree the pointer is its own closest point, so it counts as on the ground.
    if (eng::SceneTree* tree = get_tree()) closest = eng::NavMap::of(*tree)->get_closest_point(pointer);
    const double off_mesh = pointer.distance_to(closest);
    const bool on_mesh = off_mesh < OnMeshTolerance;
    const eng::Vector2 candidate = on_mesh ? pointer : closest;
    bool out_of_range = false;
    // Range is measured to the point that would be picked, not to the pointer. With a range of 100
    // from (0, 0), a pointer at (110, 0) whose closest ground is (95, 0) is in range and snaps.
    if (const eng::Node2D* origin = request_.origin_node.get(); origin && request_.max_range > 0.0) {
        out_of_range = origin->get_global_position().distance_to(candidate) > request_.max_range;
    }

    eng::Vector2 shown = pointer;
    // Distance from the ground is judged before range. A pointer 70 off is REJECT_OFFMESH even if
    // also out of range, one exactly 64 off still snaps, and one 0.3 off is VALID and keeps its
    // own position.
    if (off_mesh > SnapDistance) {
        state = State::REJECT_OFFMESH;
    } else if (out_of_range) {
        state = State::REJECT_RANGE;
        shown = candidate;
    } else if (on_mesh) {
        state = State::VALID;
    } else {
        state = State::SNAP;
        shown = closest;
    }
    display_position = to_parent_space(this, shown);
    // Written for rejected points as well, so it may be reported only when state is VALID or SNAP.
    confirm_position = display_position;
    set_global_position(shown);
    queue_redraw();
}

void TargetingReticle::_unhandled_input(eng::InputEvent& event) {
    const auto* mouse = dynamic_cast<const eng::InputEventMouseButton*>(&event);
    const bool cancel = event.is_action_pressed("ui_cancel") ||
                        (mouse && mouse->is_pressed() && mouse->button_index == eng::MouseButton::RIGHT);
    const bool confirm = !cancel && (event.is_action_pressed("ui_accept") ||
                                     (mouse && mouse->is_pressed() && mouse->button_index == eng::MouseButton::LEFT));
    // Cancel wins if one event matches both.
    if (!cancel && !confirm) return;
    // Marked handled first: an answer may free the map this reticle is on.
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
    if (cancel) {
        cancelled.emit();
    } else if (state == State::VALID || state == State::SNAP) {
        auto result = std::make_shared<TargetResult>();
        result->valid = true;
        result->position = confirm_position;
        confirmed.emit(result);
    }
}

void TargetingReticle::_draw(eng::Canvas& canvas) {
    const eng::Color color = state_color(state);
    canvas.draw_line({-CrosshairArmLength, 0}, {CrosshairArmLength, 0}, color, 2.0);
    canvas.draw_line({0, -CrosshairArmLength}, {0, CrosshairArmLength}, color, 2.0);
    canvas.draw_arc({}, CrosshairRadius, 0.0, 2.0 * std::numbers::pi, 32, color, 2.0);
    const eng::Node2D* origin = request_.origin_node.get();
    if (!origin) return;
    // Drawing is in the reticle's own space, where the crosshair sits at zero. The origin shifts
    // in that space as the reticle moves, which is why aim_at asks for a redraw.
    const eng::Vector2 from = to_local(origin->get_global_position());
    canvas.draw_line(from, {}, eng::Color(color.r, color.g, color.b, 0.6), 1.5);
    if (request_.max_range > 0.0) {
        canvas.draw_arc(from, request_.max_range, 0.0, 2.0 * std::numbers::pi, 48,
                        eng::Color(color.r, color.g, color.b, 0.35), 1.5);
    }
}

}  // namespace quib
