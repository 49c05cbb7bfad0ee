/*
 * Keeps one list of weak references to the unit bodies inside an area and turns physics callbacks,
 * blocks and input into signals. Entry and exit edit the list, and the presence signals fire as it
 * changes between empty and occupied. Both then call update_hero_signals, which joins occupancy
 * with the interact blocks and reports to listeners when the result flips. An interact press is
 * checked against the same list and count before the use is announced. Monitoring blocks are
 * counted apart and act on the engine's own switch.
 */
#include "main/zone/map/on_off_area.h"

#include <algorithm>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(OnOffArea, "OnOffArea") {
    c.field("should_turn_off_monitoring_on_use", &OnOffArea::should_turn_off_monitoring_on_use, false)
        .field("is_interactable", &OnOffArea::is_interactable, true)
        .property("show_on_minimap", &OnOffArea::show_on_minimap, &OnOffArea::set_show_on_minimap, false);
}

OnOffArea::OnOffArea() {
    set_name("OnOffArea");
    set_process_unhandled_input(true);
    // The party's led hero rides on layer 3 (its arrival and interaction areas watch it there).
    set_collision_layer(0);
    // Layers count from one, so bit 2, value 4, is layer 3.
    set_collision_mask(1u << 2);
    set_monitorable(false);
}

void OnOffArea::_ready() {
    body_entered.connect(this, &OnOffArea::on_body_entered);
    body_exited.connect(this, &OnOffArea::on_body_exited);
}

void OnOffArea::set_show_on_minimap(bool show) {
    if (show == show_on_minimap_) return;
    show_on_minimap_ = show;
    (show ? shown_on_minimap : hidden_from_minimap).emit();
}

// A body freed while inside leaves a dead reference behind, so the list's size alone does not
// prove occupancy.
bool OnOffArea::is_occupied() const {
    return std::any_of(bodies_.begin(), bodies_.end(), [](const auto& ref) { return ref.is_valid(); });
}

void OnOffArea::on_body_entered(eng::PhysicsBody2D* physics_body) {
    auto* body = dynamic_cast<UnitBody*>(physics_body);
    if (!body) return;
    // Dead references go first, so was_empty means that no living body was inside and
    // presence_entered fires for the newcomer.
    std::erase_if(bodies_, [](const auto& ref) { return !ref.is_valid(); });
    const bool was_empty = bodies_.empty();
    if (std::none_of(bodies_.begin(), bodies_.end(), [body](const auto& ref) { return ref.get() == body; }))
        bodies_.emplace_back(body);
    if (was_empty) presence_entered.emit();
    update_hero_signals();
}

void OnOffArea::on_body_exited(eng::PhysicsBody2D* physics_body) {
    // Taken before the erase, because afterwards the list can no longer tell whether the leaving
    // body was the last one.
    const bool was_empty = !is_occupied();
    std::erase_if(bodies_, [physics_body](const auto& ref) {
        return !ref.is_valid() || static_cast<eng::PhysicsBody2D*>(ref.get()) == physics_body;
    });
    if (!was_empty && bodies_.empty()) presence_exited.emit();
    update_hero_signals();
}

void OnOffArea::add_to_monitoring_block_stack() {
    // Two blocks and their removals count 1, 2, 1, 0: monitoring switches at the first 1 and at 0,
    // not between.
    if (++monitoring_blocks_ == 1) set_monitoring(false);
}

void OnOffArea::remove_from_monitoring_block_stack() {
    if (monitoring_blocks_ == 0) return;
    if (--monitoring_blocks_ == 0) set_monitoring(true);
}

void OnOffArea::add_to_interact_block_stack() {
    ++interact_blocks_;
    update_hero_signals();
}

void OnOffArea::remove_from_interact_block_stack() {
    if (interact_blocks_ == 0) return;
    --interact_blocks_;
    update_hero_signals();
}

// The signal is held by reference across the wait, so it must outlive this task.
eng::Task<void> OnOffArea::turn_off_and_await_signal(eng::Signal<>& signal) {
    add_to_monitoring_block_stack();
    co_await signal;
    remove_from_monitoring_block_stack();
}

void OnOffArea::update_hero_signals() {
    const bool report = is_occupied() && interact_blocks_ == 0;
    if (report == hero_reported_) return;
    // Stored before emitting, so a handler that adds an interact block and comes back here
    // compares against the new state.
    hero_reported_ = report;
    if (report) {
        mark_arrow();
        hero_entered.emit();
        return;
    }
    if (UnitArrow* arrow = marked_arrow_.get()) arrow->exit_event_area();
    marked_arrow_.reset();
    hero_exited.emit();
}

void OnOffArea::mark_arrow() {
    // A non-interactable area still emits hero_entered, but marks no arrow.
    if (!is_interactable) return;
    // The led hero's arrow if it stands here, else that of the last body inside that has one.
    const UnitRoot* led = PartyGlob::get().get_active_hero_root();
    UnitArrow* chosen = nullptr;
    for (const auto& ref : bodies_) {
        UnitBody* body = ref.get();
        UnitRoot* root = body ? body->unit_root.get() : nullptr;
        UnitArrow* arrow = root ? root->get_unit_arrow() : nullptr;
        if (root && root == led && arrow) {
            chosen = arrow;
            break;
        }
        if (arrow) chosen = arrow;
    }
    if (!chosen) return;
    chosen->enter_event_area();
    marked_arrow_ = chosen;
}

void OnOffArea::_unhandled_input(eng::InputEvent& event) {
    if (!event.is_action_pressed(InteractAction, true)) return;
    if (!is_interactable || interact_blocks_ > 0 || !is_occupied()) return;
    if (!accepts_use()) return;
    if (should_turn_off_monitoring_on_use) add_to_monitoring_block_stack();
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
    interact_triggered.emit();
    on_used();
}

}  // namespace quib
