#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resource.h"

namespace eng {

// One mesh drawn many times, each instance with its own transform, colour and custom data.
class MultiMesh : public Resource {
    ENG_CLASS(MultiMesh)
public:
    // The mesh in the instance's local space; an empty mesh draws nothing.
    std::vector<Vector2> vertices;
    std::vector<Vector2> uvs;
    std::vector<int32_t> indices;

    // A rectangle of `size` centred on the origin, uvs (0,0)..(1,1), triangles (0,1,2) and (0,2,3).
    void set_quad_mesh(Vector2 size);

    void set_instance_count(int count);
    int get_instance_count() const { return static_cast<int>(transforms_.size()); }
    // Instances beyond the visible count are kept but not drawn; -1 draws all.
    void set_visible_instance_count(int count) { visible_ = count; }
    int get_visible_instance_count() const;

    void set_instance_transform(int index, const Transform2D& t);
    Transform2D get_instance_transform(int index) const;
    void set_instance_color(int index, Color c);
    Color get_instance_color(int index) const;
    void set_instance_custom_data(int index, Color c);
    Color get_instance_custom_data(int index) const;

    Rect2 get_aabb() const;

private:
    std::vector<Transform2D> transforms_;
    std::vector<Color> colors_;
    std::vector<Color> custom_;
    int visible_ = -1;
};

using MultiMeshRef = std::shared_ptr<MultiMesh>;

}  // namespace eng
