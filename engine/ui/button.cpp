/*
 * Measures and draws text buttons, check boxes and texture buttons on top of the BaseButton state.
 * The draw mode picks the style box, font colour or texture, so a look follows from the state at
 * drawing time. Setters that can change the size ask for a new minimum size, and purely visual
 * ones only queue a redraw. CheckBox reuses Button's drawing by reserving space at the left
 * through lead_width() and painting its box there afterwards.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/ui/clip_canvas.h"

namespace eng {

namespace {
constexpr std::string_view BUTTON_TYPES[] = {"Button"};
constexpr std::string_view CHECK_TYPES[] = {"CheckBox", "Button"};
}  // namespace

Button::Button(std::string text) : text_(std::move(text)) {}

std::span<const std::string_view> Button::theme_types() const { return BUTTON_TYPES; }

void Button::set_text(std::string text) {
    // Setting the same text again costs neither a layout nor a redraw.
    if (text == text_) return;
    text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

void Button::set_icon(TextureRef icon) {
    icon_ = std::move(icon);
    update_minimum_size();
    queue_redraw();
}

void Button::set_flat(bool on) {
    flat_ = on;
    queue_redraw();
}

void Button::set_text_alignment(HAlign a) {
    align_ = a;
    queue_redraw();
}

void Button::set_clip_text(bool on) {
    clip_text_ = on;
    update_minimum_size();
    queue_redraw();
}

StyleBoxRef Button::current_style() const {
    switch (get_draw_mode()) {
        case DrawMode::DISABLED: return get_theme_stylebox("disabled");
        case DrawMode::PRESSED:
        case DrawMode::HOVER_PRESSED: return get_theme_stylebox("pressed");
        case DrawMode::HOVER: return get_theme_stylebox("hover");
        case DrawMode::NORMAL: break;
    }
    return get_theme_stylebox("normal");
}

Color Button::current_font_color() const {
    switch (get_draw_mode()) {
        case DrawMode::DISABLED: return get_theme_color("font_disabled_color");
        case DrawMode::PRESSED:
        case DrawMode::HOVER_PRESSED: return get_theme_color("font_pressed_color");
        case DrawMode::HOVER: return get_theme_color("font_hover_color");
        case DrawMode::NORMAL: break;
    }
    // The focus colour shows only in the normal mode; hover, pressed and disabled colours take
    // precedence.
    return has_focus() ? get_theme_color("font_focus_color") : get_theme_color("font_color");
}

Vector2 Button::_get_minimum_size() const {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    // Clipped text asks for no width, so the button may become narrower than its text. Otherwise
    // the width is rounded up, 40.3 to 41, so that the text fits.
    Vector2 content{clip_text_ ? 0.0 : std::ceil(font->get_string_width(text_, size)),
                    std::ceil(font->get_height(size))};
    if (icon_) {
        Vector2 is = icon_->get_size();
        // The separation is added only between icon and text: 41 of text, an icon of 16 and a
        // separation of 4 make 61.
        content.x += is.x + (text_.empty() ? 0 : get_theme_constant("h_separation"));
        content.y = std::max(content.y, is.y);
    }
    double lead = lead_width();
    if (lead > 0) content.x += lead + (text_.empty() ? 0 : get_theme_constant("h_separation"));
    // Measured with the normal box in every state, so hovering or pressing does not change the
    // minimum size.
    return content + get_theme_stylebox("normal")->get_minimum_size();
}

void Button::_draw_control(Canvas& out) {
    StyleBoxRef box = current_style();
    if (!flat_) box->draw(out, get_local_rect());
    Canvas clipped;
    // With clipping on, icon and text go to a temporary canvas that is copied through the button's
    // rectangle below. The style box is already on the real canvas by then.
    Canvas& canvas = clip_text_ ? clipped : out;
    Rect2 area = box->content_rect(get_local_rect());
    double lead = lead_width();
    if (lead > 0) {
        double skip = lead + get_theme_constant("h_separation");
        // A lead of 16 with a separation of 4 turns an area 100 wide into one 80 wide that starts
        // 20 further right.
        area.position.x += skip;
        area.size.x = std::max(0.0, area.size.x - skip);
    }
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    double text_w = font->get_string_width(text_, size);
    double content_w = text_w;
    double sep = get_theme_constant("h_separation");
    if (icon_) content_w += icon_->get_size().x + (text_.empty() ? 0 : sep);
    double x = area.position.x;
    // Content 50 wide in an area of 80 starts 15 in. Content wider than the area gives a negative
    // offset and sticks out on both sides.
    if (align_ == HAlign::CENTER) x += std::floor((area.size.x - content_w) * 0.5);
    if (align_ == HAlign::RIGHT) x += area.size.x - content_w;
    Color modulate = is_disabled() ? Color(1, 1, 1, 0.5) : Color();
    if (icon_) {
        Vector2 is = icon_->get_size();
        canvas.draw_texture(icon_, {x, area.position.y + std::floor((area.size.y - is.y) * 0.5)}, modulate);
        x += is.x + sep;
    }
    // Centres the line height, then goes down by the ascent: height 20 and ascent 15 in an area of
    // 30 put the baseline 5 + 15 = 20 below its top.
    double baseline =
        area.position.y + std::floor((area.size.y - font->get_height(size)) * 0.5) + font->get_ascent(size);
    canvas.draw_string(font, {x, baseline}, text_, size, current_font_color());
    if (clip_text_) copy_clipped(clipped, out, Transform2D(), get_local_rect());
    // Drawn last and straight to the real canvas, so the focus box lies over the text.
    if (has_focus()) get_theme_stylebox("focus")->draw(out, get_local_rect());
}

CheckBox::CheckBox(std::string text) : Button(std::move(text)) {
    set_toggle_mode(true);
    set_text_alignment(HAlign::LEFT);
}

std::span<const std::string_view> CheckBox::theme_types() const { return CHECK_TYPES; }

// Any positive value makes Button widen its minimum size and shift its content to the right.
double CheckBox::lead_width() const { return get_theme_constant("check_size"); }

void CheckBox::_draw_control(Canvas& canvas) {
    // The base goes first, because its background would otherwise cover the check box.
    Button::_draw_control(canvas);
    StyleBoxRef box = current_style();
    Rect2 area = box->content_rect(get_local_rect());
    double s = lead_width();
    Rect2 r(area.position.x, area.position.y + std::floor((area.size.y - s) * 0.5), s, s);
    canvas.draw_rounded_rect(r, get_theme_color("box_color"), 3);
    canvas.draw_rounded_rect(r, get_theme_color("box_border_color"), 3, false, 1.5);
    if (is_pressed()) {
        Color tick = get_theme_color("check_color");
        if (is_disabled()) tick = tick.with_alpha(0.5);
        std::vector<Vector2> pts = {r.position + Vector2(s * 0.22, s * 0.52),
                                    r.position + Vector2(s * 0.43, s * 0.74),
                                    r.position + Vector2(s * 0.80, s * 0.28)};
        canvas.draw_polyline(pts, tick, std::max(2.0, s * 0.14), true);
    }
}

void TextureButton::set_texture_normal(TextureRef t) {
    texture_normal = std::move(t);
    update_minimum_size();
    queue_redraw();
}

void TextureButton::set_ignore_texture_size(bool on) {
    ignore_size_ = on;
    update_minimum_size();
}

void TextureButton::set_stretch_mode(StretchMode m) {
    stretch_ = m;
    queue_redraw();
}

Vector2 TextureButton::_get_minimum_size() const {
    // Without a normal texture the minimum is zero, even if other state textures are set.
    if (ignore_size_ || !texture_normal) return {};
    return texture_normal->get_size();
}

void TextureButton::_draw_control(Canvas& canvas) {
    // The normal texture is the fallback for every state whose own texture is not set.
    TextureRef tex = texture_normal;
    switch (get_draw_mode()) {
        case DrawMode::DISABLED:
            if (texture_disabled) tex = texture_disabled;
            break;
        case DrawMode::PRESSED:
        case DrawMode::HOVER_PRESSED:
            // A missing pressed texture falls back to the hover one only while the pointer is over
            // a toggled button that is not held.
            if (texture_pressed)
                tex = texture_pressed;
            else if (texture_hover && get_draw_mode() == DrawMode::HOVER_PRESSED)
                tex = texture_hover;
            break;
        case DrawMode::HOVER:
            if (texture_hover) tex = texture_hover;
            break;
        case DrawMode::NORMAL: break;
    }
    Vector2 size = get_size();
    auto draw_one = [&](const TextureRef& t) {
        if (!t) return;
        Vector2 ts = t->get_size();
        switch (stretch_) {
            case StretchMode::SCALE: canvas.draw_texture_rect(t, get_local_rect()); break;
            case StretchMode::TILE: canvas.draw_texture_rect(t, get_local_rect(), true); break;
            case StretchMode::KEEP: canvas.draw_texture(t, {0, 0}); break;
            case StretchMode::KEEP_CENTERED: canvas.draw_texture(t, ((size - ts) * 0.5).floor()); break;
            case StretchMode::KEEP_ASPECT:
            case StretchMode::KEEP_ASPECT_CENTERED: {
                // The smaller ratio keeps the whole texture visible: 20 by 20 in 100 by 50 gives k
                // = 2.5, so it is drawn 50 by 50 and, when centred, at (25, 0). The lower bound of
                // 1 avoids dividing by zero for an empty texture.
                double k = std::min(size.x / std::max(1.0, ts.x), size.y / std::max(1.0, ts.y));
                Vector2 d = ts * k;
                Vector2 at = stretch_ == StretchMode::KEEP_ASPECT ? Vector2() : ((size - d) * 0.5).floor();
                canvas.draw_texture_rect(t, Rect2(at, d));
                break;
            }
        }
    };
    draw_one(tex);
    // The focus texture is laid over the state texture with the same stretch mode, and does not
    // replace it.
    if (has_focus()) draw_one(texture_focused);
}

}  // namespace eng
