#pragma once

#include "engine/core/canvas_item.h"

namespace eng {

class Node2D : public CanvasItem {
public:
    Node2D() = default;
    std::string get_class_name() const override { return "Node2D"; }
    static const ClassInfo& static_class_info();

    void set_position(Vector2 p);
    Vector2 get_position() const { return position_; }
    // Radians.
    void set_rotation(double r);
    double get_rotation() const { return rotation_; }
    void set_rotation_degrees(double deg) { set_rotation(deg_to_rad(deg)); }
    double get_rotation_degrees() const { return rad_to_deg(rotation_); }
    void set_scale(Vector2 s);
    Vector2 get_scale() const { return scale_; }
    void set_skew(double s);
    double get_skew() const { return skew_; }

    void set_transform(const Transform2D& t);
    Transform2D get_transform() const override;

    void set_global_position(Vector2 p);
    Vector2 get_global_position() const;
    void set_global_rotation(double r);
    double get_global_rotation() const;
    void set_global_scale(Vector2 s);
    Vector2 get_global_scale() const;
    void set_global_transform(const Transform2D& t);

    // Between this node's local space and its layer's space.
    Vector2 to_local(Vector2 global_point) const;
    Vector2 to_global(Vector2 local_point) const;
    // Turns the node so its +x axis points at the global point.
    void look_at(Vector2 global_point);
    double get_angle_to(Vector2 global_point) const;

    void translate(Vector2 offset) { set_position(position_ + offset); }
    void rotate(double radians) { set_rotation(rotation_ + radians); }

private:
    // The transform of the parent chain this node hangs from (identity for top-level nodes).
    Transform2D parent_global_transform() const;
    // Drawing and the rules ask for the local transform far more often than it changes.
    void local_changed() {
        local_valid_ = false;
        transform_changed();
    }

    mutable Transform2D local_;
    Vector2 position_;
    double rotation_ = 0.0;
    Vector2 scale_{1.0, 1.0};
    double skew_ = 0.0;
    mutable bool local_valid_ = false;
};

}  // namespace eng
