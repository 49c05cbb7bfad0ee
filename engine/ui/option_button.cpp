/*
 * Shows the selected item's text on a button and lets the user choose another from a popup list.
 * items_ is the source of truth: _pressed() copies it into the popup in the same order, so a row
 * index reported by the popup is also an index into items_. A choice there goes through select(),
 * which emits nothing itself; item_selected comes only from the popup's handler.
 */
#include "engine/ui/option_button.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/ui/popup_list.h"

namespace eng {

namespace {
constexpr std::string_view OPTION_TYPES[] = {"OptionButton", "Button"};
constexpr double ARROW_ROOM = 20;
}  // namespace

OptionButton::OptionButton() {
    set_text_alignment(HAlign::LEFT);
    set_action_mode(ActionMode::BUTTON_PRESS);
    auto popup = std::make_unique<PopupList>();
    popup->set_name("_Popup");
    popup_ = static_cast<PopupList*>(add_child(std::move(popup)));
    popup_->index_pressed.connect(this, [this](int i) {
        // Compared before select() overwrites selected_. The signal goes out last, so listeners
        // already see the new selection, and choosing the same row again emits nothing.
        bool changed = i != selected_;
        select(i);
        grab_focus();
        if (changed) item_selected.emit(i);
    });
}

std::span<const std::string_view> OptionButton::theme_types() const { return OPTION_TYPES; }

void OptionButton::add_item(std::string text, int id) {
    // A negative id is replaced by the item's index, as the size is read before the push: the
    // third item gets 2.
    items_.push_back({std::move(text), id < 0 ? int(items_.size()) : id});
    if (selected_ < 0) select(0);
    update_minimum_size();
}

void OptionButton::clear() {
    items_.clear();
    // Runs even with no items, since -1 is accepted; the next add_item() then selects its item.
    select(-1);
}

std::string OptionButton::get_item_text(int index) const {
    return index >= 0 && index < get_item_count() ? items_[size_t(index)].text : std::string();
}

int OptionButton::get_item_id(int index) const {
    return index >= 0 && index < get_item_count() ? items_[size_t(index)].id : -1;
}

int OptionButton::get_item_index(int id) const {
    for (int i = 0; i < get_item_count(); ++i)
        if (items_[size_t(i)].id == id) return i;
    return -1;
}

void OptionButton::set_item_disabled(int index, bool disabled) {
    if (index >= 0 && index < get_item_count()) items_[size_t(index)].disabled = disabled;
}

void OptionButton::select(int index) {
    if (index < -1 || index >= get_item_count()) return;
    selected_ = index;
    set_text(index < 0 ? std::string() : items_[size_t(index)].text);
}

void OptionButton::_pressed() {
    if (popup_->is_open()) {
        popup_->close();
        return;
    }
    // Rows are rebuilt at every opening, so changes to items_ need no update of the popup.
    popup_->clear_items();
    for (const Item& it : items_) popup_->add_item(it.text, it.disabled);
    popup_->open(Rect2(get_global_position(), get_size()), selected_);
}

Vector2 OptionButton::_get_minimum_size() const {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    double w = 0;
    for (const Item& it : items_) w = std::max(w, font->get_string_width(it.text, size));
    Vector2 base = Button::_get_minimum_size();
    double text_w = font->get_string_width(get_text(), size);
    // Swaps the current text's width for the widest item's, so the width does not depend on the
    // selection: a base of 70 with text 30 and a widest item of 55 gives 70 - 30 + 55 + 20 = 115.
    return {base.x - std::ceil(text_w) + std::ceil(w) + ARROW_ROOM, base.y};
}

void OptionButton::_draw_control(Canvas& canvas) {
    Button::_draw_control(canvas);
    Vector2 s = get_size();
    double cx = s.x - ARROW_ROOM * 0.5 - 4, cy = s.y * 0.5;
    canvas.draw_colored_polygon({{cx - 5, cy - 2}, {cx + 5, cy - 2}, {cx, cy + 4}}, current_font_color());
}

}  // namespace eng
