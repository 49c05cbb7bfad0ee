/*
 * Keeps the drawing state of a canvas item and works out what it inherits from the nodes above it.
 * Setters ignore an unchanged value; otherwise they raise the redraw version, from which a
 * renderer can tell that the item looks different. Visibility, tint, z index and transform are
 * computed by walking up the parents on each call, with nothing cached, and each walk has its own
 * rule for where it stops.
 */
#include "engine/core/canvas_item.h"

#include "engine/core/canvas_layer.h"

namespace eng {

// The role and the flag let tree walks recognise an item and use a static_cast, without the cost
// of a dynamic_cast.
CanvasItem::CanvasItem() {
    set_draw_role(DrawRole::ITEM);
    set_canvas_item(true);
}
// Children torn down after this see a plain node above them, as a cast would tell them.
CanvasItem::~CanvasItem() { set_canvas_item(false); }

void CanvasItem::set_visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    bump();
    propagate_visibility_changed();
}

// Signals this item first, then goes down through its visible children. A child that is not a
// canvas item ends the walk on that branch, so items below it get no signal.
void CanvasItem::propagate_visibility_changed() {
    visibility_changed.emit();
    // By index, without a copy of the list: shown and hidden feedback pass through here every hit.
    for (int i = 0; i < get_child_count(); ++i) {
        Node* c = get_child(i);
        // A hidden child's own visibility in the tree does not change with its parent.
        if (c->is_canvas_item() && static_cast<CanvasItem*>(c)->visible_)
            static_cast<CanvasItem*>(c)->propagate_visibility_changed();
    }
}

bool CanvasItem::is_visible_in_tree() const {
    if (!is_inside_tree()) return false;
    for (const Node* n = this; n; n = n->get_parent()) {
        if (n->is_canvas_item()) {
            if (!static_cast<const CanvasItem*>(n)->visible_) return false;
            continue;
        }
        // The first layer above settles the answer, and nodes beyond it are not looked at. Plain
        // nodes on the way are passed over, so a hidden item above one still hides this item.
        if (n->get_draw_role() == DrawRole::LAYER) return static_cast<const CanvasLayer*>(n)->is_visible();
    }
    return true;
}

void CanvasItem::set_modulate(const Color& c) {
    if (modulate_ == c) return;
    modulate_ = c;
    bump();
}

void CanvasItem::set_self_modulate(const Color& c) {
    if (self_modulate_ == c) return;
    self_modulate_ = c;
    bump();
}

// Stops at the first parent that is not a canvas item. Being top level does not cut the chain, as
// that setting affects transforms only.
Color CanvasItem::get_inherited_modulate() const {
    Color out = modulate_;
    for (CanvasItem* p = dynamic_cast<CanvasItem*>(get_parent()); p;
         p = dynamic_cast<CanvasItem*>(p->get_parent()))
        out = out * p->modulate_;
    return out;
}

void CanvasItem::set_z_index(int z) {
    if (z_index_ == z) return;
    z_index_ = z;
    bump();
}

void CanvasItem::set_z_as_relative(bool on) {
    if (z_relative_ == on) return;
    z_relative_ = on;
    bump();
}

// The sum ends at the first item that is not relative: with 2 here, an absolute 5 on the parent
// and 10 above that, the result is 7.
int CanvasItem::get_effective_z_index() const {
    int z = z_index_;
    if (!z_relative_) return z;
    if (auto* p = dynamic_cast<const CanvasItem*>(get_parent())) z += p->get_effective_z_index();
    return z;
}

void CanvasItem::set_y_sort_enabled(bool on) {
    if (y_sort_ == on) return;
    y_sort_ = on;
    bump();
}

void CanvasItem::set_as_top_level(bool on) {
    if (top_level_ == on) return;
    top_level_ = on;
    // Switching this moves the item on the canvas although its local transform stays the same, so
    // item_rect_changed has to go out along with the version change.
    transform_changed();
}

// Returns nothing for a top-level item, which is how get_global_transform leaves the parents out.
CanvasItem* CanvasItem::get_parent_item() const {
    if (top_level_) return nullptr;
    Node* parent = get_parent();
    return parent && parent->is_canvas_item() ? static_cast<CanvasItem*>(parent) : nullptr;
}

CanvasLayer* CanvasItem::get_canvas_layer() const {
    for (Node* n = get_parent(); n; n = n->get_parent()) {
        if (auto* layer = dynamic_cast<CanvasLayer*>(n)) return layer;
    }
    return nullptr;
}

Transform2D CanvasItem::get_global_transform() const {
    Transform2D t = get_transform();
    // Each parent is multiplied on the left, so the item's own transform applies first and the
    // outermost one last.
    for (const CanvasItem* p = get_parent_item(); p; p = p->get_parent_item()) t = p->get_transform() * t;
    return t;
}

void CanvasItem::queue_redraw() {
    // The flag stays set until the renderer clears it, while the version grows on every call, even
    // if a redraw is already waiting.
    redraw_queued_ = true;
    bump();
}

void CanvasItem::_draw(Canvas&) {}

// An item that returns to the tree is drawn afresh, even if its earlier redraw was already done
// and cleared.
void CanvasItem::_enter_tree() { queue_redraw(); }

}  // namespace eng
