/*
 * Keeps a node's placement as separate position, rotation, scale and skew, and builds the local
 * matrix from them when get_transform() is asked for it. Every change goes through
 * local_changed(), which drops the cached matrix and passes the notice on. The global setters
 * convert the wanted value into the parent's space and end in a local setter, so no global value
 * is stored in this class.
 */
#include "engine/core/node2d.h"

namespace eng {

void Node2D::set_position(Vector2 p) {
    // An equal value keeps the cached matrix and sends no notice.
    if (position_ == p) return;
    position_ = p;
    local_changed();
}

void Node2D::set_rotation(double r) {
    if (rotation_ == r) return;
    rotation_ = r;
    local_changed();
}

void Node2D::set_scale(Vector2 s) {
    if (scale_ == s) return;
    scale_ = s;
    local_changed();
}

void Node2D::set_skew(double s) {
    if (skew_ == s) return;
    skew_ = s;
    local_changed();
}

Transform2D Node2D::get_transform() const {
    if (local_valid_) return local_;
    // Most nodes are neither turned nor skewed: no trigonometry for them.
    if (rotation_ == 0.0 && skew_ == 0.0) {
        local_ = Transform2D({scale_.x, 0.0}, {0.0, scale_.y}, position_);
    } else if (skew_ == 0.0) {
        // Turned but not skewed: both axes turn by the one angle, so one sine and cosine serve
        // (the angle is not zero here, so adding the skew would not have changed it).
        const double c = std::cos(rotation_), s = std::sin(rotation_);
        local_ = Transform2D(Vector2{c, s} * scale_.x, Vector2{-s, c} * scale_.y, position_);
    } else {
        local_ = Transform2D::from_parts(position_, rotation_, scale_, skew_);
    }
    local_valid_ = true;
    return local_;
}

void Node2D::set_transform(const Transform2D& t) {
    position_ = t.get_origin();
    rotation_ = t.get_rotation();
    scale_ = t.get_scale();
    skew_ = t.get_skew();
    // One notice covers all four parts, and it goes out even when t equals the current transform.
    local_changed();
}

Transform2D Node2D::parent_global_transform() const {
    const CanvasItem* p = get_parent_item();
    return p ? p->get_global_transform() : Transform2D();
}

Vector2 Node2D::get_global_position() const { return get_global_transform().get_origin(); }
double Node2D::get_global_rotation() const { return get_global_transform().get_rotation(); }
Vector2 Node2D::get_global_scale() const { return get_global_transform().get_scale(); }

void Node2D::set_global_transform(const Transform2D& t) {
    // Global is parent times local, so the parent's inverse gives local: under an unturned parent
    // at (100, 0), a wanted origin of (130, 0) is stored as (30, 0).
    set_transform(parent_global_transform().affine_inverse() * t);
}

void Node2D::set_global_position(Vector2 p) {
    set_position(parent_global_transform().affine_inverse().xform(p));
}

void Node2D::set_global_rotation(double r) {
    Transform2D g = get_global_transform();
    set_global_transform(Transform2D::from_parts(g.get_origin(), r, g.get_scale(), g.get_skew()));
}

void Node2D::set_global_scale(Vector2 s) {
    Transform2D g = get_global_transform();
    set_global_transform(Transform2D::from_parts(g.get_origin(), g.get_rotation(), s, g.get_skew()));
}

Vector2 Node2D::to_local(Vector2 global_point) const {
    return get_global_transform().affine_inverse().xform(global_point);
}

Vector2 Node2D::to_global(Vector2 local_point) const { return get_global_transform().xform(local_point); }

double Node2D::get_angle_to(Vector2 global_point) const {
    // Multiplying by the scale undoes the division in to_local(): with scale (2, 1) at the origin,
    // point (2, 2) becomes (1, 2), then (2, 2), which is 45 degrees and not about 63.
    return (to_local(global_point) * get_scale()).angle();
}

void Node2D::look_at(Vector2 global_point) { rotate(get_angle_to(global_point)); }

}  // namespace eng
