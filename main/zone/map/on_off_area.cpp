#include "main/zone/map/on_off_area.h"

#include <algorithm>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "main/unit/unit_body.h"

namespace quib {

OnOffArea::OnOffArea() {
    set_name("OnOffArea");
    set_process_unhandled_input(true);
}

void OnOffArea::set_show_on_minimap(bool show) {
    if (show == show_on_minimap_) return;
    show_on_minimap_ = show;
    (show ? shown_on_minimap : hidden_from_minimap).emit();
}

bool OnOffArea::is_occupied() const {
    return std::any_of(bodies_.begin(), bodies_.end(), [](const auto& ref) { return ref.is_valid(); });
}

void OnOffArea::body_entered(UnitBody* body) {
    if (!body || is_blocked()) return;
    std::erase_if(bodies_, [](const auto& ref) { return !ref.is_valid(); });
    if (std::none_of(bodies_.begin(), bodies_.end(), [body](const auto& ref) { return ref.get() == body; }))
        bodies_.emplace_back(body);
    refresh();
}

void OnOffArea::body_exited(UnitBody* body) {
    std::erase_if(bodies_, [body](const auto& ref) { return !ref.is_valid() || ref.get() == body; });
    refresh();
}

void OnOffArea::add_to_monitoring_block_stack() {
    ++block_count_;
    // A blocked area stops watching, so it forgets who stood in it.
    bodies_.clear();
    refresh();
}

void OnOffArea::remove_from_monitoring_block_stack() {
    if (block_count_ > 0) --block_count_;
    refresh();
}

void OnOffArea::refresh() {
    const bool in = is_occupied() && !is_blocked();
    if (in == announced_in_) return;
    announced_in_ = in;
    (in ? hero_entered : hero_exited).emit();
}

void OnOffArea::_unhandled_input(eng::InputEvent& event) {
    if (!event.is_action_pressed("interact", true)) return;
    if (!is_interactable || is_blocked() || !is_occupied()) return;
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
    interact_triggered.emit();
}

}  // namespace quib
