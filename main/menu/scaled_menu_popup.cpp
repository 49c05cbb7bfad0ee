/*
 * Grows and shrinks a popup's content around its centre and frees the popup once it has closed.
 * The constructor builds the content node, open() drives its scale from 0 to 1, and close() hands
 * over to a coroutine that runs it back to 0 before the base class closes. One tween slot serves
 * both directions, so a new motion kills the one before it.
 */
#include "main/menu/scaled_menu_popup.h"

#include "main/glob.h"
#include "main/ui/ui_build.h"

namespace quib {

ScaledMenuPopup::ScaledMenuPopup(double scale_time, Motion opening, Motion closing)
    : scale_time_(scale_time), opening_(opening), closing_motion_(closing) {
    content_ = add_unique<eng::Control>(*this, *this, "Content");
    content_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    content_->set_mouse_filter(eng::MouseFilter::IGNORE);
    content_->set_pivot_offset(Glob::FullGameSizeVector * 0.5);
}

void ScaledMenuPopup::_ready() {
    ModalPopup::_ready();
    if (animate_open) content_->set_scale({0, 0});
}

void ScaledMenuPopup::open() {
    if (is_open() || closing_) return;
    ModalPopup::open();
    if (!animate_open) {
        content_->set_scale({1, 1});
        return;
    }
    if (scale_tween_) scale_tween_->kill();
    scale_tween_ = create_tween();
    scale_tween_
        ->tween_property(content_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{1, 1},
                         scale_time_)
        .set_trans(opening_.trans)
        .set_ease(opening_.ease);
}

void ScaledMenuPopup::close() {
    if (closing_ || !is_open()) return;
    // Set before the coroutine starts, so a second close() or an open() during the shrink returns
    // early instead of starting another motion.
    closing_ = true;
    shrink_and_close();
}

eng::Task<void> ScaledMenuPopup::shrink_and_close() {
    if (animate_open) {
        if (scale_tween_) scale_tween_->kill();
        scale_tween_ = create_tween();
        scale_tween_
            ->tween_property(content_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{0, 0},
                             scale_time_)
            .set_trans(closing_motion_.trans)
            .set_ease(closing_motion_.ease);
        co_await *scale_tween_;
    }
    ModalPopup::close();
    queue_free();
}

void ScaledMenuPopup::close_now() {
    closing_ = true;
    if (scale_tween_) scale_tween_->kill();
    ModalPopup::close();
    queue_free();
}

}  // namespace quib
