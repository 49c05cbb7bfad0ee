/*
 * Stores walkable polygons in the node's own space and reports changes to the navigation map while
 * in the tree. The shape can be given as points per polygon or as shared vertices with index
 * lists; polygons_ is what the geometry code reads, and the indexed form is resolved into it.
 * Shape changes and enabling ask the map for a rebuild, changes of layers only for new polygon
 * flags.
 */
#include "engine/nav/navigation_region_2d.h"

#include <limits>

#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"

namespace eng {

namespace {

// Walks the edges and checks that the point lies on the same side of each, so either winding
// works, but only for convex shapes. In a square from (0,0) to (10,10), the point (5,5) gives 50
// at every edge, while (15,5) gives 50 and then -50 and is outside.
bool inside_convex(const std::vector<Vector2>& pts, Vector2 p) {
    double sign = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        double c = (pts[(i + 1) % pts.size()] - pts[i]).cross(p - pts[i]);
        // On the edge's line, so this edge can't tell; points on the border thus count as inside.
        if (std::abs(c) < 1e-9) continue;
        if (sign == 0.0)
            sign = c;
        else if ((c > 0.0) != (sign > 0.0))
            return false;
    }
    return true;
}

Vector2 closest_on_segment(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    double len2 = ab.length_squared();
    // The clamp keeps the result between the ends: from (0,0) to (10,0), the point (14,3) gives
    // 1.4, cut to 1, so b. A segment of no length gives a.
    double t = len2 > 0.0 ? clamp((p - a).dot(ab) / len2, 0.0, 1.0) : 0.0;
    return a + ab * t;
}

}  // namespace

void NavigationRegion2D::set_polygons(std::vector<std::vector<Vector2>> polygons) {
    polygons_ = std::move(polygons);
    // Emptied so that the getters derive the indexed form from the new polygons, not from an old
    // one.
    vertices_.clear();
    indices_.clear();
    shape_changed();
}

void NavigationRegion2D::set_vertices(std::vector<Vector2> vertices) {
    vertices_ = std::move(vertices);
    // Resolves the stored indices against the new vertices, so vertices and indices may be set in
    // either order.
    set_polygon_indices(std::move(indices_));
}

std::vector<Vector2> NavigationRegion2D::get_vertices() const {
    if (!vertices_.empty() || polygons_.empty()) return vertices_;
    std::vector<Vector2> out;
    // Corners shared by polygons are repeated here; get_polygon_indices() counts in this same
    // order, and the two must stay in step.
    for (auto& p : polygons_) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void NavigationRegion2D::set_polygon_indices(std::vector<std::vector<int32_t>> indices) {
    indices_ = std::move(indices);
    polygons_.clear();
    for (auto& list : indices_) {
        std::vector<Vector2> poly;
        // Indices out of range are left out of the polygon but stay in indices_, and can resolve
        // once more vertices are set.
        for (int32_t i : list)
            if (i >= 0 && static_cast<size_t>(i) < vertices_.size()) poly.push_back(vertices_[i]);
        polygons_.push_back(std::move(poly));
    }
    shape_changed();
}

std::vector<std::vector<int32_t>> NavigationRegion2D::get_polygon_indices() const {
    if (!vertices_.empty() || polygons_.empty()) return indices_;
    std::vector<std::vector<int32_t>> out;
    int32_t next = 0;
    for (auto& p : polygons_) {
        std::vector<int32_t> list;
        // Two triangles give {0,1,2} and {3,4,5}.
        for (size_t i = 0; i < p.size(); ++i) list.push_back(next++);
        out.push_back(std::move(list));
    }
    return out;
}

void NavigationRegion2D::set_navigation_layers(uint32_t layers) {
    if (layers_ == layers) return;
    layers_ = layers;
    if (map_) map_->layers_changed();
}

void NavigationRegion2D::set_navigation_layer_value(int bit, bool on) {
    if (bit < 1 || bit > 32) return;
    // Bits count from 1, so bit 3 is the value 4.
    uint32_t b = 1u << (bit - 1);
    set_navigation_layers(on ? (layers_ | b) : (layers_ & ~b));
}

bool NavigationRegion2D::get_navigation_layer_value(int bit) const {
    return bit >= 1 && bit <= 32 && (layers_ & (1u << (bit - 1))) != 0;
}

void NavigationRegion2D::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    shape_changed();
}

void NavigationRegion2D::shape_changed() {
    if (map_) map_->region_changed();
}

std::vector<std::vector<Vector2>> NavigationRegion2D::get_global_polygons() const {
    Transform2D xform = get_global_transform();
    std::vector<std::vector<Vector2>> out;
    out.reserve(polygons_.size());
    for (auto& poly : polygons_) {
        std::vector<Vector2> g;
        g.reserve(poly.size());
        for (Vector2 p : poly) g.push_back(xform.xform(p));
        out.push_back(std::move(g));
    }
    return out;
}

// Works on the region's own polygons, not the baked map, so layers and the enabled state play no
// part. Without a polygon of at least three corners the point comes back as it is.
Vector2 NavigationRegion2D::get_closest_point(Vector2 point) const {
    double best = std::numeric_limits<double>::infinity();
    Vector2 found = point;
    for (auto& poly : get_global_polygons()) {
        if (poly.size() < 3) continue;
        if (inside_convex(poly, point)) return point;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vector2 c = closest_on_segment(poly[i], poly[(i + 1) % poly.size()], point);
            double d = c.distance_squared_to(point);
            if (d < best) {
                best = d;
                found = c;
            }
        }
    }
    return found;
}

void NavigationRegion2D::_enter_tree() {
    Node2D::_enter_tree();
    map_ = NavMap::of(*get_tree());
    map_->add_region(*this);
}

void NavigationRegion2D::_exit_tree() {
    // Must come before the reset, as the map keeps a raw pointer to this region.
    if (map_) map_->remove_region(*this);
    map_.reset();
    Node2D::_exit_tree();
}

ENG_DEFINE_CLASS(NavigationRegion2D, "NavigationRegion2D") {
    using R = NavigationRegion2D;
    // The "polygons" property carries index lists into "vertices", not points.
    c.property("navigation_layers", &R::get_navigation_layers, &R::set_navigation_layers, uint32_t(1))
        .property("enabled", &R::is_enabled, &R::set_enabled, true)
        .property("vertices", &R::get_vertices, &R::set_vertices)
        .property("polygons", &R::get_polygon_indices, &R::set_polygon_indices);
}

}  // namespace eng
