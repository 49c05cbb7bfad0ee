/*
 * Forwards pointer calls to the cursor state held by the run's interface node, keeping no stack of
 * its own. Calls that change something go through state(), which names the call for the log; the
 * plain queries look the node up directly and answer with a neutral value when there is none.
 */
#include "main/ui/cursor_glob.h"

#include "main/ui/cursor/cursor_state.h"
#include "main/ui/ui_system.h"

namespace quib {

CursorGlob& CursorGlob::get() {
    // Built on the first call and shared by every caller afterwards.
    static CursorGlob glob;
    return glob;
}

CursorState* CursorGlob::state(const char* call) const {
    UiSystem* ui = Glob::get().owner<UiSystem>(Log, call);
    return ui ? &ui->cursor : nullptr;
}

void CursorGlob::register_cursor(MouseCursor& cursor) {
    if (CursorState* s = state("register_cursor")) s->register_cursor(cursor);
}

MouseCursor* CursorGlob::get_cursor() const {
    const UiSystem* ui = Glob::get().system<UiSystem>();
    return ui ? ui->cursor.cursor() : nullptr;
}

int CursorGlob::push_context(Context ctx) {
    CursorState* s = state("push_context");
    // Without a state the caller gets -1, which matches no entry because real handles start at 1,
    // so it can be passed to pop_context later without removing anything.
    return s ? s->push_context(ctx) : -1;
}

void CursorGlob::pop_context(int handle) {
    if (CursorState* s = state("pop_context")) s->pop_context(handle);
}

CursorGlob::Context CursorGlob::top_context() const {
    const UiSystem* ui = Glob::get().system<UiSystem>();
    // The same answer as an empty stack, so callers need no separate case for a missing interface
    // node.
    return ui ? ui->cursor.top_context() : IDLE;
}

size_t CursorGlob::stack_size() const {
    const UiSystem* ui = Glob::get().system<UiSystem>();
    return ui ? ui->cursor.stack_size() : 0;
}

void CursorGlob::attach_hover_to(eng::Node& button) {
    if (CursorState* s = state("attach_hover_to")) s->attach_hover_to(button);
}

void CursorGlob::attach_meta_hover_to(eng::Node& rich_text_label) {
    if (CursorState* s = state("attach_meta_hover_to")) s->attach_meta_hover_to(rich_text_label);
}

void CursorGlob::flash_click() {
    if (CursorState* s = state("flash_click")) s->flash_click();
}

bool CursorGlob::is_hover_attached(const eng::Node& node) const {
    const UiSystem* ui = Glob::get().system<UiSystem>();
    return ui && ui->cursor.is_hover_attached(node);
}

bool CursorGlob::is_meta_hover_attached(const eng::Node& node) const {
    const UiSystem* ui = Glob::get().system<UiSystem>();
    return ui && ui->cursor.is_meta_hover_attached(node);
}

int CursorGlob::click_flash_count() const {
    const UiSystem* ui = Glob::get().system<UiSystem>();
    return ui ? ui->cursor.click_flash_count() : 0;
}

}  // namespace quib
