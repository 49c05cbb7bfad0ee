/*
 * Gathers layout requests so that many changes cost one pass: queue_sort() marks the container and
 * hands it to the Gui, and sort_now() clears the mark, runs _sort() and emits sort_children.
 */
#include "engine/ui/container.h"

#include <cmath>

#include "engine/ui/gui.h"

namespace eng {

Container::Container() {
    // Control::parent_container() casts on this flag, and children_follow_anchors() leaves the
    // children alone because of it.
    is_container_ = true;
    set_mouse_filter(MouseFilter::PASS);
}

void Container::queue_sort() {
    if (sort_pending_) return;
    sort_pending_ = true;
    if (Gui* g = get_gui()) g->queue_sort(this);
}

void Container::_enter_tree() {
    Control::_enter_tree();
    // A request made outside the tree found no Gui but left the mark set, so queue_sort() would
    // return early; the container is handed over directly.
    if (sort_pending_)
        get_gui()->queue_sort(this);
    else
        queue_sort();
}

void Container::sort_now() {
    // Cleared first, so a change made during _sort() can queue another pass.
    sort_pending_ = false;
    _sort();
    sort_children.emit();
}

std::vector<Control*> Container::layout_children() const {
    std::vector<Control*> out;
    for (Node* n : get_children()) {
        auto* c = dynamic_cast<Control*>(n);
        // A leaving child tells its container while still listed; counting it would keep its room.
        if (c && c->is_visible() && !c->is_set_as_top_level() && !c->is_exiting_tree()) out.push_back(c);
    }
    return out;
}

void Container::fit_child_in_rect(Control* child, const Rect2& rect) {
    Vector2 min = child->get_combined_minimum_size();
    Rect2 r = rect;
    auto place = [](double& pos, double& len, double min_len, uint32_t flags) {
        if (flags & SizeFlags::FILL) return;
        // A slot of 100 and a minimum of 40: centred moves in by 30, at the end by 60, with
        // neither flag it stays at the start.
        double want = min_len;
        if (flags & SizeFlags::SHRINK_CENTER)
            pos += std::floor((len - want) * 0.5);
        else if (flags & SizeFlags::SHRINK_END)
            pos += len - want;
        len = want;
    };
    place(r.position.x, r.size.x, min.x, child->get_h_size_flags());
    place(r.position.y, r.size.y, min.y, child->get_v_size_flags());
    child->fit_rect(r);
}

void AxisContainer::set_vertical(bool v) {
    vertical_ = v;
    update_minimum_size();
    queue_sort();
}

void AxisContainer::set_alignment(BoxAlignment a) {
    alignment_ = a;
    queue_sort();
}

}  // namespace eng
