#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "main/ui/cursor_glob.h"

namespace eng {
class Node;
}

namespace quib {

class MouseCursor;

// The cursor's context stack, its hover handles and the drawn cursor it shows them on. It lives
// with the run's interface node, so a button kept across a session reset keeps its hover and a
// new root scene starts with an empty stack.
class CursorState : public eng::Object {
public:
    using Context = CursorGlob::Context;

    // Listens to the targeting signals for as long as it lives; the dialogue pushes its busy look itself.
    CursorState();

    void register_cursor(MouseCursor& cursor);
    MouseCursor* cursor() const;

    int push_context(Context ctx);
    void pop_context(int handle);
    Context top_context() const { return stack_.empty() ? CursorGlob::IDLE : stack_.back().second; }
    size_t stack_size() const { return stack_.size(); }

    void attach_hover_to(eng::Node& button);
    void attach_meta_hover_to(eng::Node& rich_text_label);
    void flash_click();

    bool is_hover_attached(const eng::Node& node) const {
        return hover_handles_.contains(node.get_instance_id());
    }
    bool is_meta_hover_attached(const eng::Node& node) const {
        return meta_handles_.contains(node.get_instance_id());
    }
    int click_flash_count() const { return click_flashes_; }

private:
    using Handles = std::map<eng::ObjectId, int>;
    void apply_top_context();
    void hold(Handles& handles, eng::ObjectId id);
    void release(Handles& handles, eng::ObjectId id);
    void forget(Handles& handles, eng::ObjectId id);

    eng::WeakRef<MouseCursor> cursor_;
    std::vector<std::pair<int, Context>> stack_;
    int next_handle_ = 1;
    int targeting_handle_ = -1;
    // Held handles of hovered controls and labels by node id, -1 when none is held.
    Handles hover_handles_;
    Handles meta_handles_;
    int click_flashes_ = 0;
};

}  // namespace quib
