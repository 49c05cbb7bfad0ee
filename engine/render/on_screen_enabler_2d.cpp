/*
 * Compares a rectangle with the camera's view each frame and disables or restores a target node
 * when the result changes. The last result and the target's former process mode are kept between
 * checks, so an unchanged state does nothing.
 */
#include "engine/render/on_screen_enabler_2d.h"

#include "engine/core/scene_tree.h"
#include "engine/render/renderer.h"

namespace eng {

OnScreenEnabler2D::OnScreenEnabler2D() {
    // A disabled parent must not stop the node that switches it back on.
    set_process_mode(ProcessMode::ALWAYS);
}

void OnScreenEnabler2D::set_target(ObjectRef target) {
    // An id that does not lead to a node leaves the reference empty, and target_node then falls
    // back to the parent.
    target_ = WeakRef<Node>(dynamic_cast<Node*>(object_from_id(target.id)));
}

ObjectRef OnScreenEnabler2D::get_target() const {
    Node* n = target_.get();
    return ObjectRef{n ? n->get_instance_id() : 0};
}

Node* OnScreenEnabler2D::target_node() const {
    if (Node* n = target_.get()) return n;
    return get_parent();
}

void OnScreenEnabler2D::_ready() { update_on_screen(); }

void OnScreenEnabler2D::_process(double) { update_on_screen(); }

void OnScreenEnabler2D::update_on_screen() {
    if (!is_inside_tree()) return;
    Transform2D to_screen =
        Renderer::compute_canvas_transform(get_tree(), view_size_) * get_global_transform();
    // All four corners are transformed, because under rotation two opposite ones would not bound
    // the rectangle.
    Rect2 box(to_screen.xform(rect_.position), {});
    box = box.expand(to_screen.xform({rect_.end().x, rect_.position.y}));
    box = box.expand(to_screen.xform(rect_.end()));
    box = box.expand(to_screen.xform({rect_.position.x, rect_.end().y}));
    bool seen = box.intersects(Rect2({}, view_size_));
    // The first check always goes on, so a signal is emitted even when the state equals the
    // initial value.
    if (checked_ && seen == on_screen_) return;
    checked_ = true;
    on_screen_ = seen;
    // The target gets back the mode it had, so a node that always runs keeps running.
    if (Node* target = target_node()) {
        // The flag keeps the saved mode from being overwritten with DISABLED.
        if (!seen && !switched_off_) {
            mode_before_ = target->get_process_mode();
            target->set_process_mode(ProcessMode::DISABLED);
            switched_off_ = true;
        } else if (seen && switched_off_) {
            target->set_process_mode(mode_before_);
            switched_off_ = false;
        }
    }
    if (seen)
        screen_entered.emit();
    else
        screen_exited.emit();
}

}  // namespace eng
