/*
 * Keeps one colour in two forms, RGBA and hue/saturation/value. Dragging and the ui_ actions edit
 * one form and rebuild the other with from_hsv(), while the hex field and set_pick_color() store
 * RGBA and derive the rest with to_hsv(). User edits end in changed(), which rewrites the hex
 * text, queues a redraw and emits the signal; the setters do the first two themselves and stay
 * silent. The part rectangles are computed from the current size at each call, so drawing and hit
 * testing agree.
 */
#include "engine/ui/color_picker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/rich_text.h"

namespace eng {

namespace {
constexpr std::string_view PICKER_TYPES[] = {"ColorPicker"};
constexpr double BAR = 18, GAP = 6, FIELD_H = 28;

}  // namespace

std::string color_to_hex(Color c, bool with_alpha) {
    // Clamping first keeps each channel to two hex digits: 0.5 gives 127.5, rounded to 128 and
    // printed as 80, and 1.7 prints as ff.
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    char buf[16];
    // Opacity is judged after rounding: an alpha of 0.999 becomes 255 and gets the short form.
    if (with_alpha && byte(c.a) != 255)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

ColorPicker::ColorPicker() {
    set_focus_mode(FocusMode::ALL);
    auto hex = std::make_unique<LineEdit>();
    hex->set_name("_Hex");
    // Room for '#' and eight hex digits.
    hex->set_max_length(9);
    hex_ = static_cast<LineEdit*>(add_child(std::move(hex)));
    hex_->text_submitted.connect(this, [this](std::string text) {
        std::string t = text.empty() || text[0] == '#' ? text : "#" + text;
        // Lengths count the '#', so only six or eight digits reach the parser. Everything else,
        // empty text included, falls through to show_hex(), which puts the current colour's text
        // back.
        if (t.size() == 7 || t.size() == 9) {
            if (auto c = parse_color_text(t)) {
                color_ = *c;
                if (!edit_alpha_) color_.a = 1;
                to_hsv();
                changed();
                return;
            }
        }
        show_hex();
    });
    to_hsv();
    show_hex();
}

std::span<const std::string_view> ColorPicker::theme_types() const { return PICKER_TYPES; }

Vector2 ColorPicker::_get_minimum_size() const {
    // Leaves 140 for the square: 140 + 28 + 6 + 24 = 198 with the alpha bar, 174 without.
    return {200, 140 + FIELD_H + GAP + (edit_alpha_ ? BAR + GAP : 0)};
}

Rect2 ColorPicker::square_rect() const {
    // Takes off the same rows that the minimum size adds; a control smaller than that gets an
    // empty square, not a negative one.
    double h = get_size().y - FIELD_H - GAP - (edit_alpha_ ? BAR + GAP : 0);
    return {0, 0, std::max(0.0, get_size().x - BAR - GAP), std::max(0.0, h)};
}
Rect2 ColorPicker::hue_rect() const {
    Rect2 sq = square_rect();
    return {sq.end().x + GAP, 0, BAR, sq.size.y};
}
Rect2 ColorPicker::alpha_rect() const {
    Rect2 sq = square_rect();
    return {0, sq.end().y + GAP, get_size().x, edit_alpha_ ? BAR : 0};
}

void ColorPicker::_resized() {
    double y = get_size().y - FIELD_H;
    // The right half of the bottom row; the drawing code puts the swatch in the left half.
    hex_->set_rect(Rect2(get_size().x * 0.5, y, get_size().x * 0.5, FIELD_H));
}

void ColorPicker::set_pick_color(Color c) {
    color_ = c;
    if (!edit_alpha_) color_.a = 1;
    to_hsv();
    show_hex();
    queue_redraw();
}

void ColorPicker::set_edit_alpha(bool on) {
    edit_alpha_ = on;
    if (!on) color_.a = 1;
    update_minimum_size();
    _resized();
    show_hex();
    queue_redraw();
}

void ColorPicker::to_hsv() {
    double mx = std::max({color_.r, color_.g, color_.b}), mn = std::min({color_.r, color_.g, color_.b});
    double d = mx - mn;
    v_ = mx;
    s_ = mx > 0 ? d / mx : 0;
    // A grey has no hue, so h_ keeps its last value and the mark on the hue bar stays where it
    // was.
    if (d > 0) {
        double h;
        if (mx == color_.r)
            h = std::fmod((color_.g - color_.b) / d, 6.0);
        else if (mx == color_.g)
            h = (color_.b - color_.r) / d + 2;
        else
            h = (color_.r - color_.g) / d + 4;
        h_ = h / 6.0;
        // Colours between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083,
        // wrapped to 0.917.
        if (h_ < 0) h_ += 1;
    }
}

void ColorPicker::from_hsv() { color_ = color_from_hsv(h_, s_, v_, color_.a); }

void ColorPicker::show_hex() { hex_->set_text(color_to_hex(color_, edit_alpha_)); }

void ColorPicker::changed() {
    show_hex();
    queue_redraw();
    color_changed.emit(color_);
}

void ColorPicker::drag(Vector2 p) {
    if (dragging_ == Part::SQUARE) {
        Rect2 r = square_rect();
        // The divisor is at least 1, so a square squeezed to nothing does not divide by zero.
        s_ = std::clamp((p.x - r.position.x) / std::max(1.0, r.size.x), 0.0, 1.0);
        v_ = 1 - std::clamp((p.y - r.position.y) / std::max(1.0, r.size.y), 0.0, 1.0);
    } else if (dragging_ == Part::HUE) {
        Rect2 r = hue_rect();
        // Hue is a circle on which 1 is the same red as 0; stopping short of 1 keeps the bottom of
        // the bar distinct from the top.
        h_ = std::clamp((p.y - r.position.y) / std::max(1.0, r.size.y), 0.0, 0.999);
    } else if (dragging_ == Part::ALPHA) {
        Rect2 r = alpha_rect();
        color_.a = std::clamp((p.x - r.position.x) / std::max(1.0, r.size.x), 0.0, 1.0);
    } else {
        return;
    }
    // h_, s_ and v_ are not derived back from the RGBA, so dragging the point through black or
    // grey does not lose the hue.
    from_hsv();
    changed();
}

void ColorPicker::_gui_input(InputEvent& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (mb->button_index != MouseButton::LEFT) return;
        if (!mb->is_pressed()) {
            dragging_ = Part::NONE;
            return;
        }
        Vector2 p = mb->get_position();
        // The part is fixed at the press. Later motion keeps driving it even outside its
        // rectangle, where drag() clamps, and a press in a gap between parts starts nothing.
        dragging_ = square_rect().has_point(p)                 ? Part::SQUARE
                    : hue_rect().has_point(p)                  ? Part::HUE
                    : edit_alpha_ && alpha_rect().has_point(p) ? Part::ALPHA
                                                               : Part::NONE;
        if (dragging_ != Part::NONE) {
            drag(p);
            accept_event();
        }
        return;
    }
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        if (dragging_ != Part::NONE) {
            drag(mm->get_position());
            accept_event();
        }
        return;
    }
    if (!event.is_pressed()) return;
    // Fifty steps cross the square from one edge to the other.
    const double step = 1.0 / 50;
    if (event.is_action_pressed("ui_left", true))
        s_ = std::max(0.0, s_ - step);
    else if (event.is_action_pressed("ui_right", true))
        s_ = std::min(1.0, s_ + step);
    else if (event.is_action_pressed("ui_up", true))
        v_ = std::min(1.0, v_ + step);
    else if (event.is_action_pressed("ui_down", true))
        v_ = std::max(0.0, v_ - step);
    else
        return;
    from_hsv();
    changed();
    accept_event();
}

void ColorPicker::_draw_control(Canvas& canvas) {
    Rect2 sq = square_rect();
    Color hue = color_from_hsv(h_, 1, 1, 1);
    Vector2 a = sq.position, b{sq.end().x, sq.position.y}, c = sq.end(), d{sq.position.x, sq.end().y};
    // Two layers make the square: this one runs from white to the full hue, left to right, for
    // saturation.
    canvas.draw_polygon({a, b, c, d}, {Color(1, 1, 1), hue, hue, Color(1, 1, 1)}, {}, nullptr,
                        {0, 1, 2, 0, 2, 3});
    // The second runs from clear to black, top to bottom, for value. Black at opacity 1 - v over
    // the first layer multiplies it by v, which is the HSV formula.
    canvas.draw_polygon({a, b, c, d},
                        {Color(0, 0, 0, 0), Color(0, 0, 0, 0), Color(0, 0, 0, 1), Color(0, 0, 0, 1)}, {},
                        nullptr, {0, 1, 2, 0, 2, 3});
    Vector2 mark{sq.position.x + s_ * sq.size.x, sq.position.y + (1 - v_) * sq.size.y};
    // A dark ring around a light one shows on both bright and dark colours.
    canvas.draw_circle(mark, 5, Color(0, 0, 0), false, 2, true);
    canvas.draw_circle(mark, 4, Color(1, 1, 1), false, 1.5, true);

    Rect2 hr = hue_rect();
    // Between neighbouring sixths of the hue circle only one RGB channel changes, and linearly, so
    // six plain gradients draw the bar exactly.
    for (int i = 0; i < 6; ++i) {
        double y0 = hr.position.y + hr.size.y * i / 6.0, y1 = hr.position.y + hr.size.y * (i + 1) / 6.0;
        // The small step back keeps the last end colour just under hue 1.
        Color c0 = color_from_hsv(i / 6.0, 1, 1, 1), c1 = color_from_hsv((i + 1) / 6.0 - 1e-6, 1, 1, 1);
        canvas.draw_polygon({{hr.position.x, y0}, {hr.end().x, y0}, {hr.end().x, y1}, {hr.position.x, y1}},
                            {c0, c0, c1, c1}, {}, nullptr, {0, 1, 2, 0, 2, 3});
    }
    double hy = hr.position.y + h_ * hr.size.y;
    canvas.draw_rect(Rect2(hr.position.x - 2, hy - 2, hr.size.x + 4, 4), Color(1, 1, 1), false, 1.5);

    if (edit_alpha_) {
        Rect2 ar = alpha_rect();
        // A checker shows through the transparent end.
        for (double x = ar.position.x; x < ar.end().x; x += ar.size.y * 0.5)
            for (int row = 0; row < 2; ++row) {
                // Cells are half the bar's height, 9 for a bar of 18; adding the row number shifts
                // the second row by one cell.
                bool dark = (int((x - ar.position.x) / (ar.size.y * 0.5)) + row) % 2 == 0;
                // The last column is cut where the bar ends.
                double w = std::min(ar.size.y * 0.5, ar.end().x - x);
                canvas.draw_rect(Rect2(x, ar.position.y + row * ar.size.y * 0.5, w, ar.size.y * 0.5),
                                 dark ? Color(0.35, 0.35, 0.35) : Color(0.6, 0.6, 0.6));
            }
        // Both ends share the same RGB, so only the opacity changes along the bar.
        Color clear = color_.with_alpha(0), solid = color_.with_alpha(1);
        Vector2 p0 = ar.position, p1{ar.end().x, ar.position.y}, p2 = ar.end(), p3{ar.position.x, ar.end().y};
        canvas.draw_polygon({p0, p1, p2, p3}, {clear, solid, solid, clear}, {}, nullptr, {0, 1, 2, 0, 2, 3});
        double ax = ar.position.x + color_.a * ar.size.x;
        canvas.draw_rect(Rect2(ax - 2, ar.position.y - 2, 4, ar.size.y + 4), Color(1, 1, 1), false, 1.5);
    }
    Rect2 swatch(0, get_size().y - FIELD_H, get_size().x * 0.5 - GAP, FIELD_H);
    canvas.draw_rounded_rect(swatch, color_, 4);
    canvas.draw_rounded_rect(swatch, Color(1, 1, 1, 0.5), 4, false, 1);
    // The focus box goes round the square alone, as that is the part the ui_ actions move.
    if (has_focus()) get_theme_stylebox("focus")->draw(canvas, sq);
}

}  // namespace eng
