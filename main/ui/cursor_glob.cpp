#include "main/ui/cursor_glob.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/control.h"
#include "engine/ui/rich_text_label.h"
#include "main/dialogue/dia_glob.h"
#include "main/targeting/targeting_glob.h"
#include "main/ui/cursor/mouse_cursor.h"

namespace quib {

CursorGlob& CursorGlob::get() {
    static CursorGlob glob;
    return glob;
}

CursorGlob::CursorGlob() {
    Glob::get().add_facade_reset([this] { reset_state(); });
}

void CursorGlob::reset_state() {
    stack_.clear();
    targeting_handle_ = dialogue_handle_ = -1;
    hover_handles_.clear();
    meta_handles_.clear();
    apply_top_context();
}

void CursorGlob::connect_sources() {
    if (sources_connected_) return;
    sources_connected_ = true;
    TargetingGlob::get().targeting_started.connect([this] { targeting_handle_ = push_context(TARGETING); });
    TargetingGlob::get().targeting_ended.connect([this] {
        pop_context(targeting_handle_);
        targeting_handle_ = -1;
    });
    DiaGlob::get().foreground_started.connect(
        [this](DialogueHandle*) { dialogue_handle_ = push_context(BUSY); });
    DiaGlob::get().foreground_finished.connect([this](DialogueHandle*) {
        pop_context(dialogue_handle_);
        dialogue_handle_ = -1;
    });
}

void CursorGlob::register_cursor(MouseCursor& cursor) {
    connect_sources();
    cursor_ = &cursor;
    eng::WeakRef<MouseCursor> ref(&cursor);
    cursor.tree_exiting.connect(&cursor, [this, ref] {
        if (cursor_.get() == ref.get()) cursor_.reset();
    });
    apply_top_context();
}

MouseCursor* CursorGlob::get_cursor() const { return cursor_.get(); }

int CursorGlob::push_context(Context ctx) {
    connect_sources();
    const int handle = next_handle_++;
    stack_.emplace_back(handle, ctx);
    apply_top_context();
    return handle;
}

void CursorGlob::pop_context(int handle) {
    auto it = std::find_if(stack_.rbegin(), stack_.rend(), [&](const auto& e) { return e.first == handle; });
    if (it != stack_.rend()) stack_.erase(std::next(it).base());
    apply_top_context();
}

void CursorGlob::apply_top_context() {
    if (MouseCursor* cursor = cursor_.get()) cursor->apply_context(top_context());
}

namespace {

void release(std::map<eng::ObjectId, int>& handles, eng::ObjectId id) {
    auto it = handles.find(id);
    if (it == handles.end() || it->second < 0) return;
    const int handle = it->second;
    it->second = -1;
    CursorGlob::get().pop_context(handle);
}

}  // namespace

void CursorGlob::attach_hover_to(eng::Node& button) {
    auto* control = dynamic_cast<eng::Control*>(&button);
    const eng::ObjectId id = button.get_instance_id();
    if (!control || hover_handles_.contains(id)) return;
    hover_handles_[id] = -1;
    control->mouse_entered.connect(control, [this, id] {
        if (hover_handles_[id] < 0) hover_handles_[id] = push_context(HOVER);
    });
    control->mouse_exited.connect(control, [this, id] { release(hover_handles_, id); });
    control->tree_exiting.connect(control, [this, id] {
        release(hover_handles_, id);
        hover_handles_.erase(id);
    });
}

void CursorGlob::attach_meta_hover_to(eng::Node& rich_text_label) {
    auto* label = dynamic_cast<eng::RichTextLabel*>(&rich_text_label);
    const eng::ObjectId id = rich_text_label.get_instance_id();
    if (!label || meta_handles_.contains(id)) return;
    meta_handles_[id] = -1;
    label->meta_hover_started.connect(label, [this, id](const std::string&) {
        if (meta_handles_[id] < 0) meta_handles_[id] = push_context(HOVER);
    });
    label->meta_hover_ended.connect(label, [this, id](const std::string&) { release(meta_handles_, id); });
    label->tree_exiting.connect(label, [this, id] {
        release(meta_handles_, id);
        meta_handles_.erase(id);
    });
}

void CursorGlob::flash_click() {
    ++click_flashes_;
    if (MouseCursor* cursor = cursor_.get()) cursor->flash_click();
}

bool CursorGlob::is_hover_attached(const eng::Node& node) const {
    return hover_handles_.contains(node.get_instance_id());
}

bool CursorGlob::is_meta_hover_attached(const eng::Node& node) const {
    return meta_handles_.contains(node.get_instance_id());
}

}  // namespace quib
