/*
 * Turns the current context into a looping animation on the main track, with click flashes on a
 * track above it. Changing away from a non-idle loop is a two-step affair: apply_context plays the
 * loop backwards and notes the target, and the completion handler starts that target.
 */
#include "main/ui/cursor/mouse_cursor.h"

#include "engine/input/input.h"
#include "main/ui/glyph/glyph_art.h"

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
}

void MouseCursor::_ready() {
    // The figure must be there before registering, because registration applies the top context at
    // once and apply_context ignores it without data.
    if (load_data_on_ready && !has_sprite_data()) set_sprite_data(glyph_art::make_cursor_data());
    CursorGlob::get().register_cursor(*this);
}

void MouseCursor::initialise() {
    if (!has_sprite_data()) return;
    set_animation(MAIN, "idle", true);
    current_ = "idle";
    pending_.clear();
    reversing_ = false;
}

void MouseCursor::_process(double delta) {
    if (follow_pointer) set_position(eng::Input::get().get_mouse_position());
    FrameSprite::_process(delta);
}

void MouseCursor::apply_context(CursorGlob::Context ctx) {
    if (!has_sprite_data()) return;
    const std::string target = anim_for(ctx);
    const bool at_idle = current_ == "idle" || current_.empty();
    if (at_idle && target == "idle") return;
    if (at_idle) {
        set_animation(MAIN, target, true);
        current_ = target;
        return;
    }
    if (target == current_ && !reversing_) return;
    // During a reversal only the target is replaced, so the latest wins: hover to targeting, then
    // busy before the reversal ends, goes straight from hover to busy.
    pending_ = target;
    if (reversing_) return;
    // Played without looping, so that it ends in a single backwards completion.
    set_animation(MAIN, current_, false, true);
    reversing_ = true;
}

void MouseCursor::flash_click() {
    if (!has_sprite_data()) return;
    set_animation(FLASH, CLICK_ANIM, false);
    add_empty_animation(FLASH, FLASH_EMPTY_MIX);
}

void MouseCursor::on_animation_completed(int track, const std::string&, bool reversed) {
    // Forward loops report every pass and the flash track reports too; only the main track's
    // backwards pass ends a change.
    if (track != MAIN || !reversed) return;
    reversing_ = false;
    const std::string next = !pending_.empty() && pending_ != "idle" ? pending_ : "idle";
    set_animation(MAIN, next, true);
    current_ = next;
    pending_.clear();
}

}  // namespace quib
