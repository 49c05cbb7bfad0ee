/*
 * Moves a body by its velocity for one physics tick, stopping at obstacles and sliding along them.
 * move_and_slide gathers the nearby colliders once, pushes the body out of any it starts in, then
 * repeats: cast the motion, advance to the last free point, record the contact and go on with what
 * is left along the surface. All trials work on an offset from the starting position; the node
 * itself is moved once, at the end.
 */
#include "engine/physics/character_body_2d.h"

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {

// Deeper than this counts as running into something; touching does not.
constexpr double CONTACT_DEPTH = 0.01;
// Each pass halves the interval, so twelve narrow it to 1/4096 of a step.
constexpr int CAST_ITERATIONS = 12;

struct Contact {
    Separation separation;
    CollisionObject2D* collider = nullptr;
    const ConvexPiece* own = nullptr;
};

class SlideProbe {
public:
    SlideProbe(const std::vector<ConvexPiece>& own, const std::vector<CollisionObject2D*>& others)
        : own_(own), others_(others) {}

    // Leaves `out` untouched when nothing is hit. Its `own` points into the piece list given to
    // the probe and is good only while that list stands.
    bool deepest(Vector2 offset, Contact& out) const {
        bool any = false;
        for (CollisionObject2D* o : others_)
            for (const ConvexPiece& b : o->get_world_pieces())
                for (const ConvexPiece& a : own_) {
                    Separation s;
                    if (!pieces_separation(a, offset, b, s) || s.depth <= CONTACT_DEPTH) continue;
                    if (!any || s.depth > out.separation.depth) out = {s, o, &a};
                    any = true;
                }
        return any;
    }

    // Uses the same depth limit as deepest() but stops at the first hit, as the cast needs only
    // yes or no.
    bool blocked(Vector2 offset) const {
        for (CollisionObject2D* o : others_)
            for (const ConvexPiece& b : o->get_world_pieces())
                for (const ConvexPiece& a : own_) {
                    Separation s;
                    if (pieces_separation(a, offset, b, s) && s.depth > CONTACT_DEPTH) return true;
                }
        return false;
    }

    // The fractions of `motion` just before and at the first contact; safe is 1 when it is free.
    void cast(Vector2 offset, Vector2 motion, double min_extent, double& safe, double& unsafe) const {
        // Steps no longer than half the body, so a fast body cannot pass through a thin wall.
        int steps =
            std::max(1, static_cast<int>(std::ceil(motion.length() / std::max(0.5, min_extent * 0.5))));
        // lo is the last fraction found free and hi the first found blocked. A body 20 wide moving
        // 35 takes 4 steps of 8.75; if the third is blocked, lo is 0.5 and hi 0.75. The start
        // itself is not tested.
        double lo = 0.0, hi = -1.0;
        for (int k = 1; k <= steps; ++k) {
            double t = static_cast<double>(k) / steps;
            if (blocked(offset + motion * t)) {
                hi = t;
                break;
            }
            lo = t;
        }
        if (hi < 0.0) {
            safe = unsafe = 1.0;
            return;
        }
        // Bisection keeps lo free and hi blocked, so the body stops at a spot known to be clear.
        for (int i = 0; i < CAST_ITERATIONS; ++i) {
            double mid = (lo + hi) * 0.5;
            if (blocked(offset + motion * mid))
                hi = mid;
            else
                lo = mid;
        }
        safe = lo;
        unsafe = hi;
    }

private:
    const std::vector<ConvexPiece>& own_;
    const std::vector<CollisionObject2D*>& others_;
};

// The piece's farthest point in `direction`, which must be a unit vector because it also scales
// the radius.
Vector2 support_point(const ConvexPiece& piece, Vector2 offset, Vector2 direction) {
    Vector2 best = piece.points.empty() ? Vector2() : piece.points[0];
    for (Vector2 p : piece.points)
        if (p.dot(direction) > best.dot(direction)) best = p;
    return best + offset + direction * piece.radius;
}

}  // namespace

bool CharacterBody2D::move_and_slide() {
    collisions_.clear();
    const double dt = SceneTree::PHYSICS_DELTA;
    const Vector2 start = get_global_position();
    PhysicsWorld* world = get_world();
    // Brings the pieces and bounds up to date before they are read below.
    if (world) world->refresh(*this);
    // With no world or no shapes nothing can be hit, so the body takes the full motion.
    if (!world || get_world_pieces().empty()) {
        last_motion_ = velocity_ * dt;
        set_global_position(start + last_motion_);
        real_velocity_ = velocity_;
        return false;
    }

    Vector2 motion = velocity_ * dt;
    Rect2 bounds = get_world_bounds();
    Rect2 moved = bounds;
    moved.position += motion;
    std::vector<CollisionObject2D*> others;
    // The box covers start and end with a margin of 1, and this one list serves every slide.
    world->collect_colliders(*this, bounds.merge(moved).grow(1.0), others);
    const double min_extent = std::min(bounds.size.x, bounds.size.y);

    SlideProbe probe(get_world_pieces(), others);
    Vector2 offset;
    // Out of anything it already stands in (placed inside a wall).
    for (int k = 0; k < 4; ++k) {
        // Leaving one collider may push the body into another, hence up to four rounds. A depth of
        // 3 moves it 3.005 along the normal, just clear.
        Contact c;
        if (!probe.deepest(offset, c)) break;
        offset += c.separation.normal * (c.separation.depth + CONTACT_DEPTH * 0.5);
    }

    for (int i = 0; i < max_slides_ && motion.length_squared() > 1e-12; ++i) {
        double safe, unsafe;
        probe.cast(offset, motion, min_extent, safe, unsafe);
        offset += motion * safe;
        if (safe >= 1.0) break;
        Contact c;
        // The offset already includes the safe part, so only the small step to the blocked point
        // is added; at the safe point there would be no contact to read.
        if (!probe.deepest(offset + motion * (unsafe - safe), c)) {
            motion = motion * (1.0 - safe);
            continue;
        }
        Vector2 n = c.separation.normal;
        Vector2 rest = motion * (1.0 - safe);
        KinematicCollision2D hit;
        hit.normal = n;
        hit.travel = motion * safe;
        hit.remainder = rest;
        hit.depth = c.separation.depth;
        hit.position = support_point(*c.own, offset, -n);
        hit.collider = c.collider;
        collisions_.push_back(hit);
        // Drops the part of the rest along the normal: (10, 4) against a floor with normal (0, -1)
        // becomes (10, 0).
        motion = rest - n * rest.dot(n);
        double into = velocity_.dot(n);
        // Only speed into the surface is removed; a velocity already leading away is kept.
        if (into < 0.0) velocity_ -= n * into;
    }

    last_motion_ = offset;
    // Includes any push out of a wall, so it can be non-zero for a body with no velocity.
    real_velocity_ = offset / dt;
    set_global_position(start + offset);
    return !collisions_.empty();
}

ENG_DEFINE_CLASS(CharacterBody2D, "CharacterBody2D") {
    c.property("max_slides", &CharacterBody2D::get_max_slides, &CharacterBody2D::set_max_slides, 4)
        .base<PhysicsBody2D>();
}

}  // namespace eng
