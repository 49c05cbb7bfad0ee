/*
 * Runs the button's closing animation on its own press signal and emits pressed_complete once the
 * tween has finished.
 */
#include "main/ui/widget/close_menu_button.h"

namespace quib {

CloseMenuButton::CloseMenuButton() {
    set_by_id = UiColor::BUTTON_CANCEL;
    set_button_text("X");
    pressed.connect(this, &CloseMenuButton::on_pressed);
}

void CloseMenuButton::on_pressed() {
    if (is_disabled()) return;
    set_disabled(true);
    // Scaling works around the pivot, so it is centred from the current size on each press;
    // otherwise the button would grow towards one corner.
    set_pivot_offset(get_size() * 0.5);
    tween_ = create_tween();
    tween_->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, VectorMax,
                           CloseTweenTime * 0.5);
    tween_->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, VectorMin,
                           CloseTweenTime * 0.5);
    tween_->finished.connect(this, [this] { pressed_complete.emit(); });
}

}  // namespace quib
