/*
 * Finds the areas under a pointer, orders them by what draws on top, and turns pointer positions
 * into hover and input signals. handle_pointer_input first stores the position, which refreshes
 * hover, then offers the event to the picked areas from the top down. Hover compares a fresh pick
 * with hovered_, the weak list left by the previous update. Draw order is settled by canvas layer,
 * then z index, then the place in the tree.
 */
#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {

std::vector<const Node*> chain_of(const Node& n) {
    std::vector<const Node*> chain;
    for (const Node* p = &n; p; p = p->get_parent()) chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Tree order: later siblings draw above, children above their parent, y order in y-sorted parents.
bool tree_draws_above(const Node& a, const Node& b) {
    auto ca = chain_of(a), cb = chain_of(b);
    // i ends as the length of the path shared from the root, so ca[i - 1] is the deepest common
    // ancestor, and ca[i] and cb[i] are the two siblings that decide the order.
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    if (i == ca.size()) return false;  // a is b or an ancestor of b
    if (i == cb.size()) return true;   // b is an ancestor of a
    if (i > 0) {
        auto* parent = dynamic_cast<const CanvasItem*>(ca[i - 1]);
        auto* na = dynamic_cast<const Node2D*>(ca[i]);
        auto* nb = dynamic_cast<const Node2D*>(cb[i]);
        if (parent && parent->is_y_sort_enabled() && na && nb) {
            // The larger y draws above, so 120 beats 80; equal values fall through to sibling
            // order.
            double ya = na->get_global_position().y, yb = nb->get_global_position().y;
            if (ya != yb) return ya > yb;
        }
    }
    return ca[i]->get_index() > cb[i]->get_index();
}

}  // namespace

bool draws_above(const CanvasItem& a, const CanvasItem& b) {
    const CanvasLayer* la = a.get_canvas_layer();
    const CanvasLayer* lb = b.get_canvas_layer();
    int layer_a = la ? la->get_layer() : 0, layer_b = lb ? lb->get_layer() : 0;
    if (layer_a != layer_b) return layer_a > layer_b;
    int za = a.get_effective_z_index(), zb = b.get_effective_z_index();
    if (za != zb) return za > zb;
    return tree_draws_above(a, b);
}

std::vector<Area2D*> PhysicsWorld::pick(Vector2 point) {
    std::vector<Area2D*> out;
    for (CollisionObject2D* o : intersect_point(point, ALL_LAYERS, true, false)) {
        // The query asks for areas and no bodies, which the static_cast relies on.
        auto* area = static_cast<Area2D*>(o);
        if (area->is_pickable() && area->is_visible_in_tree()) out.push_back(area);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Area2D* a, const Area2D* b) { return draws_above(*a, *b); });
    return out;
}

void PhysicsWorld::set_pointer_position(Vector2 world_point) {
    pointer_ = world_point;
    has_pointer_ = true;
    update_hover();
}

void PhysicsWorld::clear_pointer() {
    has_pointer_ = false;
    update_hover();
}

void PhysicsWorld::update_hover() {
    std::vector<Area2D*> now = has_pointer_ ? pick(pointer_) : std::vector<Area2D*>{};
    std::vector<WeakRef<Area2D>> before;
    // hovered_ holds the new set before any signal goes out, so a handler that causes another
    // update compares against the current areas.
    before.swap(hovered_);
    for (Area2D* a : now) hovered_.emplace_back(a);
    for (auto& h : before) {
        Area2D* a = h.get();
        if (a && std::find(now.begin(), now.end(), a) == now.end()) a->mouse_exited.emit();
    }
    for (Area2D* a : now) {
        bool was =
            std::any_of(before.begin(), before.end(), [a](const WeakRef<Area2D>& h) { return h.get() == a; });
        if (!was) a->mouse_entered.emit();
    }
}

void PhysicsWorld::handle_pointer_input(InputEvent& event, Vector2 world_point) {
    // Hover moves even when the event was already handled.
    set_pointer_position(world_point);
    SceneTree* tree = get_tree();
    if (tree && tree->is_input_handled()) return;
    // Weak references, because a handler may free an area that is still waiting in the list.
    std::vector<WeakRef<Area2D>> order;
    for (Area2D* a : pick(world_point)) order.emplace_back(a);
    for (auto& ref : order) {
        Area2D* a = ref.get();
        if (!a) continue;
        a->input_event.emit(event);
        if (tree && tree->is_input_handled()) break;
    }
}

}  // namespace eng
