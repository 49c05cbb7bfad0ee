/*
 * Shows a scrolling list of text and icon rows, with selection by mouse and keyboard. Rows share
 * one height, so drawing, hit testing and scrolling convert between index and position with a
 * single pitch: row height plus v_separation. User input goes through choose(), which respects
 * disabled rows and emits the selection signals, while select() and deselect() change state
 * silently. The cursor row current_ is separate from the selected flags and is -1 when there is
 * none.
 */
#include "engine/ui/item_list.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/ui/clip_canvas.h"

namespace eng {

namespace {
constexpr std::string_view ITEM_LIST_TYPES[] = {"ItemList"};
}

// Key events start at the focused control, so without a focus mode the arrow keys would not reach
// the list itself.
ItemList::ItemList() { set_focus_mode(FocusMode::ALL); }

std::span<const std::string_view> ItemList::theme_types() const { return ITEM_LIST_TYPES; }

int ItemList::add_item(std::string text, TextureRef icon, bool selectable) {
    Item item;
    item.text = std::move(text);
    item.icon = std::move(icon);
    item.selectable = selectable;
    items_.push_back(std::move(item));
    update_minimum_size();
    queue_redraw();
    return get_item_count() - 1;
}

void ItemList::clear() {
    items_.clear();
    // The cursor and the offset belong to the old rows and would point past the end of the new
    // list. No signal tells of the lost selection.
    current_ = -1;
    scroll_ = 0;
    update_minimum_size();
    queue_redraw();
}

// The minimum size needs no update, because it depends on the font, the icons and the styles but
// not on the text.
void ItemList::set_item_text(int index, std::string text) {
    if (!valid(index)) return;
    items_[size_t(index)].text = std::move(text);
    queue_redraw();
}
std::string ItemList::get_item_text(int index) const {
    return valid(index) ? items_[size_t(index)].text : std::string();
}
void ItemList::set_item_metadata(int index, Variant v) {
    if (valid(index)) items_[size_t(index)].metadata = std::move(v);
}
Variant ItemList::get_item_metadata(int index) const {
    return valid(index) ? items_[size_t(index)].metadata : Variant();
}
void ItemList::set_item_disabled(int index, bool disabled) {
    if (!valid(index)) return;
    items_[size_t(index)].disabled = disabled;
    queue_redraw();
}
bool ItemList::is_item_disabled(int index) const { return valid(index) && items_[size_t(index)].disabled; }

// Disabled rows can be selected from code, since only selectable is checked. In MULTI mode, single
// = false adds to the selection; in SINGLE mode the others are cleared regardless.
void ItemList::select(int index, bool single) {
    if (!valid(index) || !items_[size_t(index)].selectable) return;
    if (single || mode_ == SelectMode::SINGLE)
        for (Item& it : items_) it.selected = false;
    items_[size_t(index)].selected = true;
    current_ = index;
    queue_redraw();
}

void ItemList::deselect(int index) {
    if (!valid(index)) return;
    items_[size_t(index)].selected = false;
    queue_redraw();
}

void ItemList::deselect_all() {
    for (Item& it : items_) it.selected = false;
    queue_redraw();
}

bool ItemList::is_selected(int index) const { return valid(index) && items_[size_t(index)].selected; }

std::vector<int> ItemList::get_selected_items() const {
    std::vector<int> out;
    for (int i = 0; i < get_item_count(); ++i)
        if (items_[size_t(i)].selected) out.push_back(i);
    return out;
}

// The tallest icon sets the height of all rows. A font height of 17.2 rounds up to 18, a 24 pixel
// icon raises it to 24, and a style with 4 pixels of vertical margin makes it 28. Each call walks
// the items, so loops should keep the result.
double ItemList::get_row_height() const {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    double h = std::ceil(font->get_height(size));
    for (const Item& it : items_)
        if (it.icon) h = std::max(h, it.icon->get_size().y);
    return h + get_theme_stylebox("selected")->get_minimum_size().y;
}

// Asks for the panel and one row only, so a long list scrolls instead of stretching its parent,
// and long text doesn't widen it.
Vector2 ItemList::_get_minimum_size() const {
    return get_theme_stylebox("panel")->get_minimum_size() + Vector2(0, get_row_height());
}

// Zero when the rows fit. Ten rows with a pitch of 30 in a 100 pixel view give 300 - 100 = 200;
// the separation after the last row is counted too.
double ItemList::max_scroll() const {
    StyleBoxRef panel = get_theme_stylebox("panel");
    double rows = get_item_count() * (get_row_height() + get_theme_constant("v_separation"));
    return std::max(0.0, rows - (get_size().y - panel->get_minimum_size().y));
}

int ItemList::get_item_at_position(Vector2 local) const {
    StyleBoxRef panel = get_theme_stylebox("panel");
    double pitch = get_row_height() + get_theme_constant("v_separation");
    double y = local.y - panel->get_offset().y + scroll_;
    if (y < 0 || !get_local_rect().has_point(local)) return -1;
    int i = int(std::floor(y / pitch));
    // The gap between rows belongs to no row. With height 28 and pitch 30, y = 59 falls in row 1
    // at offset 29, past its 28 pixels, and gives -1.
    if (y - i * pitch > get_row_height()) return -1;
    return valid(i) ? i : -1;
}

void ItemList::ensure_current_is_visible() {
    if (!valid(current_)) return;
    StyleBoxRef panel = get_theme_stylebox("panel");
    double pitch = get_row_height() + get_theme_constant("v_separation");
    double visible = get_size().y - panel->get_minimum_size().y;
    double top = current_ * pitch;
    // Scrolls only as far as needed. With height 28, pitch 30 and a 100 pixel view, row 5 spans
    // 150 to 178, so an offset of 0 becomes 78. A row already in full view leaves the offset
    // alone.
    if (top < scroll_) scroll_ = top;
    if (top + get_row_height() > scroll_ + visible) scroll_ = top + get_row_height() - visible;
    scroll_ = std::clamp(scroll_, 0.0, max_scroll());
    queue_redraw();
}

void ItemList::choose(int index, bool toggle) {
    if (!valid(index) || items_[size_t(index)].disabled || !items_[size_t(index)].selectable) return;
    // A toggle reports through multi_selected with the new state and leaves the other rows as they
    // are. Other choices, in either mode, reduce the selection to this one row.
    if (mode_ == SelectMode::MULTI && toggle) {
        bool on = !items_[size_t(index)].selected;
        items_[size_t(index)].selected = on;
        current_ = index;
        queue_redraw();
        multi_selected.emit(index, on);
        return;
    }
    // Read before select() changes the flags. Choosing the row that is already the sole selection
    // emits nothing, but narrowing several rows down to one of them does.
    bool was = is_selected(index) && get_selected_items().size() == 1;
    select(index, true);
    ensure_current_is_visible();
    if (!was) item_selected.emit(index);
}

void ItemList::_hover_changed(bool on) {
    if (!on) hovered_row_ = -1;
    queue_redraw();
}

void ItemList::_gui_input(InputEvent& event) {
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        int i = get_item_at_position(mm->get_position());
        if (i != hovered_row_) {
            hovered_row_ = i;
            queue_redraw();
        }
        return;
    }
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (!mb->is_pressed()) return;
        if (mb->button_index == MouseButton::WHEEL_UP || mb->button_index == MouseButton::WHEEL_DOWN) {
            // One wheel step moves three rows, scaled by the event's factor: a pitch of 30 gives
            // 90 pixels at factor 1.
            double d = (get_row_height() + get_theme_constant("v_separation")) * 3 * mb->factor;
            scroll_ =
                std::clamp(scroll_ + (mb->button_index == MouseButton::WHEEL_UP ? -d : d), 0.0, max_scroll());
            queue_redraw();
            accept_event();
            return;
        }
        if (mb->button_index != MouseButton::LEFT) return;
        int i = get_item_at_position(mb->get_position());
        // Accepted before the signals go out, as a handler may free the list, and also for clicks
        // on empty space, which leave the selection alone.
        accept_event();
        if (i < 0) return;
        // Handlers of the selection, click and activation signals may each delete the list, so it
        // is checked again before the next use.
        WeakRef<ItemList> self(this);
        choose(i, mb->ctrl);
        if (self) item_clicked.emit(i);
        if (self && mb->double_click && !is_item_disabled(i)) item_activated.emit(i);
        return;
    }
    if (!event.is_pressed() || items_.empty()) return;
    int dir = 0;
    if (event.is_action_pressed("ui_down", true)) dir = 1;
    if (event.is_action_pressed("ui_up", true)) dir = -1;
    if (dir != 0) {
        // Skips rows that can't be chosen and doesn't wrap. With no cursor, down starts at row 0,
        // while up starts at -2 and finds nothing. At either end the event stays unaccepted, so it
        // can go on to the parents and become a focus move.
        for (int i = current_ + dir; i >= 0 && i < get_item_count(); i += dir) {
            if (items_[size_t(i)].disabled || !items_[size_t(i)].selectable) continue;
            choose(i, false);
            accept_event();
            return;
        }
        return;
    }
    if (event.is_action_pressed("ui_accept") && valid(current_) && !is_item_disabled(current_)) {
        item_activated.emit(current_);
        accept_event();
    }
}

void ItemList::_draw_control(Canvas& out) {
    StyleBoxRef panel = get_theme_stylebox("panel");
    panel->draw(out, get_local_rect());
    Rect2 area = panel->content_rect(get_local_rect());
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    double rh = get_row_height(), pitch = rh + get_theme_constant("v_separation");
    // Rows are drawn into a canvas of their own and copied through the content area, which cuts
    // off those half scrolled out. The panel and the focus frame go straight to the output and are
    // not cut.
    Canvas clip;
    StyleBoxRef row_box = get_theme_stylebox("selected");
    for (int i = 0; i < get_item_count(); ++i) {
        double top = area.position.y + i * pitch - scroll_;
        // Rows wholly above or below the area are skipped, so a long list draws only what can be
        // seen.
        if (top + rh < area.position.y || top > area.end().y) continue;
        Rect2 row(area.position.x, top, area.size.x, rh);
        const Item& it = items_[size_t(i)];
        if (it.selected)
            row_box->draw(clip, row);
        else if (i == hovered_row_ && !it.disabled)
            get_theme_stylebox("hovered")->draw(clip, row);
        // The cursor style lies over the selected or hovered one, which shows where the keys act
        // when several rows are selected.
        if (i == current_ && has_focus()) get_theme_stylebox("cursor")->draw(clip, row);
        Rect2 c = row_box->content_rect(row);
        double x = c.position.x;
        if (it.icon) {
            Vector2 is = it.icon->get_size();
            clip.draw_texture(it.icon, {x, c.position.y + std::floor((c.size.y - is.y) * 0.5)});
            x += is.x + get_theme_constant("h_separation");
        }
        Color color = it.disabled   ? get_theme_color("font_disabled_color")
                      : it.selected ? get_theme_color("font_selected_color")
                                    : get_theme_color("font_color");
        // Centres the line and then steps down by the ascent, since text is placed by its
        // baseline. With 24 pixels of content, a font height of 18 and an ascent of 14, it lands 3
        // + 14 = 17 below the content's top.
        double baseline =
            c.position.y + std::floor((c.size.y - font->get_height(size)) * 0.5) + font->get_ascent(size);
        clip.draw_string(font, {x, baseline}, it.text, size, color);
    }
    copy_clipped(clip, out, Transform2D(), area);
    if (has_focus()) get_theme_stylebox("focus")->draw(out, get_local_rect());
}

}  // namespace eng
