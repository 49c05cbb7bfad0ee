/*
 * Keeps a list of strings and a selected index, and shows the selected string, or the placeholder
 * when nothing is selected, as the button's own text. Changes to the items, selection or
 * placeholder end in refresh_label, so the text follows the state. A press passes a copy of the
 * items to the child popup, whose item_chosen signal returns to on_item_chosen, the one place that
 * emits item_selected.
 */
#include "main/ui/nine_patch/nine_patch_option_button.h"

#include "main/ui/nine_patch/nine_patch_option_popup.h"

namespace quib {

NinePatchOptionButton::NinePatchOptionButton() {
    popup_ = create_child<NinePatchOptionPopup>();
    popup_->set_name("OptionPopup");
    popup_->set_unique_name_in_owner(true);
    popup_->item_chosen.connect(this, &NinePatchOptionButton::on_item_chosen);
}

void NinePatchOptionButton::_ready() {
    NinePatchButton::_ready();
    refresh_label();
}

void NinePatchOptionButton::set_placeholder_text(std::string text) {
    placeholder_text_ = std::move(text);
    refresh_label();
}

void NinePatchOptionButton::set_items(std::vector<std::string> items) {
    items_ = std::move(items);
    // A selection past the new end first becomes -1, which lets the next line move it to 0: index
    // 5 with three new items ends at 0, not 2.
    if (selected_ >= get_item_count()) selected_ = -1;
    if (selected_ == -1 && !items_.empty()) selected_ = 0;
    refresh_label();
}

void NinePatchOptionButton::add_item(std::string text) {
    items_.push_back(std::move(text));
    if (selected_ == -1 && items_.size() == 1) selected_ = 0;
    refresh_label();
}

void NinePatchOptionButton::clear() {
    items_.clear();
    selected_ = -1;
    refresh_label();
}

void NinePatchOptionButton::select(int idx) {
    if (idx < -1 || idx >= get_item_count()) return;
    selected_ = idx;
    refresh_label();
}

std::string NinePatchOptionButton::get_item_text(int idx) const {
    return idx >= 0 && idx < get_item_count() ? items_[idx] : std::string();
}

void NinePatchOptionButton::refresh_label() {
    set_button_text(selected_ >= 0 && selected_ < get_item_count() ? items_[selected_] : placeholder_text_);
}

void NinePatchOptionButton::_pressed() {
    NinePatchButton::_pressed();
    if (items_.empty()) return;
    popup_->show_for(this, items_, selected_, font_size_id, popup_max_height);
}

void NinePatchOptionButton::on_item_chosen(int idx) {
    // Compared before select overwrites selected_; afterwards the two would be equal.
    const bool differs = idx != selected_;
    select(idx);
    if (differs || allow_reselect) item_selected.emit(idx);
}

}  // namespace quib
