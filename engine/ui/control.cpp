/*
 * Works out where a control sits, how it is cut when drawn, and how it joins the Gui. The
 * rectangle comes from four anchors, as fractions of the parent area, plus four offsets;
 * place_rect() grows it to the minimum size and set_rect_internal() stores it and passes the
 * change down to the children. Changes of minimum size travel the other way, up through parent
 * containers, which queue a layout. Under a clipping ancestor the drawing goes to a scratch canvas
 * first and is cut from there. Focus belongs to the Gui, which is found through the scene tree.
 */
#include "engine/ui/control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/ui/clip_canvas.h"
#include "engine/ui/container.h"
#include "engine/ui/gui.h"

namespace eng {

namespace {
constexpr std::string_view CONTROL_TYPES[] = {"Control"};

// Equal anchors on an axis pin the control to a point of the parent there; 0 and 1 stretch it
// across.
struct PresetAnchors {
    double l, t, r, b;
};
PresetAnchors preset_anchors(LayoutPreset p) {
    switch (p) {
        case LayoutPreset::TOP_LEFT: return {0, 0, 0, 0};
        case LayoutPreset::TOP_RIGHT: return {1, 0, 1, 0};
        case LayoutPreset::BOTTOM_LEFT: return {0, 1, 0, 1};
        case LayoutPreset::BOTTOM_RIGHT: return {1, 1, 1, 1};
        case LayoutPreset::CENTER_LEFT: return {0, 0.5, 0, 0.5};
        case LayoutPreset::CENTER_TOP: return {0.5, 0, 0.5, 0};
        case LayoutPreset::CENTER_RIGHT: return {1, 0.5, 1, 0.5};
        case LayoutPreset::CENTER_BOTTOM: return {0.5, 1, 0.5, 1};
        case LayoutPreset::CENTER: return {0.5, 0.5, 0.5, 0.5};
        case LayoutPreset::LEFT_WIDE: return {0, 0, 0, 1};
        case LayoutPreset::TOP_WIDE: return {0, 0, 1, 0};
        case LayoutPreset::RIGHT_WIDE: return {1, 0, 1, 1};
        case LayoutPreset::BOTTOM_WIDE: return {0, 1, 1, 1};
        case LayoutPreset::VCENTER_WIDE: return {0, 0.5, 1, 0.5};
        case LayoutPreset::HCENTER_WIDE: return {0.5, 0, 0.5, 1};
        case LayoutPreset::FULL_RECT: return {0, 0, 1, 1};
    }
    return {0, 0, 0, 0};
}
}  // namespace

Control::Control() {
    // The parent container is told on showing as well as hiding, because hidden children are left
    // out of its layout. A control that can no longer be seen must not keep the focus.
    visibility_changed.connect(this, [this] {
        if (auto* c = parent_container()) {
            c->update_minimum_size();
            c->queue_sort();
        }
        if (!is_visible_in_tree()) {
            if (has_focus()) release_focus();
            if (Gui* g = get_gui()) g->control_exiting(this);
        }
        _visibility_changed();
    });
}

Control::~Control() = default;

std::span<const std::string_view> Control::theme_types() const { return CONTROL_TYPES; }

Control* Control::parent_control() const {
    // A top-level control counts as having no parent control: in the tree it is laid out against
    // the viewport, and no ancestor clips it.
    if (is_set_as_top_level()) return nullptr;
    // The parent cannot change while in the tree (moving a node takes it out and back in).
    if (is_inside_tree()) return parent_cache_;
    return dynamic_cast<Control*>(get_parent());
}

Container* Control::parent_container() const {
    Control* parent = parent_control();
    // Container's constructor sets the flag, so the static cast is enough and no second dynamic
    // cast is paid for.
    return parent && parent->is_container_ ? static_cast<Container*>(parent) : nullptr;
}

Gui* Control::get_gui() const {
    SceneTree* tree = get_tree();
    return tree ? &Gui::of(*tree) : nullptr;
}

Vector2 Control::get_parent_area_size() const {
    if (Control* p = parent_control()) return p->rect_.size;
    if (Gui* g = get_gui()) return g->get_viewport_size();
    // Used while the control has neither a parent control nor a tree to ask; _enter_tree() has it
    // placed again.
    return {1408, 792};
}

// Layout.

void Control::set_anchor(Side side, double anchor, bool keep_offset) {
    int i = int(side);
    if (!keep_offset) {
        // The edge stays where it is on screen.
        Vector2 ps = get_parent_area_size();
        double extent = (i == 0 || i == 2) ? ps.x : ps.y;
        // In a parent 400 wide, moving the left anchor from 0 to 1 turns an offset of 100 into 100
        // - 400 = -300, and 400 - 300 is still 100.
        offset_[i] += (anchor_[i] - anchor) * extent;
    }
    anchor_[i] = anchor;
    apply_anchors();
}

void Control::set_offset(Side side, double offset) {
    offset_[int(side)] = offset;
    apply_anchors();
}

void Control::set_anchors_preset(LayoutPreset preset, bool keep_offsets) {
    PresetAnchors a = preset_anchors(preset);
    set_anchor(Side::LEFT, a.l, keep_offsets);
    set_anchor(Side::TOP, a.t, keep_offsets);
    set_anchor(Side::RIGHT, a.r, keep_offsets);
    set_anchor(Side::BOTTOM, a.b, keep_offsets);
}

// The offsets are worked out from the preset's anchors, not from anchor_, so the control lands in
// the preset's place only if it already has those anchors.
void Control::set_offsets_preset(LayoutPreset preset, PresetResize resize, double margin) {
    PresetAnchors a = preset_anchors(preset);
    Vector2 ps = get_parent_area_size();
    Vector2 min = get_combined_minimum_size();
    Vector2 size = min;
    if (resize == PresetResize::KEEP_WIDTH || resize == PresetResize::KEEP_SIZE) size.x = rect_.size.x;
    if (resize == PresetResize::KEEP_HEIGHT || resize == PresetResize::KEEP_SIZE) size.y = rect_.size.y;
    auto axis = [&](double lo, double hi, double extent, double len, double& out_lo, double& out_hi) {
        if (lo == hi) {
            // Pinned to a point: the box hangs inside from the edges, centred on the middle.
            double start = lo == 0 ? margin : (lo == 1 ? extent - margin - len : extent * lo - len * 0.5);
            out_lo = start - lo * extent;
            out_hi = start + len - hi * extent;
        } else {
            // On a stretched axis the margin is kept at both ends and the length plays no part.
            out_lo = margin;
            out_hi = -margin;
        }
    };
    axis(a.l, a.r, ps.x, size.x, offset_[0], offset_[2]);
    axis(a.t, a.b, ps.y, size.y, offset_[1], offset_[3]);
    apply_anchors();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset, PresetResize resize, double margin) {
    PresetAnchors a = preset_anchors(preset);
    // Stored directly, without the placing that set_anchor() does at each call, so the control
    // moves once, when its offsets are ready too.
    anchor_ = {a.l, a.t, a.r, a.b};
    set_offsets_preset(preset, resize, margin);
}

void Control::set_grow_direction_h(GrowDirection d) {
    grow_h_ = d;
    apply_anchors();
}
void Control::set_grow_direction_v(GrowDirection d) {
    grow_v_ = d;
    apply_anchors();
}

void Control::apply_anchors() {
    Vector2 ps = get_parent_area_size();
    // Each corner is found on its own: anchors 0 and 1 with offsets 10 and -10 in a parent 800
    // wide give 10 to 790.
    Vector2 a{anchor_[0] * ps.x + offset_[0], anchor_[1] * ps.y + offset_[1]};
    Vector2 b{anchor_[2] * ps.x + offset_[2], anchor_[3] * ps.y + offset_[3]};
    place_rect({a, b - a});
}

void Control::place_rect(Rect2 r) {
    Vector2 min = get_combined_minimum_size();
    // A length of 30 with a minimum of 50 lacks 20: BEGIN moves the start back by 20, BOTH by 10,
    // otherwise the far edge moves. Offsets are not touched, so the control returns to its asked
    // size once the minimum allows it.
    auto grow = [](double& pos, double& len, double min_len, GrowDirection d) {
        if (len >= min_len) return;
        double diff = min_len - len;
        if (d == GrowDirection::BEGIN) pos -= diff;
        if (d == GrowDirection::BOTH) pos -= diff * 0.5;
        len = min_len;
    };
    grow(r.position.x, r.size.x, min.x, grow_h_);
    grow(r.position.y, r.size.y, min.y, grow_v_);
    set_rect_internal(r);
}

void Control::set_rect_internal(Rect2 r) {
    Rect2 old = rect_;
    // An unchanged rectangle sends no signal and redraws nothing, which also lets repeated layout
    // passes come to rest.
    if (old == r) return;
    // Stored before anything is told, so signal handlers, _resized() and the children read the new
    // rectangle.
    rect_ = r;
    bool moved = old.position != r.position;
    bool resized_now = old.size != r.size;
    if (moved || resized_now) transform_changed();
    if (resized_now) {
        queue_redraw();
        // The clip box changed with the size, so what was cut to the old one must be drawn again.
        if (clip_) redraw_clipped_subtree();
        resized.emit();
        _resized();
        children_follow_anchors();
    }
    // A clip is cut when an item draws: moved under a clipping ancestor (scrolled), the item and
    // everything below it draw again against the clip where they now stand.
    if (moved && !resized_now && is_inside_tree() && clipped_by_ancestor()) {
        queue_redraw();
        redraw_clipped_subtree();
    }
}

void Control::children_follow_anchors() {
    // A container's children are placed by its _sort(); anchors would fight with that.
    if (is_container_) return;
    for (Node* n : get_children()) {
        auto* c = dynamic_cast<Control*>(n);
        if (c && !c->is_set_as_top_level()) c->apply_anchors();
    }
}

void Control::set_position(Vector2 p) {
    Vector2 ps = get_parent_area_size();
    Vector2 size = rect_.size;
    // The offsets are solved backwards from the wanted rectangle and the anchors stay, so the
    // control still follows later changes of the parent's size.
    offset_[0] = p.x - anchor_[0] * ps.x;
    offset_[1] = p.y - anchor_[1] * ps.y;
    offset_[2] = p.x + size.x - anchor_[2] * ps.x;
    offset_[3] = p.y + size.y - anchor_[3] * ps.y;
    // Placed as asked: the size worked back from the offsets differs in its last bits at fractional
    // positions, which would count as a resize (and a layout) on every step of a slide.
    place_rect({p, size});
}

void Control::set_size(Vector2 s) {
    Vector2 ps = get_parent_area_size();
    // Only the right and bottom edges are solved again; the top left corner holds.
    offset_[2] = rect_.position.x + s.x - anchor_[2] * ps.x;
    offset_[3] = rect_.position.y + s.y - anchor_[3] * ps.y;
    place_rect({rect_.position, s});
}

void Control::set_rect(const Rect2& r) {
    Vector2 ps = get_parent_area_size();
    offset_[0] = r.position.x - anchor_[0] * ps.x;
    offset_[1] = r.position.y - anchor_[1] * ps.y;
    offset_[2] = r.end().x - anchor_[2] * ps.x;
    offset_[3] = r.end().y - anchor_[3] * ps.y;
    place_rect(r);
}

void Control::fit_rect(const Rect2& r) {
    // With all anchors at 0 the offsets are the rectangle itself, independent of the parent's
    // size. A child placed by a container therefore loses the anchors it had.
    anchor_ = {0, 0, 0, 0};
    offset_ = {r.position.x, r.position.y, r.end().x, r.end().y};
    place_rect(r);
}

Vector2 Control::get_global_position() const { return get_global_transform().origin; }

void Control::set_global_position(Vector2 p) {
    Transform2D parent;
    // Without a parent item the transform stays the identity and the global point is taken as it
    // is.
    if (CanvasItem* pi = get_parent_item()) parent = pi->get_global_transform();
    set_position(parent.affine_inverse().xform(p));
}

void Control::set_pivot_offset(Vector2 p) {
    pivot_ = p;
    transform_changed();
}
void Control::set_rotation(double radians) {
    rotation_ = radians;
    transform_changed();
}
void Control::set_scale(Vector2 s) {
    scale_ = s;
    transform_changed();
}

Transform2D Control::get_transform() const {
    // With no rotation or scale the pivot has no effect, so the common case skips the
    // trigonometry.
    if (rotation_ == 0.0 && scale_ == Vector2(1, 1)) return Transform2D({1, 0}, {0, 1}, rect_.position);
    Transform2D t = Transform2D::from_parts({0, 0}, rotation_, scale_);
    // Chosen so that the pivot stays put: at position 100 with pivot 50 and scale 2 the origin is
    // 100 + 50 - 100 = 50, and the pivot lands on 50 + 2 * 50 = 150, as it would unscaled.
    t.origin = rect_.position + pivot_ - t.basis_xform(pivot_);
    return t;
}

void Control::set_custom_minimum_size(Vector2 s) {
    if (custom_min_ == s) return;
    custom_min_ = s;
    update_minimum_size();
}

Vector2 Control::get_combined_minimum_size() const {
    // Measured on demand and then kept, so whatever changes the result of _get_minimum_size() must
    // be followed by update_minimum_size().
    if (!min_valid_) {
        Vector2 own = _get_minimum_size();
        min_cache_ = {std::max(own.x, custom_min_.x), std::max(own.y, custom_min_.y)};
        min_valid_ = true;
    }
    return min_cache_;
}

void Control::update_minimum_size() {
    Vector2 before = min_cache_;
    bool was_valid = min_valid_;
    min_valid_ = false;
    // Measuring again refills the cache, and an equal result ends the update here. If the cache
    // was already invalid there is nothing to compare with, so a change is assumed.
    if (was_valid && get_combined_minimum_size() == before) return;
    minimum_size_changed.emit();
    if (auto* c = parent_container()) {
        // A container's minimum can depend on its children's, so the update climbs. It stops at
        // the first container whose own minimum is unchanged, but that one still lays out its
        // children.
        c->update_minimum_size();
        c->queue_sort();
    } else {
        // No container will place this control, so it grows or shrinks to the new minimum by
        // itself.
        apply_anchors();
    }
}

void Control::set_h_size_flags(uint32_t f) {
    if (h_flags_ == f) return;
    h_flags_ = f;
    size_flags_changed.emit();
    // Flags change how the slot is used and not the minimum size, so a new layout is enough.
    if (auto* c = parent_container()) c->queue_sort();
}
void Control::set_v_size_flags(uint32_t f) {
    if (v_flags_ == f) return;
    v_flags_ = f;
    size_flags_changed.emit();
    if (auto* c = parent_container()) c->queue_sort();
}
void Control::set_stretch_ratio(double r) {
    stretch_ratio_ = r;
    if (auto* c = parent_container()) c->queue_sort();
}

// Clipping.

void Control::set_clip_contents(bool on) {
    if (clip_ == on) return;
    clip_ = on;
    // The control's own drawing is not affected: get_clip_rect() starts at the parent, so a clip
    // cuts only what lies below it.
    redraw_clipped_subtree();
}

bool Control::clipped_by_ancestor() const {
    for (Control* p = parent_control(); p; p = p->parent_control())
        if (p->clip_) return true;
    return false;
}

std::optional<Rect2> Control::get_clip_rect() const {
    std::optional<Rect2> out;
    for (Control* p = parent_control(); p; p = p->parent_control()) {
        if (!p->clip_) continue;
        Transform2D t = p->get_global_transform();
        Rect2 local = p->get_local_rect();
        // The clip is the upright box around the four mapped corners, so under a rotated ancestor
        // it is larger than the ancestor's own shape.
        Rect2 box(t.xform(local.position), {});
        box = box.expand(t.xform({local.end().x, local.position.y}));
        box = box.expand(t.xform(local.end()));
        box = box.expand(t.xform({local.position.x, local.end().y}));
        if (!out) {
            out = box;
        } else {
            Vector2 a{std::max(out->position.x, box.position.x), std::max(out->position.y, box.position.y)};
            Vector2 b{std::min(out->end().x, box.end().x), std::min(out->end().y, box.end().y)};
            // Nested clips intersect. Where they do not meet the size is held at zero: 0 to 100
            // with 150 to 200 gives width max(0, 100 - 150) = 0.
            out = Rect2(a, {std::max(0.0, b.x - a.x), std::max(0.0, b.y - a.y)});
        }
    }
    return out;
}

void Control::redraw_clipped_subtree() {
    for (Node* n : get_children()) {
        // The walk ends at nodes that are not controls, just as parent_control() does when clips
        // are looked up.
        if (auto* c = dynamic_cast<Control*>(n)) {
            c->queue_redraw();
            c->redraw_clipped_subtree();
        }
    }
}

void Control::_draw(Canvas& canvas) {
    std::optional<Rect2> clip = is_inside_tree() ? get_clip_rect() : std::nullopt;
    if (!clip) {
        _draw_control(canvas);
        return;
    }
    // One scratch canvas serves every clipped control drawn again (the minimap, every frame); a
    // control drawn while another is being drawn takes its own.
    thread_local Canvas spare;
    thread_local bool spare_taken = false;
    Canvas own;
    Canvas& scratch = spare_taken ? own : spare;
    const bool took = !spare_taken;
    spare_taken = true;
    scratch.clear();
    _draw_control(scratch);
    const Transform2D to_clip = get_global_transform();
    // The swap replaces everything in `canvas`, so it is allowed only while that is still empty.
    if (canvas.is_empty() && fits_unclipped(scratch, to_clip, *clip)) {
        // Nothing to cut: the drawing is handed over as it is, and the emptied canvas kept for next time.
        std::swap(canvas, scratch);
        // Puts transform and material back to their defaults, so what _draw_control() last set
        // does not carry over to later drawing.
        canvas.draw_set_transform_matrix(Transform2D());
        canvas.draw_set_material(nullptr);
    } else {
        copy_clipped(scratch, canvas, to_clip, *clip);
    }
    scratch.clear();
    // Only the call that took the spare gives it back; a nested call must leave it marked for the
    // outer one.
    if (took) spare_taken = false;
}

// Input.

bool Control::has_point(Vector2 local) const { return get_local_rect().has_point(local); }

void Control::accept_event() {
    if (Gui* g = get_gui()) g->accepted_ = true;
}

Vector2 Control::to_local(Vector2 layer_point) const {
    return get_global_transform().affine_inverse().xform(layer_point);
}
Vector2 Control::to_global(Vector2 local_point) const { return get_global_transform().xform(local_point); }

Vector2 Control::get_local_mouse_position() const {
    Vector2 p = Input::get().get_mouse_position();
    // The pointer is first brought into the canvas layer's space, when there is a layer, because
    // to_local() expects a point there.
    if (CanvasLayer* layer = get_canvas_layer()) p = layer->get_transform().affine_inverse().xform(p);
    return to_local(p);
}

void Control::_gui_input(InputEvent&) {}

// Focus.

void Control::set_focus_mode(FocusMode m) {
    focus_mode_ = m;
    if (m == FocusMode::NONE && has_focus()) release_focus();
}

bool Control::is_focusable(bool by_keyboard) const {
    if (focus_mode_ == FocusMode::NONE) return false;
    // Keyboard focus needs ALL; other modes except NONE pass only when the request does not come
    // from the keyboard.
    if (by_keyboard && focus_mode_ != FocusMode::ALL) return false;
    return is_visible_in_tree() && _accepts_focus();
}

void Control::grab_focus() {
    if (focus_mode_ == FocusMode::NONE) return;
    // Outside a tree there is no Gui to hold the focus, so the call does nothing.
    if (Gui* g = get_gui()) g->set_focus(this);
}

void Control::release_focus() {
    Gui* g = get_gui();
    // Checking the owner keeps this control from dropping a focus that another one holds.
    if (g && g->get_focus_owner() == this) g->release_focus();
}

bool Control::has_focus() const {
    Gui* g = get_gui();
    return g && g->get_focus_owner() == this;
}

void Control::set_focus_neighbor(Side side, Control* neighbor) { focus_neighbor_[int(side)] = neighbor; }

// Tree.

void Control::_enter_tree() {
    CanvasItem::_enter_tree();
    // Must come before parent_control() and parent_container() are used below, as both read this
    // cache while inside the tree.
    parent_cache_ = dynamic_cast<Control*>(get_parent());
    Gui& g = Gui::of(*get_tree());
    gui_tree_ = get_tree()->get_instance_id();
    // Controls without a parent control, top-level ones included, are where the Gui's trees of
    // controls start.
    if (!parent_control()) g.register_root(this);
    // A size measured before entering is not reused; the next request measures it again.
    min_valid_ = false;
    if (auto* c = parent_container()) {
        c->update_minimum_size();
        c->queue_sort();
    } else {
        apply_anchors();
    }
}

void Control::_exit_tree() {
    if (Gui* g = get_gui()) {
        // Told while the control can still reach its tree, so the Gui can let go of it.
        g->control_exiting(this);
        g->unregister_root(this);
    }
    hovered_ = false;
    if (auto* c = parent_container()) {
        // The child is still listed in its parent here, but layout_children() skips it as exiting,
        // so its room is freed.
        c->update_minimum_size();
        c->queue_sort();
    }
}

}  // namespace eng
