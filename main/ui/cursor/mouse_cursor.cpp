#include "main/ui/cursor/mouse_cursor.h"

#include "engine/input/input.h"

namespace quib {

const char* MouseCursor::anim_for(CursorGlob::Context ctx) {
    switch (ctx) {
        case CursorGlob::HOVER: return "hover";
        case CursorGlob::TARGETING: return "targeting";
        case CursorGlob::DRAGGING: return "dragging";
        case CursorGlob::BUSY: return "busy";
        default: return "idle";
    }
}

MouseCursor::MouseCursor() {
    set_as_top_level(true);
    set_z_as_relative(false);
    set_z_index(4000);
    animation_completed.connect(this, &MouseCursor::on_animation_completed);
    // The skeleton-data-loaded notice: a figure that arrives late starts at idle.
    figure_changed.connect(this, &MouseCursor::initialise);
}

void MouseCursor::_ready() {
    if (load_figure_on_ready && !get_figure()) set_figure_path(CursorFigurePath);
    CursorGlob::get().register_cursor(*this);
}

eng::TrackEntryRef MouseCursor::get_current(Track track) {
    eng::AnimationState* state = get_animation_state();
    return state ? state->get_current(track) : nullptr;
}

void MouseCursor::initialise() {
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    state->set_animation(MAIN, "idle", true);
    current_ = "idle";
    pending_.clear();
    reversing_ = false;
}

void MouseCursor::_process(double delta) {
    if (follow_pointer) set_position(eng::Input::get().get_mouse_position());
    SkeletalSprite::_process(delta);
}

void MouseCursor::apply_context(CursorGlob::Context ctx) {
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    const std::string target = anim_for(ctx);
    const bool at_idle = current_ == "idle" || current_.empty();
    if (at_idle && target == "idle") return;
    if (at_idle) {
        state->set_animation(MAIN, target, true);
        current_ = target;
        return;
    }
    if (target == current_ && !reversing_) return;
    pending_ = target;
    if (reversing_) return;
    if (eng::TrackEntryRef back = state->set_animation(MAIN, current_, false)) back->set_reverse(true);
    reversing_ = true;
}

void MouseCursor::flash_click() {
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    state->set_animation(FLASH, CLICK_ANIM, false);
    state->add_empty_animation(FLASH, FLASH_EMPTY_MIX, 0.0);
}

void MouseCursor::on_animation_completed(const eng::TrackEntryRef& entry, int track) {
    if (track != MAIN || !entry || !entry->get_reverse()) return;
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    reversing_ = false;
    const std::string next = !pending_.empty() && pending_ != "idle" ? pending_ : "idle";
    state->set_animation(MAIN, next, true);
    current_ = next;
    pending_.clear();
}

}  // namespace quib
