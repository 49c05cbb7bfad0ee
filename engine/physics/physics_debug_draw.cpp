/*
 * Paints the collision shapes of the visible objects in the tree's physics world. Drawing reads
 * the transforms and shape nodes straight from the tree and not the world's stored pieces, so a
 * polygon appears as its own outline instead of its convex parts. Each object gets one colour by
 * kind and state, which its shapes share.
 */
#include "engine/physics/physics_debug_draw.h"

#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"

namespace eng {

namespace {

constexpr int DEBUG_Z = 4000;

Color colour_of(CollisionObject2D& o) {
    // Areas are settled first, so the kind test below only has to tell static colliders from
    // moving bodies.
    if (auto* a = dynamic_cast<Area2D*>(&o)) {
        if (!a->is_monitoring()) return Color(0.6, 0.6, 0.6, 0.3);
        return a->has_overlapping_bodies() || a->has_overlapping_areas() ? Color(0.3, 1.0, 0.4, 0.45)
                                                                         : Color(0.2, 0.8, 0.3, 0.25);
    }
    if (o.get_object_kind() == CollisionObject2D::ObjectKind::STATIC_BODY) return Color(0.3, 0.5, 1.0, 0.4);
    return Color(1.0, 0.6, 0.2, 0.5);
}

void draw_outline(Canvas& canvas, const std::vector<Vector2>& pts, Color fill, bool closed, bool filled) {
    if (pts.size() < 2) return;
    Color line = fill.with_alpha(0.9);
    if (filled && closed && pts.size() >= 3) canvas.draw_colored_polygon(pts, fill);
    std::vector<Vector2> ring = pts;
    // A polyline does not close itself, so a triangle is drawn through four points, the last equal
    // to the first.
    if (closed) ring.push_back(pts[0]);
    canvas.draw_polyline(ring, line, filled ? 1.5 : 2.0);
}

std::vector<Vector2> placed(const Transform2D& xform, const std::vector<Vector2>& pts) {
    std::vector<Vector2> out;
    out.reserve(pts.size());
    for (Vector2 p : pts) out.push_back(xform.xform(p));
    return out;
}

// Each shape by its own outline, so filled polygons show no inner seams.
void draw_shape(Canvas& canvas, const Transform2D& xform, const CollisionShapeNode2D& node, Color fill) {
    if (node.is_disabled()) return;
    if (auto* poly = dynamic_cast<const CollisionPolygon2D*>(&node)) {
        bool solid = poly->get_build_mode() == CollisionPolygon2D::BuildMode::SOLIDS;
        draw_outline(canvas, placed(xform, poly->get_polygon()), fill, true, solid);
        return;
    }
    auto* holder = dynamic_cast<const CollisionShape2D*>(&node);
    if (!holder || !holder->get_shape()) return;
    const Shape2D& shape = *holder->get_shape();
    auto pts = placed(xform, shape.get_debug_outline());
    switch (shape.get_kind()) {
        case Shape2D::Kind::SEGMENT: draw_outline(canvas, pts, fill, false, false); break;
        // This outline is a list of separate edges, points 0-1, 2-3 and so on. Joining them as a
        // ring would draw lines between unrelated edges.
        case Shape2D::Kind::CONCAVE_POLYGON:
            for (size_t i = 0; i + 1 < pts.size(); i += 2)
                canvas.draw_line(pts[i], pts[i + 1], fill.with_alpha(0.9), 2.0);
            break;
        default: draw_outline(canvas, pts, fill, true, true); break;
    }
}

}  // namespace

PhysicsDebugDraw::PhysicsDebugDraw() {
    set_z_index(DEBUG_Z);
    // The index is absolute, so the parent's own z does not shift the overlay.
    set_z_as_relative(false);
    // Internal processing is what queues the redraws; without it the picture would not follow
    // moving objects.
    set_internal_process(true);
}

void PhysicsDebugDraw::_draw(Canvas& canvas) {
    SceneTree* tree = get_tree();
    PhysicsWorld* world = tree ? PhysicsWorld::find(*tree) : nullptr;
    if (!world) return;
    for (CollisionObject2D* o : world->get_objects()) {
        if (!o->is_visible_in_tree()) continue;
        Color c = colour_of(*o);
        // The object's global transform is multiplied by the shape's local one, so a point is
        // placed by the shape first and then by the object.
        const Transform2D xform = o->get_global_transform();
        for (int i = 0, n = o->get_child_count(); i < n; ++i)
            if (auto* shape = dynamic_cast<CollisionShapeNode2D*>(o->get_child(i)))
                draw_shape(canvas, xform * shape->get_transform(), *shape, c);
    }
}

}  // namespace eng
