/*
 * Keeps a stack of pointer contexts and passes the newest one to the registered cursor after every
 * push and pop. Targeting signals and hovered controls push entries and keep the handles to remove
 * them later, so entries may be popped in any order. Hover callbacks hold a node id and a weak
 * reference to this state, and go through hold, release and forget, which keep at most one entry
 * per node.
 */
#include "main/ui/cursor/cursor_state.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/control.h"
#include "engine/ui/rich_text_label.h"
#include "main/targeting/targeting_glob.h"
#include "main/ui/cursor/mouse_cursor.h"

namespace quib {

CursorState::CursorState() {
    TargetingGlob::get().targeting_started.connect(
        this, [this] { targeting_handle_ = push_context(CursorGlob::TARGETING); });
    TargetingGlob::get().targeting_ended.connect(this, [this] {
        // Handles count up from 1, so popping the resting value -1 matches nothing and leaves the
        // stack as it was.
        pop_context(targeting_handle_);
        targeting_handle_ = -1;
    });
}

void CursorState::register_cursor(MouseCursor& cursor) {
    cursor_ = &cursor;
    eng::WeakRef<MouseCursor> ref(&cursor);
    cursor.tree_exiting.connect(this, [this, ref] {
        // Only the cursor still registered is cleared; one that was replaced earlier must not take
        // its successor with it when it leaves.
        if (cursor_.get() == ref.get()) cursor_.reset();
    });
    // A cursor arriving while contexts are already pushed takes on the top one now rather than at
    // the next change.
    apply_top_context();
}

MouseCursor* CursorState::cursor() const { return cursor_.get(); }

int CursorState::push_context(Context ctx) {
    const int handle = next_handle_++;
    stack_.emplace_back(handle, ctx);
    apply_top_context();
    return handle;
}

void CursorState::pop_context(int handle) {
    auto it = std::find_if(stack_.rbegin(), stack_.rend(), [&](const auto& e) { return e.first == handle; });
    // Turns the reverse iterator into the forward one that erase needs. For a match at index 1 of
    // three, it.base() points at index 2, and stepping on once first gives index 1.
    if (it != stack_.rend()) stack_.erase(std::next(it).base());
    apply_top_context();
}

void CursorState::apply_top_context() {
    if (MouseCursor* cursor = cursor_.get()) cursor->apply_context(top_context());
}

void CursorState::hold(Handles& handles, eng::ObjectId id) {
    auto it = handles.find(id);
    // A second enter without an exit pushes nothing, as the handle is already held; an id that was
    // forgotten has no entry and is ignored.
    if (it != handles.end() && it->second < 0) it->second = push_context(CursorGlob::HOVER);
}

void CursorState::release(Handles& handles, eng::ObjectId id) {
    auto it = handles.find(id);
    if (it == handles.end() || it->second < 0) return;
    const int handle = it->second;
    it->second = -1;
    pop_context(handle);
}

// Releases before erasing: a control removed while hovered may get no exit signal, and its HOVER
// entry would otherwise stay on the stack with its handle lost.
void CursorState::forget(Handles& handles, eng::ObjectId id) {
    release(handles, id);
    handles.erase(id);
}

void CursorState::attach_hover_to(eng::Node& button) {
    auto* control = dynamic_cast<eng::Control*>(&button);
    const eng::ObjectId id = button.get_instance_id();
    // Nodes that are not controls are skipped, and attaching twice does not connect the signals
    // twice.
    if (!control || hover_handles_.contains(id)) return;
    hover_handles_[id] = -1;
    // The control may outlive this state (a root scene freed around it): each call checks it is still here.
    eng::WeakRef<CursorState> self(this);
    control->mouse_entered.connect(control, [self, id] {
        if (CursorState* s = self.get()) s->hold(s->hover_handles_, id);
    });
    control->mouse_exited.connect(control, [self, id] {
        if (CursorState* s = self.get()) s->release(s->hover_handles_, id);
    });
    control->tree_exiting.connect(control, [self, id] {
        if (CursorState* s = self.get()) s->forget(s->hover_handles_, id);
    });
}

void CursorState::attach_meta_hover_to(eng::Node& rich_text_label) {
    auto* label = dynamic_cast<eng::RichTextLabel*>(&rich_text_label);
    const eng::ObjectId id = rich_text_label.get_instance_id();
    if (!label || meta_handles_.contains(id)) return;
    meta_handles_[id] = -1;
    eng::WeakRef<CursorState> self(this);
    label->meta_hover_started.connect(label, [self, id](const std::string&) {
        if (CursorState* s = self.get()) s->hold(s->meta_handles_, id);
    });
    label->meta_hover_ended.connect(label, [self, id](const std::string&) {
        if (CursorState* s = self.get()) s->release(s->meta_handles_, id);
    });
    label->tree_exiting.connect(label, [self, id] {
        if (CursorState* s = self.get()) s->forget(s->meta_handles_, id);
    });
}

void CursorState::flash_click() {
    // Counted even when no cursor is registered to show the flash.
    ++click_flashes_;
    if (MouseCursor* cursor = cursor_.get()) cursor->flash_click();
}

}  // namespace quib
