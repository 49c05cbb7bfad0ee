/*
 * Lays out one content child at its full size and shifts it under a fixed view, with bars that
 * show and control the shift. _sort decides the content's size and then clamps scroll_ to it; the
 * setters clamp again, move the child through place_content and emit scrolled on a real change.
 * Wheel, drags and focus following all go through those setters. Limits and grabber sizes are
 * worked out from content_size_, so they are current only once a pending sort has run.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"
#include "engine/ui/gui.h"

namespace eng {

namespace {
constexpr std::string_view SCROLL_TYPES[] = {"ScrollContainer"};
}

ScrollContainer::ScrollContainer() {
    // The content is usually larger than the view and is moved by offset, so what lies outside has
    // to be cut off.
    set_clip_contents(true);
    set_mouse_filter(MouseFilter::STOP);
}

std::span<const std::string_view> ScrollContainer::theme_types() const { return SCROLL_TYPES; }

void ScrollContainer::_enter_tree() {
    Container::_enter_tree();
    // The signal covers the whole gui, so the handler drops focus that is cleared, on this
    // container itself or outside it. follow_focus_ is read at each change and can be switched at
    // any time.
    get_gui()->focus_changed.connect(this, [this](Control* c) {
        if (follow_focus_ && c && c != this && is_ancestor_of(c)) ensure_control_visible(c);
    });
}

// The first layout child is the content; further ones are neither placed nor measured here. Null
// when there is none.
Control* ScrollContainer::content() const {
    std::vector<Control*> kids = layout_children();
    return kids.empty() ? nullptr : kids.front();
}

Vector2 ScrollContainer::_get_minimum_size() const {
    // Scrolled axes need nothing; the others need what the content needs.
    Vector2 out;
    if (Control* c = content()) {
        Vector2 m = c->get_combined_minimum_size();
        if (h_mode_ == ScrollMode::DISABLED) out.x = m.x;
        if (v_mode_ == ScrollMode::DISABLED) out.y = m.y;
    }
    return out;
}

Vector2 ScrollContainer::get_max_scroll() const {
    Vector2 size = get_size();
    // Content 500 high in a view of 300 can scroll by 200; content that fits gives 0, not a
    // negative limit.
    return {std::max(0.0, content_size_.x - size.x), std::max(0.0, content_size_.y - size.y)};
}

// Sizes are settled first, then the scroll limits that depend on them, then the child's place.
void ScrollContainer::_sort() {
    Control* c = content();
    if (!c) return;
    Vector2 size = get_size();
    Vector2 m = c->get_combined_minimum_size();
    // Starts from the content's minimum; an axis that expands or does not scroll is then widened
    // to fill the view.
    content_size_ = m;
    if (h_mode_ == ScrollMode::DISABLED || (c->get_h_size_flags() & SizeFlags::EXPAND))
        content_size_.x = std::max(m.x, size.x);
    if (v_mode_ == ScrollMode::DISABLED || (c->get_v_size_flags() & SizeFlags::EXPAND))
        content_size_.y = std::max(m.y, size.y);
    // Exactly the view's width, even below the content's minimum, so there is no sideways distance
    // left to scroll.
    if (h_mode_ == ScrollMode::DISABLED) content_size_.x = size.x;
    if (v_mode_ == ScrollMode::DISABLED) content_size_.y = std::max(m.y, size.y);
    // A vertical bar takes its width from content that would fit beside it.
    double bar = std::max(2.0, get_theme_constant("scrollbar_width")) + 2;
    bool v_bar = v_mode_ == ScrollMode::ALWAYS_SHOW || (v_mode_ == ScrollMode::AUTO && m.y > size.y);
    // With a view 200 wide and a bar taking 10, content that needs 150 but fills the view is
    // narrowed to 190. Content that needs 195 would not fit beside the bar, so it keeps its width
    // and the bar lies over it.
    if (v_bar && m.x <= size.x - bar) content_size_.x = std::min(content_size_.x, size.x - bar);
    Vector2 max = get_max_scroll();
    // Content may have shrunk or the view grown: a scroll of 180 with a new limit of 120 becomes
    // 120. This correction does not emit scrolled.
    scroll_ = {std::clamp(scroll_.x, 0.0, max.x), std::clamp(scroll_.y, 0.0, max.y)};
    place_content();
    queue_redraw();
}

void ScrollContainer::place_content() {
    // Rounding puts the content on whole pixels, while scroll_ keeps its fraction so that small
    // steps still add up.
    if (Control* c = content()) fit_child_in_rect(c, Rect2(-scroll_.round(), content_size_));
}

void ScrollContainer::set_h_scroll(double v) {
    double x = std::clamp(v, 0.0, get_max_scroll().x);
    if (h_mode_ == ScrollMode::DISABLED) x = 0;
    // Pushing against an end changes nothing after the clamp, so it sends no signal.
    if (x == scroll_.x) return;
    scroll_.x = x;
    place_content();
    queue_redraw();
    scrolled.emit();
}

void ScrollContainer::set_v_scroll(double v) {
    double y = std::clamp(v, 0.0, get_max_scroll().y);
    // Needed besides the clamp, because content taller than the view still has a positive limit in
    // this mode.
    if (v_mode_ == ScrollMode::DISABLED) y = 0;
    if (y == scroll_.y) return;
    scroll_.y = y;
    place_content();
    queue_redraw();
    scrolled.emit();
}

void ScrollContainer::set_horizontal_scroll_mode(ScrollMode m) {
    h_mode_ = m;
    // A disabled axis passes the content's minimum on to the parent and a scrolled one does not,
    // so the mode affects this container's own minimum as well as its layout.
    update_minimum_size();
    queue_sort();
}

void ScrollContainer::set_vertical_scroll_mode(ScrollMode m) {
    v_mode_ = m;
    update_minimum_size();
    queue_sort();
}

void ScrollContainer::ensure_control_visible(Control* c) {
    if (!c || !is_ancestor_of(c)) return;
    // Positions are read next, so waiting layout work must be done first or the distance would
    // come from old rectangles.
    if (Gui* g = get_gui()) g->flush_layout();
    Rect2 r = c->get_global_rect();
    Vector2 origin = get_global_position();
    // Measured from the view's corner with the present scroll already applied, so the differences
    // below are added to scroll_.
    Vector2 rel = r.position - origin;
    Vector2 size = get_size();
    double margin = get_theme_constant("focus_margin");
    Vector2 s = scroll_;
    // In a view 300 high with margin 10, a control 40 high at 320 ends at 360, so the scroll grows
    // by 70 and its end lands on 290. The near edge is tested first and wins when both edges are
    // out of view.
    if (rel.y < margin)
        s.y += rel.y - margin;
    else if (rel.y + r.size.y > size.y - margin)
        s.y += rel.y + r.size.y - size.y + margin;
    if (rel.x < margin)
        s.x += rel.x - margin;
    else if (rel.x + r.size.x > size.x - margin)
        s.x += rel.x + r.size.x - size.x + margin;
    // Near the ends the margin may ask for more than there is; the setters cut that off.
    set_h_scroll(s.x);
    set_v_scroll(s.y);
}

bool ScrollContainer::bar_visible(bool vertical) const {
    ScrollMode m = vertical ? v_mode_ : h_mode_;
    // SHOW_NEVER only hides the bar; the axis still scrolls by wheel and drag.
    if (m == ScrollMode::DISABLED || m == ScrollMode::SHOW_NEVER) return false;
    if (m == ScrollMode::ALWAYS_SHOW) return true;
    return (vertical ? get_max_scroll().y : get_max_scroll().x) > 0;
}

// The length is the visible share of the view and the position is the scrolled share of the travel
// left over. A view of 300 on content of 1200 gives 75, and a scroll of 450 out of 900 puts it at
// 112.5. Very long content still leaves a grabber twice as long as it is wide.
Rect2 ScrollContainer::grabber_rect(bool vertical) const {
    double w = std::max(2.0, get_theme_constant("scrollbar_width"));
    Vector2 size = get_size();
    if (vertical) {
        double len = content_size_.y > 0 ? size.y * std::min(1.0, size.y / content_size_.y) : size.y;
        len = std::max(len, w * 2);
        double max = get_max_scroll().y;
        double y = max > 0 ? (size.y - len) * scroll_.y / max : 0;
        return {size.x - w, y, w, len};
    }
    double len = content_size_.x > 0 ? size.x * std::min(1.0, size.x / content_size_.x) : size.x;
    len = std::max(len, w * 2);
    double max = get_max_scroll().x;
    double x = max > 0 ? (size.x - len) * scroll_.x / max : 0;
    return {x, size.y - w, len, w};
}

void ScrollContainer::_draw_control(Canvas& canvas) {
    get_theme_stylebox("panel")->draw(canvas, get_local_rect());
    Color track = get_theme_color("scroll_track_color"), grab = get_theme_color("scroll_grabber_color");
    double w = std::max(2.0, get_theme_constant("scrollbar_width"));
    for (bool vertical : {false, true}) {
        if (!bar_visible(vertical)) continue;
        Vector2 size = get_size();
        Rect2 tr = vertical ? Rect2(size.x - w, 0, w, size.y) : Rect2(0, size.y - w, size.x, w);
        canvas.draw_rounded_rect(tr, track, w * 0.5);
        canvas.draw_rounded_rect(grabber_rect(vertical), grab, w * 0.5);
    }
}

void ScrollContainer::_gui_input(InputEvent& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        double notch = step_ * mb->factor;
        if (mb->is_pressed()) {
            // When vertical scrolling is off, the plain wheel scrolls sideways, as it does with
            // shift held.
            bool shift = mb->shift || v_mode_ == ScrollMode::DISABLED;
            switch (mb->button_index) {
                case MouseButton::WHEEL_UP:
                    shift ? set_h_scroll(scroll_.x - notch) : set_v_scroll(scroll_.y - notch);
                    // Accepted at the ends too, so the wheel is used up here even when the content
                    // cannot move further.
                    accept_event();
                    return;
                case MouseButton::WHEEL_DOWN:
                    shift ? set_h_scroll(scroll_.x + notch) : set_v_scroll(scroll_.y + notch);
                    accept_event();
                    return;
                case MouseButton::WHEEL_LEFT:
                    set_h_scroll(scroll_.x - notch);
                    accept_event();
                    return;
                case MouseButton::WHEEL_RIGHT:
                    set_h_scroll(scroll_.x + notch);
                    accept_event();
                    return;
                default: break;
            }
        }
        if (mb->button_index != MouseButton::LEFT) return;
        if (mb->is_pressed()) {
            bar_drag_ = -1;
            // The grabber's area is grown by 2 to make it easier to hit. Vertical is tested last,
            // so it wins where both match. A press elsewhere leaves -1 and drags the content
            // itself.
            for (int v = 0; v < 2; ++v)
                if (bar_visible(v == 1) && grabber_rect(v == 1).grow(2).has_point(mb->get_position()))
                    bar_drag_ = v;
            dragging_ = true;
            drag_from_ = mb->get_position();
            // Motion is worked out from this starting point and not from the last event, so a
            // pointer that overshoots an end and comes back meets the grabber where it left it.
            scroll_from_ = scroll_;
            accept_event();
        } else {
            dragging_ = false;
            bar_drag_ = -1;
        }
        return;
    }
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        if (!dragging_) return;
        Vector2 d = mm->get_position() - drag_from_;
        if (bar_drag_ >= 0) {
            // The grabber moves with the pointer: scale its travel to the content's.
            Vector2 size = get_size();
            Rect2 g = grabber_rect(bar_drag_ == 1);
            Vector2 max = get_max_scroll();
            // The size test avoids dividing by zero when the grabber fills the view. With view
            // 300, grabber 75 and limit 900, one pixel of pointer travel scrolls 4.
            if (bar_drag_ == 1 && size.y > g.size.y)
                set_v_scroll(scroll_from_.y + d.y * max.y / (size.y - g.size.y));
            if (bar_drag_ == 0 && size.x > g.size.x)
                set_h_scroll(scroll_from_.x + d.x * max.x / (size.x - g.size.x));
        } else {
            // The sign is opposite to the bar's: moving the pointer right lowers the scroll, so
            // the content follows the pointer.
            set_h_scroll(scroll_from_.x - d.x);
            set_v_scroll(scroll_from_.y - d.y);
        }
        accept_event();
    }
}

}  // namespace eng
