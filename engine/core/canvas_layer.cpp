/*
 * Updates a layer's visibility, signalling only real changes, and splits a given transform into
 * separately stored parts.
 */
#include "engine/core/canvas_layer.h"

namespace eng {

void CanvasLayer::set_visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    visibility_changed.emit();
}

void CanvasLayer::set_transform(const Transform2D& t) {
    offset_ = t.get_origin();
    rotation_ = t.get_rotation();
    scale_ = t.get_scale();
}

}  // namespace eng
