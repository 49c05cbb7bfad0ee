/*
 * Routes input, focus, hover, popups and deferred layout for the controls of one scene tree. An
 * event enters through the hook set in the constructor: pending layout is flushed first, then
 * mouse events go to the control picked under the pointer or holding the press, and events without
 * a position go to the focused control and up its parents, then to the popup stack and the focus
 * moves. Controls are held by weak references, because handlers run in the middle of this work and
 * may free them. A control reports that it used an event through accepted_, which deliver_to reads
 * back.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/container.h"
#include "engine/ui/control.h"

namespace eng {

namespace {

// Keyed by object id rather than by tree pointer, so an entry whose tree is gone can be recognised
// by an id that no longer resolves. The map owns each Gui through a pointer, so references from
// of() stay good when the map rehashes.
std::unordered_map<ObjectId, std::unique_ptr<Gui>>& registry() {
    static std::unordered_map<ObjectId, std::unique_ptr<Gui>> guis;
    return guis;
}

// Undoes the transform of the control's canvas layer. With a layer shifted by (100, 0), screen
// point (150, 20) becomes (50, 20). Without a layer, screen and layer coordinates are the same.
Vector2 to_layer(const Control* c, Vector2 screen) {
    if (CanvasLayer* layer = c->get_canvas_layer())
        return layer->get_transform().affine_inverse().xform(screen);
    return screen;
}

// The root counts as inside itself, and null is outside, so a press on empty space counts as
// outside a popup.
bool inside(const Control* root, const Control* c) { return c && (c == root || root->is_ancestor_of(c)); }

bool is_focus_move(const InputEvent& event) {
    for (const char* action : {"ui_focus_prev", "ui_focus_next", "ui_up", "ui_down", "ui_left", "ui_right"})
        if (event.is_action_pressed(action, true)) return true;
    return false;
}

// The first (or last) control in `root`, in tree order, that is shown and takes the keyboard.
Control* edge_focusable(Control* root, bool last) {
    if (!root->is_visible()) return nullptr;
    // The root comes first in tree order, so a forward search takes it at once, while a backward
    // search keeps it as the fallback for when no descendant qualifies. With focusable children A
    // and B that have no children of their own, last gives B, and the root only if neither A nor B
    // can be focused.
    Control* found = root->is_focusable(true) ? root : nullptr;
    if (found && !last) return found;
    std::vector<Node*> kids = root->get_children();
    if (last) std::reverse(kids.begin(), kids.end());
    for (Node* n : kids) {
        // A child that is not a Control ends the search on that branch, even if controls sit below
        // it.
        auto* c = dynamic_cast<Control*>(n);
        if (Control* inner = c ? edge_focusable(c, last) : nullptr) return inner;
    }
    return found;
}

// A node without a parent has depth 1, and null has depth 0.
int depth_of(const Node* n) {
    int d = 0;
    for (; n; n = n->get_parent()) ++d;
    return d;
}

// Child indices from the top down, leaving out the parentless top node. The third child's first
// child gives {2, 0}. Compared element by element, {2} < {2, 0} < {3}, so a parent sorts before
// its descendants and those before the next sibling.
std::vector<int> tree_path(const Node* n) {
    std::vector<int> path;
    for (; n && n->get_parent(); n = n->get_parent()) path.push_back(n->get_index());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// The hook keeps a bare pointer to this Gui, which the registry keeps alive at least as long as
// the tree's id resolves.
Gui::Gui(SceneTree& tree) : tree_(tree) {
    tree.ui_input_hook = [this](InputEvent& e) { input(e); };
    Theme::get_default()->changed.connect(this, [this] { broadcast_theme_changed(); });
}

Gui::~Gui() = default;

Gui& Gui::of(SceneTree& tree) {
    auto& guis = registry();
    ObjectId id = tree.get_instance_id();
    auto it = guis.find(id);
    if (it != guis.end()) return *it->second;
    // Entries of dead trees are swept only here, when a new tree asks for its Gui, so the usual
    // lookup stays a single find.
    for (auto i = guis.begin(); i != guis.end();) {
        if (!object_from_id(i->first))
            i = guis.erase(i);
        else
            ++i;
    }
    return *guis.emplace(id, std::make_unique<Gui>(tree)).first->second;
}

// Unlike of(), this creates nothing, so it suits callers that must not bring a Gui into being.
Gui* Gui::find(const SceneTree* tree) {
    if (!tree) return nullptr;
    auto it = registry().find(tree->get_instance_id());
    return it == registry().end() ? nullptr : it->second.get();
}

void Gui::set_viewport_size(Vector2 size) {
    if (viewport_size_ == size) return;
    viewport_size_ = size;
    for (auto& r : roots_)
        if (Control* c = r.get()) c->apply_anchors();
}

// Roots.

// Each root knows its place, so floating numbers and popups coming and going cost the same however
// many roots there are.
void Gui::register_root(Control* c) {
    const int slot = c->gui_root_slot_;
    // The slot is trusted only if that place really holds this control, which makes a second
    // registration do nothing.
    if (slot >= 0 && static_cast<size_t>(slot) < roots_.size() && roots_[size_t(slot)].get() == c) return;
    c->gui_root_slot_ = static_cast<int>(roots_.size());
    roots_.emplace_back(c);
}

void Gui::unregister_root(Control* c) {
    const int slot = c->gui_root_slot_;
    if (slot < 0 || static_cast<size_t>(slot) >= roots_.size() || roots_[size_t(slot)].get() != c) return;
    c->gui_root_slot_ = -1;
    // The last root fills the gap, so removal needs no shifting and the order of roots_ carries no
    // meaning. Removing slot 1 of 4 moves the root in slot 3 to slot 1, and its stored slot must
    // follow or its own removal would later be skipped. If the removed root was the last, nothing
    // is left to update.
    roots_[size_t(slot)] = roots_.back();
    roots_.pop_back();
    if (static_cast<size_t>(slot) < roots_.size())
        if (Control* moved = roots_[size_t(slot)].get()) moved->gui_root_slot_ = slot;
}

// Sorts by canvas layer, then effective z, then tree position, back to front. The keys are worked
// out once per root, so the comparison doesn't climb the tree again. A root without a canvas layer
// counts as layer 0.
std::vector<Control*> Gui::roots_in_draw_order() const {
    struct Entry {
        Control* c;
        int layer;
        int z;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    for (auto& r : roots_) {
        Control* c = r.get();
        if (!c || !c->is_inside_tree()) continue;
        CanvasLayer* layer = c->get_canvas_layer();
        entries.push_back({c, layer ? layer->get_layer() : 0, c->get_effective_z_index(), tree_path(c)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.z != b.z) return a.z < b.z;
        return a.path < b.path;
    });
    std::vector<Control*> out;
    for (auto& e : entries) out.push_back(e.c);
    return out;
}

void Gui::control_exiting(Control* c) {
    // A hovered control that goes away says so, so that what followed the hover (a cursor) lets go.
    if (hovered_.get() == c) {
        // The shared state is cleared before the callbacks run, so a handler that asks for the
        // hovered control no longer gets the one leaving. The focus below is treated the same way.
        hovered_.reset();
        c->hovered_ = false;
        c->_hover_changed(false);
        c->mouse_exited.emit();
    }
    if (pressed_.get() == c) pressed_.reset();
    if (focus_.get() == c) {
        focus_.reset();
        c->_focus_changed(false);
        c->focus_exited.emit();
        focus_changed.emit(nullptr);
    }
}

void Gui::broadcast_theme_changed() {
    for (auto& r : roots_)
        if (Control* c = r.get()) c->notify_theme_changed();
}

// Picking.

Control* Gui::pick_in(Control* c, Vector2 screen) const {
    if (!c->is_visible()) return nullptr;
    Vector2 local = c->to_local(to_layer(c, screen));
    // Only a clipping control rules out its whole subtree here. Without clipping, a child that
    // sticks out of its parent can still be hit.
    if (c->clip_ && !c->has_point(local)) return nullptr;
    std::vector<Node*> kids = c->get_children();
    // Ordered by z with ties left in child order, then walked backwards, so the highest z wins
    // and, among equals, the later sibling.
    std::stable_sort(kids.begin(), kids.end(), [](Node* a, Node* b) {
        auto* ia = dynamic_cast<CanvasItem*>(a);
        auto* ib = dynamic_cast<CanvasItem*>(b);
        return (ia ? ia->get_z_index() : 0) < (ib ? ib->get_z_index() : 0);
    });
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* child = dynamic_cast<Control*>(*it);
        // Top-level children don't count as part of their parent here, so they can be hit only
        // through an entry of their own in roots_.
        if (!child || child->is_set_as_top_level()) continue;
        if (Control* hit = pick_in(child, screen)) return hit;
    }
    // Tested after the children, so they win over their parent. An IGNORE control is passed over
    // itself but its children still take hits.
    if (c->mouse_filter_ != MouseFilter::IGNORE && c->has_point(local)) return c;
    return nullptr;
}

Control* Gui::pick(Vector2 screen) const {
    std::vector<Control*> roots = roots_in_draw_order();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        // pick_in checks each control's own visible flag on the way down, so hidden ancestors
        // above the root must be ruled out here.
        if (!(*it)->is_visible_in_tree()) continue;
        if (Control* hit = pick_in(*it, screen)) return hit;
    }
    return nullptr;
}

void Gui::update_hover(Control* c) {
    // Motion within one control ends here, so enter and exit fire only on a change. The old
    // control hears of its exit before the new one hears of its entry.
    if (hovered_.get() == c) return;
    if (Control* old = hovered_.get()) {
        old->hovered_ = false;
        old->_hover_changed(false);
        old->mouse_exited.emit();
    }
    hovered_ = c;
    if (c) {
        c->hovered_ = true;
        c->_hover_changed(true);
        c->mouse_entered.emit();
    }
}

// Delivery.

bool Gui::deliver_to(Control* c, InputEvent& event, bool pointer) {
    accepted_ = false;
    WeakRef<Control> alive(c);
    Vector2 screen = event.get_position();
    bool had_position = event.has_position();
    if (pointer) event.set_position(c->to_local(to_layer(c, screen)));
    c->gui_input.emit(event);
    if (alive && !accepted_) c->_gui_input(event);
    // The screen position is put back because the next control up the chain converts from it
    // again. Otherwise local offsets would pile up with each parent.
    if (pointer && had_position) event.set_position(screen);
    bool used = accepted_;
    accepted_ = false;
    return used;
}

void Gui::deliver_pointer(InputEvent& event, Control* target) {
    // The wheel goes on up past controls that leave it, so a list scrolls over its buttons.
    auto* mb = dynamic_cast<InputEventMouseButton*>(&event);
    // The range test relies on the wheel buttons having consecutive values from WHEEL_UP to
    // WHEEL_RIGHT.
    bool wheel =
        mb && mb->button_index >= MouseButton::WHEEL_UP && mb->button_index <= MouseButton::WHEEL_RIGHT;
    bool stopped = false;
    WeakRef<Control> c(target);
    while (Control* ctl = c.get()) {
        if (ctl->mouse_filter_ != MouseFilter::IGNORE) {
            if (deliver_to(ctl, event, true)) {
                tree_.set_input_as_handled();
                return;
            }
            if (ctl->mouse_filter_ == MouseFilter::STOP) {
                stopped = true;
                if (!wheel) break;
            }
        }
        if (!c) break;
        c = ctl->parent_control();
    }
    // A STOP control uses up the event for the game even when no control accepted it. For the
    // wheel this waits until the parents have had their turn.
    if (stopped) tree_.set_input_as_handled();
}

void Gui::input(InputEvent& event) {
    // Picking needs final rectangles, so containers that changed since the last flush are laid out
    // first.
    flush_layout();
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        Vector2 pos = mb->get_position();
        Control* hit = pick(pos);
        bool wheel =
            mb->button_index >= MouseButton::WHEEL_UP && mb->button_index <= MouseButton::WHEEL_RIGHT;
        if (mb->is_pressed() && !wheel) {
            // A press outside the top popup closes it and goes no further.
            if (!popups_.empty()) {
                // A copy, because remove_popup destroys the entry while its close function is
                // still needed. Taking the popup off first also lets that function open or remove
                // popups itself.
                PopupEntry top = popups_.back();
                Control* popup = top.popup.get();
                if (popup && !inside(popup, hit)) {
                    remove_popup(popup);
                    if (top.close) top.close();
                    tree_.set_input_as_handled();
                    return;
                }
            }
            pressed_ = hit;
            if (hit && hit->get_focus_mode() != FocusMode::NONE) hit->grab_focus();
        }
        Control* target = hit;
        // Until the buttons are up, other button events go to the control that was pressed, even
        // with the pointer elsewhere. If it has been freed, the control under the pointer gets
        // them.
        if (!wheel && pressed_) target = pressed_.get();
        // Only the release that leaves no button down ends the press. The press is dropped before
        // delivery, so a handler sees it as over, and the hover is picked again afterwards because
        // the handler may have moved or removed controls.
        if (!mb->is_pressed() && !wheel && mb->button_mask == 0) {
            WeakRef<Control> keep(target);
            pressed_.reset();
            if (keep) deliver_pointer(event, keep.get());
            update_hover(pick(pos));
            return;
        }
        if (target) deliver_pointer(event, target);
        return;
    }
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        Control* hit = pick(mm->get_position());
        // The hover stays put during a press, so dragging across other controls doesn't light them
        // up.
        if (!pressed_) update_hover(hit);
        Control* target = pressed_ ? pressed_.get() : hit;
        if (target) deliver_pointer(event, target);
        return;
    }
    if (event.has_position()) return;
    if (auto* stick = dynamic_cast<InputEventJoypadMotion*>(&event); stick && !fresh_stick_push(*stick))
        return;

    bool used = false;
    // Starts at the focused control and climbs until one accepts. The weak reference is checked
    // after each delivery, since the parent of a freed control can't be read.
    WeakRef<Control> c(focus_.get());
    while (Control* ctl = c.get()) {
        if (deliver_to(ctl, event, false)) {
            used = true;
            break;
        }
        if (!c) break;
        c = ctl->parent_control();
    }
    // The focused control and its parents get ui_cancel before the popup stack does, so a field
    // inside a popup can use it for itself. One press closes one popup.
    if (!used && event.is_pressed() && event.is_action_pressed("ui_cancel") && !popups_.empty()) {
        PopupEntry top = popups_.back();
        remove_popup(top.popup.get());
        if (top.close) top.close();
        used = true;
    }
    if (!used) used = handle_focus_actions(event);
    if (used) tree_.set_input_as_handled();
}

bool Gui::fresh_stick_push(const InputEventJoypadMotion& event) {
    // A stick sends a stream of motions while held: only the push past the dead zone counts.
    bool fresh = false;
    // No early exit on a fresh push: each direction must update its held flag, or a later release
    // would go unnoticed. Staying pressed gives true once, then false until the direction has been
    // seen released.
    for (const char* action : {"ui_up", "ui_down", "ui_left", "ui_right"}) {
        Input::Match m = Input::get().match_event(event, action);
        if (!m.matched) continue;
        bool& held = stick_held_[action];
        if (m.pressed && !held) fresh = true;
        held = m.pressed;
    }
    return fresh;
}

bool Gui::handle_focus_actions(InputEvent& event) {
    if (!event.is_pressed()) return false;
    Control* from = focus_.get();
    // Tested ahead of ui_focus_next, so an event matching both actions moves back.
    const bool back = event.is_action_pressed("ui_focus_prev", true);
    if (!from) {
        // With nothing focused the actions are the game's, unless a trap or a screen holds the keys.
        Control* home = get_focus_trap();
        if (!home) home = focus_home_.get();
        if (!home || !home->is_visible_in_tree() || !is_focus_move(event)) return false;
        Control* to = edge_focusable(home, back);
        if (to) set_focus(to);
        return to != nullptr;
    }
    Control* to = nullptr;
    bool moved = false;
    if (back) {
        moved = true;
        to = from->find_prev_valid_focus();
    } else if (event.is_action_pressed("ui_focus_next", true)) {
        moved = true;
        to = from->find_next_valid_focus();
    } else {
        static constexpr std::pair<const char*, Side> dirs[] = {{"ui_up", Side::TOP},
                                                                {"ui_down", Side::BOTTOM},
                                                                {"ui_left", Side::LEFT},
                                                                {"ui_right", Side::RIGHT}};
        for (auto& [action, side] : dirs) {
            if (event.is_action_pressed(action, true)) {
                moved = true;
                to = from->find_valid_focus_neighbor(side);
                break;
            }
        }
    }
    if (!moved) return false;
    if (to && to != from) set_focus(to);
    // True even when the only target is the control that already has the focus: the key is used up
    // though nothing moves.
    return to != nullptr;
}

// Focus.

void Gui::set_focus(Control* c) {
    if (!c || c == focus_.get()) return;
    // Requests for a control outside the top trap are dropped without notice, as are those for one
    // hidden or outside the tree.
    if (Control* trap = get_focus_trap(); trap && !inside(trap, c)) return;
    if (!c->is_inside_tree() || !c->is_visible_in_tree()) return;
    WeakRef<Control> old = focus_;
    focus_ = c;
    if (Control* o = old.get()) {
        o->_focus_changed(false);
        o->queue_redraw();
        o->focus_exited.emit();
    }
    // Handlers of the old control may have moved the focus again or freed the new one. Going on
    // would announce a focus that no longer holds.
    if (focus_.get() != c) return;
    c->_focus_changed(true);
    c->queue_redraw();
    c->focus_entered.emit();
    focus_changed.emit(c);
}

void Gui::release_focus() {
    Control* old = focus_.get();
    if (!old) return;
    focus_.reset();
    old->_focus_changed(false);
    old->queue_redraw();
    old->focus_exited.emit();
    focus_changed.emit(nullptr);
}

void Gui::push_focus_trap(Control* root) {
    if (!root) return;
    // A root stands on the stack once at most, so pushing it again moves it to the top. The trap
    // is added before the focus moves, so set_focus already checks against it.
    remove_focus_trap(root);
    traps_.push_back({root, focus_});
    Control* f = focus_.get();
    if (!inside(root, f)) {
        Control* first =
            root->is_focusable(true)
                ? root
                : root->find_descendant<Control>([](const Control& k) { return k.is_focusable(true); });
        if (first)
            set_focus(first);
        else
            release_focus();
    }
}

void Gui::remove_focus_trap(Control* root) {
    for (size_t i = traps_.size(); i-- > 0;) {
        // Traps whose root has been freed are cleared out along with the one asked for.
        if (traps_[i].root.get() != root && traps_[i].root) continue;
        WeakRef<Control> previous = traps_[i].previous;
        bool was_top = i + 1 == traps_.size();
        traps_.erase(traps_.begin() + long(i));
        // Only the top trap hands the focus back, since one removed from the middle doesn't hold
        // it. The trap is erased first, because set_focus would otherwise refuse a control outside
        // it.
        if (was_top && root && previous && previous->is_visible_in_tree()) set_focus(previous.get());
    }
}

Control* Gui::get_focus_trap() const {
    for (size_t i = traps_.size(); i-- > 0;)
        if (Control* c = traps_[i].root.get(); c && c->is_inside_tree()) return c;
    return nullptr;
}

void Gui::push_popup(Control* popup, std::function<void()> close) {
    // Pushing a popup again moves it to the top with its new close function. The old function is
    // dropped without being called, as remove_popup only forgets entries.
    remove_popup(popup);
    popups_.push_back({popup, std::move(close)});
}

void Gui::remove_popup(Control* popup) {
    std::erase_if(popups_, [popup](const PopupEntry& e) { return !e.popup || e.popup.get() == popup; });
}

Control* Gui::get_top_popup() const {
    for (size_t i = popups_.size(); i-- > 0;)
        if (Control* c = popups_[i].popup.get()) return c;
    return nullptr;
}

// Layout.

void Gui::schedule_flush() {
    if (flush_scheduled_) return;
    flush_scheduled_ = true;
    tree_.call_deferred(this, [this] {
        // Lowered before the flush, so a sort queued by the layout itself can schedule another
        // call.
        flush_scheduled_ = false;
        flush_layout();
    });
}

void Gui::queue_sort(Control* c) {
    pending_sort_.push_back(c);
    schedule_flush();
}

void Gui::flush_layout() {
    if (flushing_) return;
    flushing_ = true;
    // Sorting a container may queue others, which the next round picks up. The limit of 64 rounds
    // ends layouts that keep queueing each other, and what is left waits for the next flush.
    for (int round = 0; round < 64 && !pending_sort_.empty(); ++round) {
        std::vector<std::pair<int, Container*>> batch;
        for (auto& w : pending_sort_)
            if (Control* queued = w.get(); queued && queued->is_container_)
                batch.push_back({depth_of(queued), static_cast<Container*>(queued)});
        pending_sort_.clear();
        // Parents come before children, because a parent's sort can resize a child container that
        // would otherwise be laid out twice.
        std::stable_sort(batch.begin(), batch.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<WeakRef<Container>> alive;
        alive.reserve(batch.size());
        for (auto& [d, c] : batch) alive.emplace_back(c);
        for (auto& w : alive) {
            Container* c = w.get();
            // A container queued several times is sorted on its first turn and skipped after that,
            // unless its flag was raised again. The weak references cover one freed by an earlier
            // sort in the same batch.
            if (!c || !c->sort_pending_) continue;
            c->sort_pending_ = false;
            if (!c->is_inside_tree()) continue;
            ++sort_count_;
            c->sort_now();
        }
    }
    flushing_ = false;
}

void install_ui_actions() {
    Input& input = Input::get();
    auto key = [](Key k, bool shift = false) {
        auto e = std::make_shared<InputEventKey>(k, true);
        e->shift = shift;
        return e;
    };
    auto joy = [](JoyButton b) { return std::make_shared<InputEventJoypadButton>(b, true); };
    auto axis = [](JoyAxis a, double v) { return std::make_shared<InputEventJoypadMotion>(a, v); };
    struct Entry {
        const char* action;
        std::vector<std::shared_ptr<InputEvent>> bindings;
    };
    std::vector<Entry> entries = {
        {"ui_accept", {key(Key::ENTER), key(Key::KP_ENTER), key(Key::SPACE), joy(JoyButton::A)}},
        {"ui_select", {key(Key::SPACE), joy(JoyButton::Y)}},
        {"ui_cancel", {key(Key::ESCAPE), joy(JoyButton::B)}},
        {"ui_focus_next", {key(Key::TAB)}},
        {"ui_focus_prev", {key(Key::TAB, true)}},
        {"ui_left", {key(Key::LEFT), joy(JoyButton::DPAD_LEFT), axis(JoyAxis::LEFT_X, -1)}},
        {"ui_right", {key(Key::RIGHT), joy(JoyButton::DPAD_RIGHT), axis(JoyAxis::LEFT_X, 1)}},
        {"ui_up", {key(Key::UP), joy(JoyButton::DPAD_UP), axis(JoyAxis::LEFT_Y, -1)}},
        {"ui_down", {key(Key::DOWN), joy(JoyButton::DPAD_DOWN), axis(JoyAxis::LEFT_Y, 1)}},
        {"ui_page_up", {key(Key::PAGE_UP)}},
        {"ui_page_down", {key(Key::PAGE_DOWN)}},
        {"ui_home", {key(Key::HOME)}},
        {"ui_end", {key(Key::END)}},
    };
    for (auto& e : entries) {
        // An action that already exists keeps its own bindings, even if it has none, so a
        // project's map must be filled before this call to take precedence.
        if (input.has_action(e.action)) continue;
        input.add_action(e.action);
        for (auto& b : e.bindings) input.action_add_event(e.action, b);
    }
}

}  // namespace eng
