#pragma once

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

class MouseCursor;

// The game's own pointer: which context it shows. Entries are pushed and popped by handle; the newest
// wins and an empty stack is the idle pointer.
class CursorGlob {
public:
    enum Context { IDLE, HOVER, CLICK, TARGETING, DRAGGING, BUSY };

    static CursorGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // The cursor registers itself when ready; the facade forgets it when it leaves the tree.
    void register_cursor(MouseCursor& cursor);
    MouseCursor* get_cursor() const;

    int push_context(Context ctx);
    // Removes the newest entry with the handle (if any) and shows the top context again.
    void pop_context(int handle);
    Context top_context() const { return stack_.empty() ? IDLE : stack_.back().second; }
    size_t stack_size() const { return stack_.size(); }

    // Hover over a button, and over the links of a rich text label, pushes HOVER while it lasts.
    void attach_hover_to(eng::Node& button);
    void attach_meta_hover_to(eng::Node& rich_text_label);
    void flash_click();

    bool is_hover_attached(const eng::Node& node) const;
    bool is_meta_hover_attached(const eng::Node& node) const;
    int click_flash_count() const { return click_flashes_; }

private:
    CursorGlob();
    void apply_top_context();
    void connect_sources();
    void reset_state();

    eng::WeakRef<MouseCursor> cursor_;
    std::vector<std::pair<int, Context>> stack_;
    int next_handle_ = 1;
    int targeting_handle_ = -1;
    int dialogue_handle_ = -1;
    bool sources_connected_ = false;
    // Held handles of hovered controls and labels by node id, -1 when none is held.
    std::map<eng::ObjectId, int> hover_handles_;
    std::map<eng::ObjectId, int> meta_handles_;
    int click_flashes_ = 0;
};

}  // namespace quib
