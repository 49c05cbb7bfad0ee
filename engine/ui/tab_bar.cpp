/*
 * Keeps a list of titled tabs with one current index, lays them out in a row and turns clicks and
 * left or right keys into selection. Layout is not stored: get_tab_rect works it out from the
 * theme and titles on each call, and both hit testing and drawing use it, so they agree. Mouse and
 * keyboard choices end in set_current_tab, which emits the selection signals. current_ is -1 while
 * there are no tabs.
 */
#include "engine/ui/tab_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"

namespace eng {

namespace {
constexpr std::string_view TAB_BAR_TYPES[] = {"TabBar"};
}

TabBar::TabBar() { set_focus_mode(FocusMode::ALL); }

std::span<const std::string_view> TabBar::theme_types() const { return TAB_BAR_TYPES; }

void TabBar::changed() {
    update_minimum_size();
    queue_redraw();
}

void TabBar::add_tab(std::string title) {
    tabs_.push_back({std::move(title), false});
    // The first tab becomes current without emitting a signal.
    if (current_ < 0) current_ = 0;
    changed();
}

void TabBar::remove_tab(int index) {
    if (index < 0 || index >= get_tab_count()) return;
    tabs_.erase(tabs_.begin() + index);
    // Removing the last of three tabs while it is current moves current_ from 2 to 1; removing the
    // only tab gives -1.
    if (current_ >= get_tab_count()) current_ = get_tab_count() - 1;
    changed();
}

void TabBar::clear_tabs() {
    tabs_.clear();
    current_ = -1;
    changed();
}

void TabBar::set_tab_title(int index, std::string title) {
    if (index < 0 || index >= get_tab_count()) return;
    tabs_[size_t(index)].title = std::move(title);
    changed();
}

std::string TabBar::get_tab_title(int index) const {
    return index >= 0 && index < get_tab_count() ? tabs_[size_t(index)].title : std::string();
}

void TabBar::set_tab_disabled(int index, bool disabled) {
    if (index < 0 || index >= get_tab_count()) return;
    tabs_[size_t(index)].disabled = disabled;
    queue_redraw();
}

bool TabBar::is_tab_disabled(int index) const {
    return index >= 0 && index < get_tab_count() && tabs_[size_t(index)].disabled;
}

// Disabled tabs are not refused here; the input code skips them before calling.
void TabBar::set_current_tab(int index) {
    if (tabs_.empty()) return;
    index = std::clamp(index, 0, get_tab_count() - 1);
    // Emitted even when the tab is already current, and before current_ changes, so a handler
    // still reads the previous index from get_current_tab.
    tab_selected.emit(index);
    if (index == current_) return;
    current_ = index;
    queue_redraw();
    tab_changed.emit(index);
}

void TabBar::set_tab_alignment(BoxAlignment a) {
    alignment_ = a;
    queue_redraw();
}

double TabBar::tab_width(int index) const {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    // Hovered and disabled tabs are measured with the unselected box, so those states never move
    // the layout and set_tab_disabled needs only a redraw.
    StyleBoxRef box = get_theme_stylebox(index == current_ ? "tab_selected" : "tab_unselected");
    return std::ceil(font->get_string_width(tabs_[size_t(index)].title, size)) + box->get_minimum_size().x;
}

Vector2 TabBar::_get_minimum_size() const {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    double h = std::ceil(font->get_height(size)) + get_theme_stylebox("tab_selected")->get_minimum_size().y;
    double w = 0;
    for (int i = 0; i < get_tab_count(); ++i) w += tab_width(i);
    double sep = get_theme_constant("h_separation");
    // Gaps lie only between tabs: widths 40, 50 and 60 with a separation of 4 need 158.
    if (get_tab_count() > 1) w += sep * (get_tab_count() - 1);
    return {w, h};
}

Rect2 TabBar::get_tab_rect(int index) const {
    if (index < 0 || index >= get_tab_count()) return {};
    double sep = get_theme_constant("h_separation");
    double total = _get_minimum_size().x;
    // In a bar 300 wide, those 158 start at 71 when centred and at 142 when aligned to the end.
    // The third tab, centred, begins at 71 + 44 + 54 = 169. A bar narrower than its tabs gives a
    // negative start for both alignments.
    double x = alignment_ == BoxAlignment::CENTER ? std::floor((get_size().x - total) * 0.5)
               : alignment_ == BoxAlignment::END  ? get_size().x - total
                                                  : 0.0;
    for (int i = 0; i < index; ++i) x += tab_width(i) + sep;
    return {x, 0, tab_width(index), get_size().y};
}

int TabBar::get_tab_idx_at_point(Vector2 local) const {
    for (int i = 0; i < get_tab_count(); ++i)
        if (get_tab_rect(i).has_point(local)) return i;
    // Points in the gaps between tabs end here too.
    return -1;
}

void TabBar::_gui_input(InputEvent& event) {
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        int h = get_tab_idx_at_point(mm->get_position());
        // Redraws only when the pointer crosses to another tab or gap, not on each motion.
        if (h != hover_) {
            hover_ = h;
            queue_redraw();
        }
        return;
    }
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (mb->button_index != MouseButton::LEFT || !mb->is_pressed()) return;
        int i = get_tab_idx_at_point(mb->get_position());
        if (i >= 0 && !is_tab_disabled(i)) {
            tab_clicked.emit(i);
            set_current_tab(i);
        }
        // A left press is consumed even on a disabled tab or an empty stretch of the bar.
        accept_event();
        return;
    }
    if (!event.is_pressed()) return;
    int dir = event.is_action_pressed("ui_left", true)    ? -1
              : event.is_action_pressed("ui_right", true) ? 1
                                                          : 0;
    if (dir == 0) return;
    // Steps over disabled tabs and does not wrap: from tab 1 with tab 2 disabled, right selects 3.
    // When no enabled tab lies that way, the event is left unaccepted.
    for (int i = current_ + dir; i >= 0 && i < get_tab_count(); i += dir) {
        if (is_tab_disabled(i)) continue;
        set_current_tab(i);
        accept_event();
        return;
    }
}

void TabBar::_draw_control(Canvas& canvas) {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    for (int i = 0; i < get_tab_count(); ++i) {
        Rect2 r = get_tab_rect(i);
        // The current tab wins over disabled, and disabled over hovered. The colour choice below
        // must keep the same order, or text and box would show different states.
        const char* style = i == current_        ? "tab_selected"
                            : is_tab_disabled(i) ? "tab_disabled"
                            : i == hover_        ? "tab_hovered"
                                                 : "tab_unselected";
        const char* color = i == current_        ? "font_selected_color"
                            : is_tab_disabled(i) ? "font_disabled_color"
                            : i == hover_        ? "font_hovered_color"
                                                 : "font_unselected_color";
        StyleBoxRef box = get_theme_stylebox(style);
        box->draw(canvas, r);
        Rect2 c = box->content_rect(r);
        double baseline =
            c.position.y + std::floor((c.size.y - font->get_height(size)) * 0.5) + font->get_ascent(size);
        canvas.draw_string(font, {c.position.x, baseline}, tabs_[size_t(i)].title, size,
                           get_theme_color(color));
        // Drawn last so that the focus frame lies over the tab's box and title.
        if (i == current_ && has_focus()) get_theme_stylebox("focus")->draw(canvas, r);
    }
}

}  // namespace eng
