#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collision_object_2d.h"

namespace eng {

// One contact of the last slide movement.
struct KinematicCollision2D {
    Vector2 position;   // where the shapes touched
    Vector2 normal;     // unit, pointing away from the collider
    Vector2 travel;     // the motion done before the contact
    Vector2 remainder;  // the motion left when it happened
    double depth = 0.0;
    WeakRef<CollisionObject2D> collider;
};

// A body moved by its owner: velocity in, position out. move_and_slide moves it by velocity times the
// physics tick, sliding along the bodies its mask collides with; the velocity loses the part that ran
// into them.
class CharacterBody2D : public PhysicsBody2D {
    ENG_CLASS(CharacterBody2D)
public:
    std::string get_class_name() const override { return "CharacterBody2D"; }
    ObjectKind get_object_kind() const override { return ObjectKind::CHARACTER_BODY; }

    void set_velocity(Vector2 v) { velocity_ = v; }
    Vector2 get_velocity() const { return velocity_; }
    // Contacts beyond this many in one move stop it.
    void set_max_slides(int n) { max_slides_ = n < 1 ? 1 : n; }
    int get_max_slides() const { return max_slides_; }

    // True when it touched something.
    bool move_and_slide();
    // The displacement of the last move (what the position changed by).
    Vector2 get_position_delta() const { return last_motion_; }
    Vector2 get_last_motion() const { return last_motion_; }
    // The velocity the last move achieved: its displacement over the tick.
    Vector2 get_real_velocity() const { return real_velocity_; }
    int get_slide_collision_count() const { return static_cast<int>(collisions_.size()); }
    const KinematicCollision2D& get_slide_collision(int index) const { return collisions_.at(index); }
    const std::vector<KinematicCollision2D>& get_slide_collisions() const { return collisions_; }
    bool is_on_wall() const { return !collisions_.empty(); }

private:
    Vector2 velocity_;
    Vector2 last_motion_;
    Vector2 real_velocity_;
    std::vector<KinematicCollision2D> collisions_;
    int max_slides_ = 4;
};

}  // namespace eng
