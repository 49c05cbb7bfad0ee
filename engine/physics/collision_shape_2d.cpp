/*
 * Turns shape nodes into the convex pieces that their direct parent, a collision object, is tested
 * with. A change to a node raises its version and then notifies the parent, so pieces built
 * earlier can be recognised as stale. Polygon nodes split their outline once, in local space, when
 * the points or the mode are set; append_pieces later only transforms the ready parts and adds
 * them to the caller's list.
 */
#include "engine/physics/collision_shape_2d.h"

#include "engine/core/log.h"
#include "engine/geom/polygon.h"
#include "engine/geom/triangulate.h"
#include "engine/physics/collision_object_2d.h"

namespace eng {

void CollisionShapeNode2D::set_disabled(bool on) {
    if (disabled_ == on) return;
    disabled_ = on;
    geometry_changed();
}

void CollisionShapeNode2D::_enter_tree() {
    Node2D::_enter_tree();
    geometry_changed();
}

void CollisionShapeNode2D::_exit_tree() {
    ++version_;
    // The parent has to be told before the base class runs, while get_parent() still gives it.
    // Passing this names the node that is about to go.
    if (CollisionObject2D* o = owner_object()) o->shapes_changed(this);
    Node2D::_exit_tree();
}

// Null without a parent or under a node of another type, and the callers then notify nobody. A
// shape nested one level deeper does not reach the object.
CollisionObject2D* CollisionShapeNode2D::owner_object() const {
    return dynamic_cast<CollisionObject2D*>(get_parent());
}

void CollisionShapeNode2D::geometry_changed() {
    ++version_;
    if (CollisionObject2D* o = owner_object()) o->shapes_changed();
}

void CollisionShape2D::set_shape(ShapeRef shape) {
    shape_ = std::move(shape);
    geometry_changed();
}

void CollisionShape2D::append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const {
    if (shape_ && !is_disabled()) shape_->append_pieces(xform, out);
}

uint64_t CollisionShape2D::get_geometry_version() const {
    // The factor keeps the node's own count apart from the resource's. Node version 2 with shape
    // version 5 gives 2000011; replacing the shape by one at version 1 makes the node 3 and the
    // result 3000010, so it still grows.
    return CollisionShapeNode2D::get_geometry_version() * 1000003u + (shape_ ? shape_->get_version() : 0);
}

CollisionPolygon2D::CollisionPolygon2D(std::vector<Vector2> polygon, BuildMode mode) : mode_(mode) {
    set_polygon(std::move(polygon));
}

void CollisionPolygon2D::set_polygon(std::vector<Vector2> polygon) {
    polygon_ = std::move(polygon);
    rebuild();
}

void CollisionPolygon2D::set_build_mode(BuildMode mode) {
    mode_ = mode;
    rebuild();
}

void CollisionPolygon2D::rebuild() {
    parts_.clear();
    if (mode_ == BuildMode::SOLIDS && polygon_.size() >= 3) {
        // Only a convex outline with positive area is kept whole. A convex one whose area is not
        // positive is triangulated like a concave one.
        if (geom::is_polygon_convex(polygon_) && geom::polygon_area(polygon_) > 0.0) {
            parts_.push_back(polygon_);
        } else {
            std::vector<int> tris = geom::triangulate_polygon(polygon_);
            if (tris.empty())
                log_warning(strf("[CollisionPolygon2D] '%s': the outline cannot be filled; it has no shape",
                                 get_name().c_str()));
            // Three indices make one triangle, so six give two parts. An empty result leaves
            // parts_ empty and the node adds no pieces.
            for (size_t i = 0; i + 2 < tris.size(); i += 3)
                parts_.push_back({polygon_[tris[i]], polygon_[tris[i + 1]], polygon_[tris[i + 2]]});
        }
    }
    geometry_changed();
}

void CollisionPolygon2D::append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const {
    if (is_disabled()) return;
    if (mode_ == BuildMode::SEGMENTS) {
        const size_t n = polygon_.size();
        // Four points give the edges 0-1, 1-2, 2-3 and 3-0. Two points would give the same edge
        // twice, hence the break, and a single point gives none.
        for (size_t i = 0; n >= 2 && i < n; ++i) {
            if (n == 2 && i == 1) break;
            out.emplace_back();
            ConvexPiece& p = out.back();
            p.points = {xform.xform(polygon_[i]), xform.xform(polygon_[(i + 1) % n])};
            p.update_bounds();
        }
        return;
    }
    for (const auto& part : parts_) {
        out.emplace_back();
        ConvexPiece& p = out.back();
        p.points.resize(part.size());
        for (size_t i = 0; i < part.size(); ++i) p.points[i] = xform.xform(part[i]);
        p.update_bounds();
    }
}

ENG_DEFINE_CLASS(CollisionShape2D, "CollisionShape2D") {
    c.property("shape", &CollisionShape2D::get_shape, &CollisionShape2D::set_shape)
        .property("disabled", &CollisionShape2D::is_disabled, &CollisionShape2D::set_disabled, false);
}

ENG_DEFINE_CLASS(CollisionPolygon2D, "CollisionPolygon2D") {
    c.property(
         "polygon", [](const CollisionPolygon2D& p) { return p.get_polygon(); },
         [](CollisionPolygon2D& p, PackedVector2Array v) { p.set_polygon(std::move(v)); })
        .property(
            "build_mode",
            [](const CollisionPolygon2D& p) { return static_cast<int64_t>(p.get_build_mode()); },
            [](CollisionPolygon2D& p, int64_t m) {
                // Any number other than 1 selects SOLIDS.
                p.set_build_mode(m == 1 ? CollisionPolygon2D::BuildMode::SEGMENTS
                                        : CollisionPolygon2D::BuildMode::SOLIDS);
            },
            int64_t(0))
        .property("disabled", &CollisionPolygon2D::is_disabled, &CollisionPolygon2D::set_disabled, false);
}

}  // namespace eng
