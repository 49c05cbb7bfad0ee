/*
 * Shows a list of text rows beside an anchor rectangle and reports the row picked. Rows are added
 * first, then open sizes and places the list and registers it with the Gui; close undoes the
 * registration and emits closed. Picks by mouse or key both go through choose, which closes the
 * list before index_pressed goes out. current_ is the highlighted row that pointer, keys and
 * drawing share, -1 for none. Hit testing and drawing both rely on get_row_height being the same
 * for every row.
 */
#include "engine/ui/popup_list.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/ui/gui.h"

namespace eng {

namespace {
constexpr std::string_view POPUP_TYPES[] = {"PopupList"};
}

PopupList::PopupList() {
    set_as_top_level(true);
    set_z_index(100);
    set_focus_mode(FocusMode::ALL);
    // Visibility doubles as the open state that is_open and close read, so the list has to start
    // hidden.
    set_visible(false);
}

std::span<const std::string_view> PopupList::theme_types() const { return POPUP_TYPES; }

void PopupList::clear_items() {
    items_.clear();
    current_ = -1;
    update_minimum_size();
    queue_redraw();
}

void PopupList::add_item(std::string text, bool disabled) {
    items_.push_back({std::move(text), disabled});
    update_minimum_size();
    queue_redraw();
}

double PopupList::get_row_height() const {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    return std::ceil(font->get_height(size)) + get_theme_stylebox("item")->get_minimum_size().y;
}

Vector2 PopupList::_get_minimum_size() const {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    double w = 0;
    for (const Item& it : items_) w = std::max(w, font->get_string_width(it.text, size));
    StyleBoxRef panel = get_theme_stylebox("panel", "PopupPanel");
    Vector2 m = panel->get_minimum_size();
    return {std::max(min_width_, std::ceil(w) + get_theme_stylebox("item")->get_minimum_size().x + m.x),
            get_row_height() * double(items_.size()) + m.y};
}

void PopupList::open(const Rect2& anchor, int current) {
    // Set before the size is computed, since _get_minimum_size uses it to keep the list at least
    // as wide as its anchor.
    min_width_ = anchor.size.x;
    current_ = current;
    update_minimum_size();
    Vector2 size = get_combined_minimum_size();
    Vector2 screen = get_parent_area_size();
    Vector2 at{anchor.position.x, anchor.end().y};
    // Flips above only when the list overflows below and fits above. With an anchor from y 500 to
    // 530, a list 200 high and a screen of 600, 730 is too far down, so it opens at 300.
    if (at.y + size.y > screen.y && anchor.position.y - size.y >= 0) at.y = anchor.position.y - size.y;
    // The inner max keeps the upper bound from going below 0, which std::clamp requires; a list
    // wider than the screen starts at the left edge.
    at.x = std::clamp(at.x, 0.0, std::max(0.0, screen.x - size.x));
    set_rect(Rect2(at, size));
    show();
    if (Gui* g = get_gui()) {
        g->push_popup(this, [this] { close(); });
        g->push_focus_trap(this);
        grab_focus();
    }
}

void PopupList::close() {
    // A repeated close does nothing, so closed goes out once per opening.
    if (!is_visible()) return;
    if (Gui* g = get_gui()) {
        g->remove_popup(this);
        g->remove_focus_trap(this);
    }
    // Hidden before the signal, so a handler of closed already sees is_open() as false.
    hide();
    closed.emit();
}

int PopupList::get_item_at(Vector2 local) const {
    StyleBoxRef panel = get_theme_stylebox("panel", "PopupPanel");
    double y = local.y - panel->get_offset().y;
    if (y < 0 || local.x < 0 || local.x >= get_size().x) return -1;
    // With rows 20 high, a y of 45 below the panel's top gives row 2; points past the last row
    // give -1.
    int i = int(std::floor(y / get_row_height()));
    return i < get_item_count() ? i : -1;
}

void PopupList::choose(int index) {
    if (index < 0 || index >= get_item_count() || items_[size_t(index)].disabled) return;
    // Handlers of closed run inside close and may destroy this list, so the weak reference is
    // checked before index_pressed is touched.
    WeakRef<PopupList> self(this);
    close();
    if (self) index_pressed.emit(index);
}

void PopupList::move(int dir) {
    int n = get_item_count();
    // With nothing highlighted, the start lies just outside the list, so down lands on row 0 and
    // up on row n - 1.
    int start = current_ < 0 ? (dir > 0 ? -1 : n) : current_;
    for (int step = 1; step <= n; ++step) {
        // The second "+ n" makes a negative remainder positive: from row 0 of 3, up gives -1, then
        // 2. Disabled rows are passed over, and if all are disabled the highlight stays put.
        int i = ((start + dir * step) % n + n) % n;
        if (!items_[size_t(i)].disabled) {
            current_ = i;
            queue_redraw();
            return;
        }
    }
}

void PopupList::_gui_input(InputEvent& event) {
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        int i = get_item_at(mm->get_position());
        // Moving onto a disabled row or off the rows keeps the last highlight.
        if (i >= 0 && i != current_ && !items_[size_t(i)].disabled) {
            current_ = i;
            queue_redraw();
        }
        accept_event();
        return;
    }
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        accept_event();
        // The choice falls on release, so the button can be pressed, dragged to another row and
        // let go there.
        if (mb->button_index == MouseButton::LEFT && !mb->is_pressed())
            choose(get_item_at(mb->get_position()));
        return;
    }
    if (!event.is_pressed()) return;
    if (event.is_action_pressed("ui_down", true)) {
        move(1);
    } else if (event.is_action_pressed("ui_up", true)) {
        move(-1);
    } else if (event.is_action_pressed("ui_accept")) {
        choose(current_);
    } else if (event.is_action_pressed("ui_cancel")) {
        close();
    } else {
        // Other keys return without being accepted.
        return;
    }
    accept_event();
}

void PopupList::_draw_control(Canvas& canvas) {
    StyleBoxRef panel = get_theme_stylebox("panel", "PopupPanel");
    panel->draw(canvas, get_local_rect());
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    double rh = get_row_height();
    Rect2 area = panel->content_rect(get_local_rect());
    StyleBoxRef item = get_theme_stylebox("item");
    for (int i = 0; i < get_item_count(); ++i) {
        Rect2 row(area.position.x, area.position.y + i * rh, area.size.x, rh);
        if (i == current_) get_theme_stylebox("hover")->draw(canvas, row);
        Rect2 c = item->content_rect(row);
        Color color = items_[size_t(i)].disabled ? get_theme_color("font_disabled_color", "Button")
                      : i == current_            ? get_theme_color("font_hover_color")
                                                 : get_theme_color("font_color");
        canvas.draw_string(font, {c.position.x, c.position.y + font->get_ascent(size)},
                           items_[size_t(i)].text, size, color);
    }
}

}  // namespace eng
