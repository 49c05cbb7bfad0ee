/*
 * Draws two kinds of bar that show the ratio of a Range: one from theme style boxes with an
 * optional percentage, one from textures. Both take the ratio from get_as_ratio, already held to
 * 0..1, and pass it to filled to find the covered rectangle for the fill direction. Setters that
 * affect the space needed refresh the minimum size as well as the drawing; the fill direction only
 * needs a redraw.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace eng {

namespace {
constexpr std::string_view PROGRESS_TYPES[] = {"ProgressBar"};

// The part of `r` a ratio of it fills in a direction.
Rect2 filled(const Rect2& r, double ratio, FillMode mode) {
    // Modes that start at the right or bottom move the origin so that the far edge stays fixed.
    // For x 10, width 200 and ratio 0.25, RIGHT_TO_LEFT gives x 210 - 50 = 160 and width 50.
    switch (mode) {
        case FillMode::LEFT_TO_RIGHT: return {r.position, {r.size.x * ratio, r.size.y}};
        case FillMode::RIGHT_TO_LEFT:
            return {{r.end().x - r.size.x * ratio, r.position.y}, {r.size.x * ratio, r.size.y}};
        case FillMode::TOP_TO_BOTTOM: return {r.position, {r.size.x, r.size.y * ratio}};
        case FillMode::BOTTOM_TO_TOP:
            return {{r.position.x, r.end().y - r.size.y * ratio}, {r.size.x, r.size.y * ratio}};
    }
    return r;
}
}  // namespace

ProgressBar::ProgressBar() {
    // Replaces Range's default step of 1, with which a bar running from 0 to 1 could only be empty
    // or full.
    set_step(0.01);
    set_mouse_filter(MouseFilter::IGNORE);
}

std::span<const std::string_view> ProgressBar::theme_types() const { return PROGRESS_TYPES; }

void ProgressBar::set_fill_mode(FillMode m) {
    fill_mode_ = m;
    queue_redraw();
}

void ProgressBar::set_show_percentage(bool on) {
    show_percentage_ = on;
    update_minimum_size();
    queue_redraw();
}

Vector2 ProgressBar::_get_minimum_size() const {
    Vector2 bg = get_theme_stylebox("background")->get_minimum_size();
    Vector2 fill = get_theme_stylebox("fill")->get_minimum_size();
    Vector2 out{std::max(bg.x, fill.x), std::max(bg.y, fill.y)};
    if (show_percentage_) {
        FontRef font = get_theme_font("font");
        int size = get_theme_font_size("font_size");
        out.y = std::max(out.y, std::ceil(font->get_height(size)));
        // The ratio never exceeds 1, so the text has at most these four characters; measuring it
        // instead of the current text keeps the minimum size steady as the value moves.
        out.x = std::max(out.x, std::ceil(font->get_string_width("100%", size)));
    }
    return out;
}

void ProgressBar::_draw_control(Canvas& canvas) {
    get_theme_stylebox("background")->draw(canvas, get_local_rect());
    double ratio = get_as_ratio();
    StyleBoxRef fill = get_theme_stylebox("fill");
    Rect2 f = filled(get_local_rect(), ratio, fill_mode_);
    // A fill thinner than its own frame would draw inside out; it waits until it has room.
    Vector2 min = fill->get_minimum_size();
    // With a frame 8 wide on a bar 100 wide, a ratio of 0.05 gives 5 and draws nothing, while 0.08
    // gives 8 and draws. Taking the smaller of frame and bar lets a full bar still draw when the
    // bar itself is smaller than the frame.
    if (ratio > 0 && f.size.x >= std::min(min.x, get_size().x) && f.size.y >= std::min(min.y, get_size().y))
        fill->draw(canvas, f);
    if (show_percentage_) {
        FontRef font = get_theme_font("font");
        int size = get_theme_font_size("font_size");
        std::string text = std::to_string(int(std::round(ratio * 100))) + "%";
        double w = font->get_string_width(text, size);
        Vector2 at{std::floor((get_size().x - w) * 0.5),
                   std::floor((get_size().y - font->get_height(size)) * 0.5) + font->get_ascent(size)};
        Color outline = get_theme_color("font_outline_color");
        // The outline is the same text drawn one unit left, right, up and down; the face goes on
        // last to cover the middle.
        for (int dx = -1; dx <= 1; dx += 2)
            canvas.draw_string(font, at + Vector2(dx, 0), text, size, outline);
        for (int dy = -1; dy <= 1; dy += 2)
            canvas.draw_string(font, at + Vector2(0, dy), text, size, outline);
        canvas.draw_string(font, at, text, size, get_theme_color("font_color"));
    }
}

TextureProgressBar::TextureProgressBar() {
    set_step(0.01);
    set_mouse_filter(MouseFilter::IGNORE);
}

void TextureProgressBar::set_fill_mode(FillMode m) {
    fill_mode_ = m;
    queue_redraw();
}
void TextureProgressBar::set_nine_patch_stretch(bool on) {
    nine_patch_ = on;
    update_minimum_size();
    queue_redraw();
}
void TextureProgressBar::set_stretch_margins(NinePatchMargins m) {
    margins_ = m;
    update_minimum_size();
    queue_redraw();
}
// The textures are public fields, so assigning one triggers nothing by itself; call this
// afterwards to refresh size and drawing.
void TextureProgressBar::textures_changed() {
    update_minimum_size();
    queue_redraw();
}

Vector2 TextureProgressBar::_get_minimum_size() const {
    // A nine-patch can shrink until only its margins are left, so texture sizes don't count here;
    // otherwise the bar must hold the largest texture on each axis.
    if (nine_patch_) return {margins_.left + margins_.right, margins_.top + margins_.bottom};
    Vector2 out;
    for (const TextureRef& t : {texture_under, texture_progress, texture_over})
        if (t) out = {std::max(out.x, t->get_size().x), std::max(out.y, t->get_size().y)};
    return out;
}

void TextureProgressBar::_draw_control(Canvas& canvas) {
    auto whole = [&](const TextureRef& t) {
        return nine_patch_ ? get_local_rect() : Rect2({0, 0}, t->get_size());
    };
    auto draw = [&](const TextureRef& t, const Rect2& r, Color tint) {
        if (nine_patch_)
            canvas.draw_nine_patch(t, r, {}, margins_, true, tint);
        else
            canvas.draw_texture_rect(t, r, false, tint);
    };
    if (texture_under) draw(texture_under, whole(texture_under), tint_under);
    if (texture_progress) {
        double ratio = get_as_ratio();
        Rect2 r = whole(texture_progress);
        // Shifted before the fill is cut, so the offset moves the whole progress area and not just
        // its filled end.
        r.position += texture_progress_offset;
        if (ratio > 0) {
            if (nine_patch_) {
                // The frame stretches to the filled part, so its ends stay whole.
                draw(texture_progress, filled(r, ratio, fill_mode_), tint_progress);
            } else {
                Rect2 dst = filled(r, ratio, fill_mode_);
                Vector2 ts = texture_progress->get_size();
                // The source is the same cut in the texture's own coordinates, so the picture is
                // uncovered rather than squeezed. For a texture 64 wide at 0.25 from the right,
                // both start 48 in and are 16 wide.
                Rect2 src(dst.position - r.position, dst.size);
                src.size = {std::min(src.size.x, ts.x), std::min(src.size.y, ts.y)};
                canvas.draw_texture_rect_region(texture_progress, dst, src, tint_progress);
            }
        }
    }
    if (texture_over) draw(texture_over, whole(texture_over), tint_over);
}

}  // namespace eng
