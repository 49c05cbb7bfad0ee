/*
 * Draws a plain filled rectangle, and a texture fitted to its control by a stretch mode. For the
 * texture, the mode picks a target rectangle in the control and a source region in texture pixels,
 * and one call draws the pair. Setters that can change the texture's natural size also have the
 * minimum size worked out again.
 */
#include "engine/ui/color_rect.h"

#include <algorithm>

#include "engine/render/canvas.h"

namespace eng {

void ColorRect::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    queue_redraw();
}

void ColorRect::_draw_control(Canvas& canvas) { canvas.draw_rect(get_local_rect(), color_); }

void TextureRect::set_texture(TextureRef t) {
    texture_ = std::move(t);
    update_minimum_size();
    queue_redraw();
}

void TextureRect::set_stretch_mode(StretchMode m) {
    stretch_ = m;
    queue_redraw();
}

void TextureRect::set_ignore_texture_size(bool on) {
    ignore_size_ = on;
    update_minimum_size();
}

void TextureRect::set_flip_h(bool on) {
    flip_h_ = on;
    queue_redraw();
}

Vector2 TextureRect::_get_minimum_size() const {
    if (ignore_size_ || !texture_) return {};
    return texture_->get_size();
}

void TextureRect::_draw_control(Canvas& canvas) {
    if (!texture_) return;
    Vector2 size = get_size(), ts = texture_->get_size();
    Rect2 dst({0, 0}, size);
    Rect2 src({0, 0}, ts);
    switch (stretch_) {
        case StretchMode::SCALE: break;
        case StretchMode::TILE: canvas.draw_texture_rect(texture_, dst, true); return;
        case StretchMode::KEEP: dst = Rect2({0, 0}, ts); break;
        case StretchMode::KEEP_CENTERED: dst = Rect2(((size - ts) * 0.5).floor(), ts); break;
        case StretchMode::KEEP_ASPECT:
        case StretchMode::KEEP_ASPECT_CENTERED: {
            // The smaller ratio fits both axes: a 100x50 texture in a 200x200 control gets min(2,
            // 4) = 2, so it is drawn 200x100, at y 50 when centred.
            double k = std::min(size.x / std::max(1.0, ts.x), size.y / std::max(1.0, ts.y));
            Vector2 d = ts * k;
            dst = Rect2(stretch_ == StretchMode::KEEP_ASPECT ? Vector2() : ((size - d) * 0.5).floor(), d);
            break;
        }
        case StretchMode::KEEP_ASPECT_COVERED: {
            // Fills the rectangle and cuts what overflows from the texture's middle.
            double k = std::max(size.x / std::max(1.0, ts.x), size.y / std::max(1.0, ts.y));
            // With the larger ratio the same texture gets 4, so 200 / 4 = 50 pixels show each way,
            // starting at x 25.
            Vector2 shown = size / std::max(1e-9, k);
            src = Rect2((ts - shown) * 0.5, shown);
            break;
        }
    }
    if (flip_h_) {
        // Starting at the right edge with a negative width runs the region backwards: 0 to 64
        // becomes 64 with width -64.
        src.position.x += src.size.x;
        src.size.x = -src.size.x;
    }
    canvas.draw_texture_rect_region(texture_, dst, src);
}

}  // namespace eng
