#pragma once

#include <vector>

#include "engine/physics/collision_object_2d.h"

namespace eng {

// A region that reports the bodies and areas whose layers meet its mask. While monitoring it keeps
// the current overlaps and reports each change at the physics tick; switching monitoring takes effect
// at the end of the frame: off reports every body and area inside as exiting, on reports the ones
// inside as entering. A monitorable area can itself be detected by other areas.
class Area2D : public CollisionObject2D {
    ENG_CLASS(Area2D)
public:
    Area2D();
    ~Area2D() override;
    std::string get_class_name() const override { return "Area2D"; }
    ObjectKind get_object_kind() const override { return ObjectKind::AREA; }

    void set_monitoring(bool on);
    // The requested state; the overlaps follow it at the end of the frame.
    bool is_monitoring() const { return monitoring_; }
    void set_monitorable(bool on);
    bool is_monitorable() const { return monitorable_; }

    // In order of entry.
    std::vector<PhysicsBody2D*> get_overlapping_bodies() const;
    std::vector<Area2D*> get_overlapping_areas() const;
    bool has_overlapping_bodies() const;
    bool has_overlapping_areas() const;
    bool overlaps_body(const PhysicsBody2D* body) const;
    bool overlaps_area(const Area2D* area) const;

    Signal<PhysicsBody2D*> body_entered;
    Signal<PhysicsBody2D*> body_exited;
    Signal<Area2D*> area_entered;
    Signal<Area2D*> area_exited;

private:
    friend class PhysicsWorld;
    bool monitoring_ = true;
    // What the world applies: follows monitoring_ at the end of the frame.
    bool monitoring_applied_ = true;
    bool monitorable_ = true;
    // Kept by the world; every entry is registered with it, so none dangles.
    std::vector<CollisionObject2D*> overlapping_;
};

}  // namespace eng
