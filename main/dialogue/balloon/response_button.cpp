/*
 * Lays a text label over a nine-patch button and, once the text is in place, sets the button's
 * minimum height from it.
 */
#include "main/dialogue/balloon/response_button.h"

#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

DialogueResponseButton::DialogueResponseButton() {
    set_name("DialogueResponseButton");
    set_focus_mode(eng::FocusMode::ALL);
    label_ = add_unique<QuibTextLabel>(*this, *this, "QuibText");
    label_->set_font_size_id(FontGlob::XX_SMALL);
    label_->set_fit_content(true);
    label_->set_autowrap(true);
    label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    label_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    label_->set_offset(eng::Side::LEFT, 14);
    label_->set_offset(eng::Side::RIGHT, -14);
    // The 9 above the text is half of _MARGIN_Y, which leaves the same below: content 40 high
    // gives a button of 58.
    label_->set_offset(eng::Side::TOP, 9);
}

void DialogueResponseButton::_ready() {
    NinePatchButton::_ready();
    label_->set_text(text_);
    fit_height();
}

eng::Task<void> DialogueResponseButton::fit_height() {
    // The wrapped height is read a frame later, when the label has had a chance to lay out its
    // text at its real width.
    co_await eng::next_frame();
    if (!is_inside_tree()) co_return;
    set_custom_minimum_size({get_custom_minimum_size().x, label_->get_content_height() + _MARGIN_Y});
}

}  // namespace quib
