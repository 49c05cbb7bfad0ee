/*
 * Turns pointer and ui_accept events into held and pressed states and the signals that go with
 * them. Input goes through down() and up(), which call press() at the moment the action mode
 * selects. State changes end in apply_pressed(), which also releases the other buttons of the
 * group. Handlers may free the button, so weak references to it are checked after several of the
 * emits.
 */
#include "engine/ui/base_button.h"

#include <algorithm>

#include "engine/input/input_events.h"

namespace eng {

BaseButton* ButtonGroup::get_pressed_button() const {
    for (auto& b : buttons_)
        if (b && b->is_pressed()) return b.get();
    return nullptr;
}

std::vector<BaseButton*> ButtonGroup::get_buttons() const {
    std::vector<BaseButton*> out;
    for (auto& b : buttons_)
        if (b) out.push_back(b.get());
    return out;
}

BaseButton::BaseButton() { set_focus_mode(FocusMode::ALL); }

BaseButton::~BaseButton() {
    // Drops this button from its group and clears out expired entries in the same pass.
    if (group_)
        std::erase_if(group_->buttons_,
                      [this](const WeakRef<BaseButton>& b) { return !b || b.get() == this; });
}

void BaseButton::set_toggle_mode(bool on) {
    toggle_mode_ = on;
    // Without toggle mode nothing could release the button again, so it is released here, without
    // a signal.
    if (!on && pressed_) apply_pressed(false, false);
}

void BaseButton::set_button_group(ButtonGroupRef group) {
    if (group_)
        std::erase_if(group_->buttons_,
                      [this](const WeakRef<BaseButton>& b) { return !b || b.get() == this; });
    group_ = std::move(group);
    if (group_) {
        group_->buttons_.push_back(this);
        toggle_mode_ = true;
    }
}

void BaseButton::apply_pressed(bool on, bool emit) {
    if (pressed_ == on) return;
    pressed_ = on;
    queue_redraw();
    // Releasing the others recurses with on false, which never enters this branch. With A pressed
    // and B clicked, A emits toggled(false) before B emits toggled(true).
    if (on && group_) {
        for (BaseButton* other : group_->get_buttons())
            if (other != this && other->pressed_) other->apply_pressed(false, emit);
    }
    if (emit) {
        _toggled(on);
        toggled.emit(on);
    }
}

void BaseButton::set_pressed(bool on) {
    if (!toggle_mode_) return;
    apply_pressed(on, true);
}

void BaseButton::set_pressed_no_signal(bool on) {
    if (!toggle_mode_) return;
    apply_pressed(on, false);
}

void BaseButton::set_disabled(bool on) {
    if (disabled_ == on) return;
    disabled_ = on;
    // Forgetting the hold means a release that arrives later does not fire.
    held_ = false;
    if (on && has_focus()) release_focus();
    queue_redraw();
}

BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled_) return DrawMode::DISABLED;
    bool down = held_ || pressed_;
    if (down) return is_hovered() && !held_ ? DrawMode::HOVER_PRESSED : DrawMode::PRESSED;
    return is_hovered() ? DrawMode::HOVER : DrawMode::NORMAL;
}

void BaseButton::press() {
    if (disabled_) return;
    WeakRef<BaseButton> self(this);
    if (toggle_mode_) {
        // A kept button skips toggled, but pressed is still emitted below.
        bool keep = group_ && pressed_ && !group_->allow_unpress;
        if (!keep) apply_pressed(!pressed_, true);
    }
    if (!self) return;
    _pressed();
    pressed.emit();
    if (self && group_) group_->pressed.emit(this);
}

void BaseButton::down() {
    held_ = true;
    queue_redraw();
    WeakRef<BaseButton> self(this);
    button_down.emit();
    if (self && action_mode_ == ActionMode::BUTTON_PRESS) press();
}

void BaseButton::up(bool fire) {
    held_ = false;
    queue_redraw();
    WeakRef<BaseButton> self(this);
    if (fire && action_mode_ == ActionMode::BUTTON_RELEASE) press();
    if (self) button_up.emit();
}

void BaseButton::_focus_changed(bool on) {
    // Losing focus cancels a key hold without pressing or emitting button_up.
    if (!on && held_by_key_) {
        held_by_key_ = false;
        held_ = false;
    }
    queue_redraw();
}

void BaseButton::_gui_input(InputEvent& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (mb->button_index != MouseButton::LEFT) return;
        // Accepted before the disabled check, so a disabled button still consumes the click.
        accept_event();
        if (disabled_) return;
        if (mb->is_pressed()) {
            down();
        } else if (held_) {
            // Releasing outside the button cancels the press, but button_up is still emitted.
            up(has_point(mb->get_position()));
        }
        return;
    }
    if (dynamic_cast<InputEventMouseMotion*>(&event)) return;
    if (event.is_action("ui_accept")) {
        if (disabled_) return;
        if (event.is_pressed() && !event.is_echo() && !held_) {
            held_by_key_ = true;
            down();
            accept_event();
        } else if (!event.is_pressed() && held_by_key_) {
            held_by_key_ = false;
            up(true);
            accept_event();
        }
    }
}

}  // namespace eng
