/*
 * Holds an area's settings and answers questions about what is inside it. The overlap list is
 * filled by the physics world, and the queries here only filter or search it, so they show the
 * state of the world's last update. Setters pass a real change on to the world when there is one.
 */
#include "engine/physics/area_2d.h"

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace eng {

// Areas start out pickable, unlike other collision objects; the property default below has to
// agree.
Area2D::Area2D() { set_pickable(true); }

// Unregisters while still an area, so the bodies it held let go of it.
Area2D::~Area2D() {
    if (PhysicsWorld* w = get_world()) w->remove_object(*this, false);
}

void Area2D::set_monitoring(bool on) {
    if (monitoring_ == on) return;
    monitoring_ = on;
    // In a world the applied state is left for the world to change, as it has exits and entries to
    // report; without one there is nothing to report and it follows at once.
    if (PhysicsWorld* w = get_world())
        w->monitoring_requested(*this);
    else
        monitoring_applied_ = on;
}

void Area2D::set_monitorable(bool on) {
    if (monitorable_ == on) return;
    monitorable_ = on;
    if (PhysicsWorld* w = get_world()) w->object_settings_changed(*this);
}

std::vector<PhysicsBody2D*> Area2D::get_overlapping_bodies() const {
    std::vector<PhysicsBody2D*> out;
    // Filtering keeps the list's order, so the result is in order of entry.
    for (CollisionObject2D* o : overlapping_)
        if (auto* b = dynamic_cast<PhysicsBody2D*>(o)) out.push_back(b);
    return out;
}

std::vector<Area2D*> Area2D::get_overlapping_areas() const {
    std::vector<Area2D*> out;
    for (CollisionObject2D* o : overlapping_)
        if (auto* a = dynamic_cast<Area2D*>(o)) out.push_back(a);
    return out;
}

bool Area2D::has_overlapping_bodies() const { return !get_overlapping_bodies().empty(); }
bool Area2D::has_overlapping_areas() const { return !get_overlapping_areas().empty(); }

bool Area2D::overlaps_body(const PhysicsBody2D* body) const {
    // Compares addresses only; null gives false.
    return body && std::find(overlapping_.begin(), overlapping_.end(), body) != overlapping_.end();
}

bool Area2D::overlaps_area(const Area2D* area) const {
    return area && std::find(overlapping_.begin(), overlapping_.end(), area) != overlapping_.end();
}

ENG_DEFINE_CLASS(Area2D, "Area2D") {
    c.property("monitoring", &Area2D::is_monitoring, &Area2D::set_monitoring, true)
        .property("monitorable", &Area2D::is_monitorable, &Area2D::set_monitorable, true)
        .property("input_pickable", &Area2D::is_pickable, &Area2D::set_pickable, true)
        .base<CollisionObject2D>();
}

}  // namespace eng
