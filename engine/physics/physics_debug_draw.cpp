#include "engine/physics/physics_debug_draw.h"

#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"

namespace eng {

namespace {

constexpr int DEBUG_Z = 4000;

Color colour_of(CollisionObject2D& o) {
    if (auto* a = dynamic_cast<Area2D*>(&o)) {
        if (!a->is_monitoring()) return Color(0.6, 0.6, 0.6, 0.3);
        return a->has_overlapping_bodies() || a->has_overlapping_areas() ? Color(0.3, 1.0, 0.4, 0.45)
                                                                         : Color(0.2, 0.8, 0.3, 0.25);
    }
    if (o.get_object_kind() == CollisionObject2D::ObjectKind::STATIC_BODY) return Color(0.3, 0.5, 1.0, 0.4);
    return Color(1.0, 0.6, 0.2, 0.5);
}

void draw_piece(Canvas& canvas, const ConvexPiece& p, Color fill) {
    Color line = fill.with_alpha(0.9);
    const size_t n = p.points.size();
    if (n == 1) {
        canvas.draw_circle(p.points[0], std::max(p.radius, 1.0), fill);
        canvas.draw_circle(p.points[0], std::max(p.radius, 1.0), line, false, 1.5);
    } else if (n == 2) {
        if (p.radius > 0.0) {
            canvas.draw_line(p.points[0], p.points[1], fill, p.radius * 2.0);
            canvas.draw_circle(p.points[0], p.radius, fill);
            canvas.draw_circle(p.points[1], p.radius, fill);
        }
        canvas.draw_line(p.points[0], p.points[1], line, 2.0);
    } else if (n >= 3) {
        canvas.draw_colored_polygon(p.points, fill);
        std::vector<Vector2> ring = p.points;
        ring.push_back(p.points[0]);
        canvas.draw_polyline(ring, line, 1.5);
    }
}

}  // namespace

PhysicsDebugDraw::PhysicsDebugDraw() {
    set_z_index(DEBUG_Z);
    set_z_as_relative(false);
    set_internal_process(true);
}

void PhysicsDebugDraw::_draw(Canvas& canvas) {
    SceneTree* tree = get_tree();
    PhysicsWorld* world = tree ? PhysicsWorld::find(*tree) : nullptr;
    if (!world) return;
    for (CollisionObject2D* o : world->get_objects()) {
        if (!o->is_visible_in_tree()) continue;
        Color c = colour_of(*o);
        for (const ConvexPiece& p : o->get_world_pieces()) draw_piece(canvas, p, c);
    }
}

}  // namespace eng
