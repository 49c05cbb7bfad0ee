/*
 * Stores the shared mesh and the per-instance data in three parallel arrays, which
 * set_instance_count resizes together. Access by index is bounds-checked: writes outside the range
 * are ignored and reads return a default.
 */
#include "engine/render/multimesh.h"

namespace eng {

void MultiMesh::set_quad_mesh(Vector2 size) {
    double hw = size.x / 2, hh = size.y / 2;
    vertices = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    indices = {0, 1, 2, 0, 2, 3};
}

void MultiMesh::set_instance_count(int count) {
    // A negative count empties the arrays. Growing keeps existing instances and adds new ones in
    // white with zero custom data.
    count = std::max(0, count);
    transforms_.resize(count);
    colors_.resize(count, Color(1, 1, 1, 1));
    custom_.resize(count, Color(0, 0, 0, 0));
}

int MultiMesh::get_visible_instance_count() const {
    int n = get_instance_count();
    // Clamped to the stored instances, so a visible count of 5 with 3 instances gives 3.
    return visible_ < 0 ? n : std::min(visible_, n);
}

void MultiMesh::set_instance_transform(int index, const Transform2D& t) {
    if (index >= 0 && index < get_instance_count()) transforms_[index] = t;
}
Transform2D MultiMesh::get_instance_transform(int index) const {
    return index >= 0 && index < get_instance_count() ? transforms_[index] : Transform2D();
}
void MultiMesh::set_instance_color(int index, Color c) {
    if (index >= 0 && index < get_instance_count()) colors_[index] = c;
}
Color MultiMesh::get_instance_color(int index) const {
    return index >= 0 && index < get_instance_count() ? colors_[index] : Color();
}
void MultiMesh::set_instance_custom_data(int index, Color c) {
    if (index >= 0 && index < get_instance_count()) custom_[index] = c;
}
Color MultiMesh::get_instance_custom_data(int index) const {
    return index >= 0 && index < get_instance_count() ? custom_[index] : Color(0, 0, 0, 0);
}

// Covers visible instances only. The first transformed vertex starts the box, so the origin is not
// drawn in; without vertices or instances the result is a default rectangle.
Rect2 MultiMesh::get_aabb() const {
    bool first = true;
    Rect2 box;
    for (int i = 0; i < get_visible_instance_count(); ++i)
        for (const auto& v : vertices) {
            Vector2 p = transforms_[i].xform(v);
            box = first ? Rect2(p, {}) : box.expand(p);
            first = false;
        }
    return box;
}

}  // namespace eng
