/*
 * Holds the settings of a nine-patch and passes them to draw_nine_patch_box() on each draw. Every
 * setter queues a redraw, but only the margin setters also update the minimum size, because that
 * size is computed from the margins alone and not from the texture or region.
 */
#include "engine/ui/nine_patch_rect.h"

namespace eng {

void NinePatchRect::set_texture(TextureRef t) {
    texture_ = std::move(t);
    queue_redraw();
}
void NinePatchRect::set_region_rect(Rect2 r) {
    region_ = r;
    queue_redraw();
}
void NinePatchRect::set_patch_margin(Side side, double v) {
    switch (side) {
        case Side::LEFT: margins_.left = v; break;
        case Side::TOP: margins_.top = v; break;
        case Side::RIGHT: margins_.right = v; break;
        case Side::BOTTOM: margins_.bottom = v; break;
    }
    update_minimum_size();
    queue_redraw();
}
double NinePatchRect::get_patch_margin(Side side) const {
    switch (side) {
        case Side::LEFT: return margins_.left;
        case Side::TOP: return margins_.top;
        case Side::RIGHT: return margins_.right;
        case Side::BOTTOM: return margins_.bottom;
    }
    return 0;
}
void NinePatchRect::set_patch_margins(NinePatchMargins m) {
    margins_ = m;
    update_minimum_size();
    queue_redraw();
}
void NinePatchRect::set_draw_center(bool on) {
    draw_center_ = on;
    queue_redraw();
}
void NinePatchRect::set_h_axis_stretch_mode(AxisStretch m) {
    h_mode_ = m;
    queue_redraw();
}
void NinePatchRect::set_v_axis_stretch_mode(AxisStretch m) {
    v_mode_ = m;
    queue_redraw();
}

Vector2 NinePatchRect::_get_minimum_size() const {
    // Leaves room for the corners and nothing between them: a left margin of 8 and a right one of
    // 12 ask for a width of 20.
    return {margins_.left + margins_.right, margins_.top + margins_.bottom};
}

void NinePatchRect::_draw_control(Canvas& canvas) {
    draw_nine_patch_box(canvas, texture_, get_local_rect(), region_, margins_, h_mode_, v_mode_, draw_center_,
                        Color());
}

}  // namespace eng
