/*
 * Each setter stores a field and queues a redraw; _draw then works out the source box from texture
 * and region and hands it to the canvas with get_rect as the target.
 */
#include "engine/render/sprite_2d.h"

#include "engine/render/canvas.h"

namespace eng {

void Sprite2D::set_texture(TextureRef t) {
    texture_ = std::move(t);
    queue_redraw();
}
void Sprite2D::set_centered(bool on) {
    centered_ = on;
    queue_redraw();
}
void Sprite2D::set_offset(Vector2 offset) {
    offset_ = offset;
    queue_redraw();
}
void Sprite2D::set_flip_h(bool on) {
    flip_h_ = on;
    queue_redraw();
}
void Sprite2D::set_flip_v(bool on) {
    flip_v_ = on;
    queue_redraw();
}
void Sprite2D::set_region_rect(Rect2 region) {
    region_ = region;
    queue_redraw();
}

Rect2 Sprite2D::get_rect() const {
    if (!texture_) return {};
    Vector2 size = region_.size == Vector2() ? texture_->get_size() : region_.size;
    Vector2 at = offset_;
    // A 32 by 16 picture with no offset starts at (-16, -8), so the node sits in its middle.
    if (centered_) at = at - size * 0.5;
    return {at, size};
}

void Sprite2D::_draw(Canvas& canvas) {
    if (!texture_) return;
    Rect2 src = region_.size == Vector2() ? Rect2({}, texture_->get_size()) : region_;
    // A mirrored source rectangle runs the other way, so the texels land mirrored.
    if (flip_h_) src = Rect2(src.position.x + src.size.x, src.position.y, -src.size.x, src.size.y);
    // Starts from the box the horizontal flip left, so both can apply: (0, 0, 16, 8) becomes (0,
    // 8, 16, -8).
    if (flip_v_) src = Rect2(src.position.x, src.position.y + src.size.y, src.size.x, -src.size.y);
    canvas.draw_texture_rect_region(texture_, get_rect(), src);
}

}  // namespace eng
