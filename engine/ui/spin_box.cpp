/*
 * Joins a child text field to a painted strip of arrows and keeps the field's text in step with
 * the number held by Range. The value becomes text in show_value, and text becomes the value in
 * apply, which ends by calling show_value again. Keys arrive through the field's gui_input signal,
 * while the wheel and arrow presses arrive in _gui_input. The constructor creates field_, which
 * the text and sizing methods then use without a null check.
 */
#include "engine/ui/spin_box.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/ui/line_edit.h"

namespace eng {

namespace {
constexpr std::string_view SPIN_TYPES[] = {"SpinBox"};

// The step sets the decimals: s is multiplied by 10 until it is whole within 1e-9, at most six
// times. A step of 0.25 goes 0.25, 2.5, 25, so the value 3 prints as 3.00.
std::string format_number(double v, double step) {
    int decimals = 0;
    if (step > 0)
        for (double s = step; decimals < 6 && std::fabs(s - std::round(s)) > 1e-9; s *= 10) ++decimals;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}
}  // namespace

SpinBox::SpinBox() {
    set_focus_mode(FocusMode::NONE);
    auto field = std::make_unique<LineEdit>();
    field->set_name("_Field");
    field_ = static_cast<LineEdit*>(add_child(std::move(field)));
    field_->set_anchors_and_offsets_preset(LayoutPreset::FULL_RECT);
    field_->text_submitted.connect(this, [this](std::string) { apply(); });
    field_->focus_exited.connect(this, [this] { apply(); });
    field_->gui_input.connect(this, [this](InputEvent& e) {
        if (!e.is_pressed() || !editable_) return;
        if (e.is_action_pressed("ui_up", true)) {
            set_value(get_value() + get_step());
            field_->accept_event();
        } else if (e.is_action_pressed("ui_down", true)) {
            set_value(get_value() - get_step());
            field_->accept_event();
        }
    });
    show_value();
}

std::span<const std::string_view> SpinBox::theme_types() const { return SPIN_TYPES; }

double SpinBox::arrows_width() const { return 18; }

// The field's anchors span the whole box, so a right offset of -18 ends it where the arrows begin.
void SpinBox::_resized() { field_->set_offset(Side::RIGHT, -arrows_width()); }

void SpinBox::set_prefix(std::string p) {
    prefix_ = std::move(p);
    show_value();
}

void SpinBox::set_suffix(std::string s) {
    suffix_ = std::move(s);
    show_value();
}

void SpinBox::set_editable(bool on) {
    editable_ = on;
    field_->set_editable(on);
}

void SpinBox::show_value() {
    std::string text = format_number(get_value(), get_step());
    if (!prefix_.empty()) text = prefix_ + " " + text;
    if (!suffix_.empty()) text += " " + suffix_;
    field_->set_text(text);
}

// With prefix "$" and suffix "kg", "$ 12 kg" is cut to " 12 " and then trimmed to "12". Both
// affixes are optional, so a bare "12" reads the same.
void SpinBox::apply() {
    std::string text = field_->get_text();
    if (!prefix_.empty() && text.rfind(prefix_, 0) == 0) text = text.substr(prefix_.size());
    if (!suffix_.empty() && text.size() >= suffix_.size() &&
        text.compare(text.size() - suffix_.size(), suffix_.size(), suffix_) == 0)
        text.resize(text.size() - suffix_.size());
    size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    text = a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // The parse must use up the whole text, so "12abc" is refused, and isfinite refuses "inf" and
    // "nan".
    if (res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(v)) set_value(v);
    // Runs after a failed parse too, which is what restores the old number.
    show_value();
}

Vector2 SpinBox::_get_minimum_size() const {
    Vector2 m = field_->get_combined_minimum_size();
    return {m.x + arrows_width(), m.y};
}

void SpinBox::_gui_input(InputEvent& event) {
    auto* mb = dynamic_cast<InputEventMouseButton*>(&event);
    if (!mb || !mb->is_pressed() || !editable_) return;
    if (mb->button_index == MouseButton::WHEEL_UP || mb->button_index == MouseButton::WHEEL_DOWN) {
        set_value(get_value() + (mb->button_index == MouseButton::WHEEL_UP ? 1 : -1) * get_step());
        accept_event();
        return;
    }
    if (mb->button_index != MouseButton::LEFT || mb->get_position().x < get_size().x - arrows_width()) return;
    set_value(get_value() + (mb->get_position().y < get_size().y * 0.5 ? 1 : -1) * get_step());
    accept_event();
}

void SpinBox::_draw_control(Canvas& canvas) {
    double w = arrows_width();
    Vector2 size = get_size();
    Rect2 r(size.x - w, 0, w, size.y);
    get_theme_stylebox("normal", "Button")->draw(canvas, r);
    Color c = get_theme_color(editable_ ? "font_color" : "font_disabled_color", "Button");
    // For a height of 24, q is 6: the upper triangle spans y 3 to 8 and the lower one 16 to 21.
    double cx = r.get_center().x, q = size.y * 0.25;
    canvas.draw_colored_polygon({{cx - 4, q + 2}, {cx + 4, q + 2}, {cx, q - 3}}, c);
    canvas.draw_colored_polygon({{cx - 4, size.y - q - 2}, {cx, size.y - q + 3}, {cx + 4, size.y - q - 2}},
                                c);
}

}  // namespace eng
