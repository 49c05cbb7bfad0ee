#include "main/zone/map/on_off_area.h"

#include <algorithm>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"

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
    if (in) {
        mark_arrow();
    } else if (UnitArrow* arrow = marked_arrow_.get()) {
        arrow->exit_event_area();
    }
    if (!in) marked_arrow_.reset();
    (in ? hero_entered : hero_exited).emit();
}

void OnOffArea::mark_arrow() {
    if (!is_interactable) return;
    // The led hero's arrow if it stands here, else that of whoever came in last.
    const UnitRoot* led = PartyGlob::get().get_active_hero_root();
    UnitRoot* chosen = nullptr;
    for (const auto& ref : bodies_) {
        UnitBody* body = ref.get();
        UnitRoot* root = body ? body->unit_root.get() : nullptr;
        if (!root) continue;
        chosen = root;
        if (root == led) break;
    }
    UnitArrow* arrow = chosen ? chosen->get_unit_arrow() : nullptr;
    if (!arrow) return;
    arrow->enter_event_area();
    marked_arrow_ = arrow;
}

void OnOffArea::_unhandled_input(eng::InputEvent& event) {
    if (!event.is_action_pressed("interact", true)) return;
    if (!is_interactable || is_blocked() || !is_occupied()) return;
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
    interact_triggered.emit();
}

}  // namespace quib
