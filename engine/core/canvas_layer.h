#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace eng {

// A drawing layer: layers draw bottom to top by number; the default canvas is layer 0. A layer that
// follows the viewport draws in world coordinates through the camera, others stay on screen.
class CanvasLayer : public Node {
public:
    CanvasLayer() { set_draw_role(DrawRole::LAYER); }
    std::string get_class_name() const override { return "CanvasLayer"; }
    static const ClassInfo& static_class_info();

    void set_layer(int layer) { layer_ = layer; }
    int get_layer() const { return layer_; }

    void set_visible(bool visible);
    bool is_visible() const { return visible_; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

    void set_offset(Vector2 offset) { offset_ = offset; }
    Vector2 get_offset() const { return offset_; }
    void set_rotation(double r) { rotation_ = r; }
    double get_rotation() const { return rotation_; }
    void set_scale(Vector2 s) { scale_ = s; }
    Vector2 get_scale() const { return scale_; }
    // The layer's own transform from offset, rotation and scale.
    Transform2D get_transform() const { return Transform2D::from_parts(offset_, rotation_, scale_); }
    void set_transform(const Transform2D& t);

    void set_follow_viewport(bool on) { follow_viewport_ = on; }
    bool is_following_viewport() const { return follow_viewport_; }
    void set_follow_viewport_scale(double s) { follow_viewport_scale_ = s; }
    double get_follow_viewport_scale() const { return follow_viewport_scale_; }

    Signal<> visibility_changed;

private:
    Vector2 offset_;
    Vector2 scale_{1.0, 1.0};
    double rotation_ = 0.0;
    double follow_viewport_scale_ = 1.0;
    int layer_ = 1;
    bool visible_ = true;
    bool follow_viewport_ = false;
};

}  // namespace eng
