/*
 * Finds the key to wrap when the node becomes ready, looking at set_key's key, then the holder,
 * then the node's own children, and ties the whole slot's lifetime to the end of that key's outro.
 */
#include "main/ui/glyph/key_control_node.h"

#include "main/ui/glyph/input_key.h"

namespace quib {

KeyControlNode::KeyControlNode() {
    set_mouse_filter(eng::MouseFilter::IGNORE);
    holder_ = create_child<eng::Control>();
    holder_->set_name("Holder");
    holder_->set_unique_name_in_owner(true);
    holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    holder_->set_anchors_preset(eng::LayoutPreset::CENTER, true);
}

void KeyControlNode::set_key(std::unique_ptr<InputKey> key) { pending_ = std::move(key); }

void KeyControlNode::_ready() {
    if (pending_) {
        key_ = static_cast<InputKey*>(holder_->add_child(std::move(pending_)));
    } else if (!holder_->get_children().empty()) {
        key_ = dynamic_cast<InputKey*>(holder_->get_children().front());
    } else {
        // A screen's file cannot reach the holder, so it places the key beside it.
        for (eng::Node* child : get_children()) {
            if (auto* key = dynamic_cast<InputKey*>(child)) {
                key->reparent(holder_, false);
                key_ = key;
                break;
            }
        }
    }
    InputKey* key = key_.get();
    // With no key, or one outside the tree, nothing is connected and the key's free_on_deinit
    // stays as it was.
    if (!key || !key->is_inside_tree()) return;
    // The wrapper frees the key along with itself on deinit_complete, so the key must not free
    // itself as well.
    key->free_on_deinit = false;
    key->deinit_complete.connect(this, [this] { queue_free(); });
}

}  // namespace quib
