#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"

namespace eng {

class NavMap;

// A walkable area of the map made of convex polygons in this node's space (either winding). Its
// layers may change at run time (a gate locking); its shape is fixed once the map is built, though a
// change is picked up by the next build.
class NavigationRegion2D : public Node2D, public Reflected {
    ENG_CLASS(NavigationRegion2D)
public:
    std::string get_class_name() const override { return "NavigationRegion2D"; }

    // Polygons as points; a concave one is split into triangles when the map is built.
    void set_polygons(std::vector<std::vector<Vector2>> polygons);
    const std::vector<std::vector<Vector2>>& get_polygons() const { return polygons_; }
    // The same as shared vertices and index lists (the scene format).
    void set_vertices(std::vector<Vector2> vertices);
    std::vector<Vector2> get_vertices() const;
    void set_polygon_indices(std::vector<std::vector<int32_t>> indices);
    std::vector<std::vector<int32_t>> get_polygon_indices() const;

    void set_navigation_layers(uint32_t layers);
    uint32_t get_navigation_layers() const { return layers_; }
    void set_navigation_layer_value(int bit, bool on);
    bool get_navigation_layer_value(int bit) const;
    void set_enabled(bool on);
    bool is_enabled() const { return enabled_; }

    // This region's nearest point to a world point (no navigation map needed); the point itself when
    // it has no polygons.
    Vector2 get_closest_point(Vector2 global_point) const;
    // Polygons in world space.
    std::vector<std::vector<Vector2>> get_global_polygons() const;

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    void shape_changed();

    std::shared_ptr<NavMap> map_;
    std::vector<std::vector<Vector2>> polygons_;
    std::vector<Vector2> vertices_;
    std::vector<std::vector<int32_t>> indices_;
    uint32_t layers_ = 1;
    bool enabled_ = true;
};

}  // namespace eng
