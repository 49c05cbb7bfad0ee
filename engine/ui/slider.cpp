/*
 * A horizontal slider that turns pointer, wheel and key input into values and draws the track, the
 * filled part and the grabber. A press fixes where the pointer holds the grabber, motion maps
 * through value_at using that offset, and the release reports whether the value changed. Input and
 * drawing place the grabber by the same formula, ratio times the width left beside it, and must
 * stay in step or the grabber would slip from the pointer.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"

namespace eng {

namespace {
constexpr std::string_view SLIDER_TYPES[] = {"HSlider", "Slider"};
}

HSlider::HSlider() {
    set_focus_mode(FocusMode::ALL);
    set_step(1);
}

std::span<const std::string_view> HSlider::theme_types() const { return SLIDER_TYPES; }

void HSlider::set_editable(bool on) {
    editable_ = on;
    // Motion checks dragging_ and not editable_, so a drag under way has to be stopped here.
    if (!on) dragging_ = false;
    queue_redraw();
}

Vector2 HSlider::grabber_size() const {
    // An icon takes precedence over the style box, as it does when drawing, so the measured and
    // drawn sizes agree.
    if (TextureRef icon = get_theme_icon("grabber")) return icon->get_size();
    return get_theme_stylebox("grabber")->get_minimum_size();
}

Vector2 HSlider::_get_minimum_size() const {
    Vector2 g = grabber_size();
    Vector2 track = get_theme_stylebox("slider")->get_minimum_size();
    // Two grabber widths leave the grabber some travel even at the smallest size.
    return {std::max(g.x * 2, track.x), std::max(g.y, track.y)};
}

// Maps the grabber's left edge, not the pointer, to the range. With width 220, grabber 20 and
// offset 10, x = 110 gives 100 / 200, so 50 in a range of 0 to 100. Positions beyond the ends are
// clamped, and without travel the result is the minimum.
double HSlider::value_at(double local_x) const {
    double travel = get_size().x - grabber_size().x;
    double ratio = travel > 0 ? (local_x - grab_offset_) / travel : 0;
    return get_min() + (get_max() - get_min()) * std::clamp(ratio, 0.0, 1.0);
}

double HSlider::keyboard_step() const {
    if (get_step() > 0) return get_step();
    // With no step set, a key press or notch moves a hundredth of the range: 0.5 for 0 to 50.
    return (get_max() - get_min()) / 100.0;
}

void HSlider::_gui_input(InputEvent& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (!editable_) return;
        // With scrollable_ off, the wheel falls through to the button test below and is left
        // unaccepted.
        if (mb->is_pressed() && scrollable_ &&
            (mb->button_index == MouseButton::WHEEL_UP || mb->button_index == MouseButton::WHEEL_DOWN)) {
            set_value(get_value() + (mb->button_index == MouseButton::WHEEL_UP ? 1 : -1) * keyboard_step());
            accept_event();
            return;
        }
        if (mb->button_index != MouseButton::LEFT) return;
        accept_event();
        if (mb->is_pressed()) {
            // Grabbing the grabber keeps it under the pointer where it was taken; a press on the
            // track centres it there.
            double gx = get_as_ratio() * (get_size().x - grabber_size().x);
            double x = mb->get_position().x;
            // With a grabber 20 wide at 50, a press at 56 stores 6 and the grabber stays put; a
            // press at 150 stores 10, so its left edge goes to 140.
            grab_offset_ = (x >= gx && x < gx + grabber_size().x) ? x - gx : grabber_size().x * 0.5;
            dragging_ = true;
            // Saved before set_value below, so that a plain click on the track also counts as a
            // change when the drag ends.
            drag_start_value_ = get_value();
            drag_started.emit();
            set_value(value_at(x));
        } else if (dragging_) {
            dragging_ = false;
            drag_ended.emit(get_value() != drag_start_value_);
        }
        return;
    }
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        if (dragging_) {
            // The pointer may leave the slider during a drag; value_at holds the value at the
            // nearer end.
            set_value(value_at(mm->get_position().x));
            accept_event();
        }
        return;
    }
    if (!editable_ || !event.is_pressed()) return;
    // Without a page size, the page keys move by one ordinary step.
    double big = get_page() > 0 ? get_page() : keyboard_step();
    if (event.is_action_pressed("ui_left", true)) {
        set_value(get_value() - keyboard_step());
    } else if (event.is_action_pressed("ui_right", true)) {
        set_value(get_value() + keyboard_step());
    } else if (event.is_action_pressed("ui_page_up", true)) {
        set_value(get_value() + big);
    } else if (event.is_action_pressed("ui_page_down", true)) {
        set_value(get_value() - big);
    } else if (event.is_action_pressed("ui_home")) {
        set_value(get_min());
    } else if (event.is_action_pressed("ui_end")) {
        set_value(get_max());
    } else {
        // Other keys stay unaccepted; the ones handled above are accepted even when the value is
        // already at its limit.
        return;
    }
    accept_event();
}

void HSlider::_draw_control(Canvas& canvas) {
    Vector2 size = get_size();
    Vector2 g = grabber_size();
    StyleBoxRef track = get_theme_stylebox("slider");
    double th = std::max(track->get_minimum_size().y, 6.0);
    Rect2 tr(0, std::floor((size.y - th) * 0.5), size.x, th);
    track->draw(canvas, tr);
    double gx = get_as_ratio() * (size.x - g.x);
    // The fill ends under the grabber's middle, so its edge is hidden at both ends of the travel.
    Rect2 fill(tr.position, {gx + g.x * 0.5, th});
    if (fill.size.x > 0) get_theme_stylebox("grabber_area")->draw(canvas, fill);
    Rect2 grab(gx, std::floor((size.y - g.y) * 0.5), g.x, g.y);
    // Disabled comes before highlight, and a drag keeps the highlight while the pointer is off the
    // slider.
    const char* which = !editable_                    ? "grabber_disabled"
                        : (is_hovered() || dragging_) ? "grabber_highlight"
                                                      : "grabber";
    if (TextureRef icon = get_theme_icon(which))
        canvas.draw_texture(icon, grab.position);
    else
        get_theme_stylebox(which)->draw(canvas, grab);
    if (has_focus()) get_theme_stylebox("focus")->draw(canvas, get_local_rect());
}

}  // namespace eng
