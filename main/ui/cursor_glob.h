#pragma once

#include <cstddef>

#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

class MouseCursor;
class CursorState;

// The game's own pointer: which context it shows. Entries are pushed and popped by handle; the newest
// wins and an empty stack is the idle pointer. The stack lives with the run's interface node; with
// no such node in reach a call is logged once and does nothing.
class CursorGlob {
public:
    enum Context { IDLE, HOVER, CLICK, TARGETING, DRAGGING, BUSY };

    static constexpr LogTag Log{"[Cursor]"};
    static CursorGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // The cursor registers itself when ready; the facade forgets it when it leaves the tree.
    void register_cursor(MouseCursor& cursor);
    MouseCursor* get_cursor() const;

    int push_context(Context ctx);
    // Removes the newest entry with the handle (if any) and shows the top context again.
    void pop_context(int handle);
    Context top_context() const;
    size_t stack_size() const;

    // Hover over a button, and over the links of a rich text label, pushes HOVER while it lasts.
    void attach_hover_to(eng::Node& button);
    void attach_meta_hover_to(eng::Node& rich_text_label);
    void flash_click();

    bool is_hover_attached(const eng::Node& node) const;
    bool is_meta_hover_attached(const eng::Node& node) const;
    int click_flash_count() const;

private:
    CursorGlob() = default;
    // The run's cursor state; `call` names what is skipped in the one line logged when it is absent.
    CursorState* state(const char* call) const;
};

}  // namespace quib
