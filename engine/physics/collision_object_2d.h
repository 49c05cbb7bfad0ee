#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/physics/convex_piece.h"

namespace eng {

class CollisionShapeNode2D;
class InputEvent;
class PhysicsWorld;

// Something with collision shapes on the map: an area, a static collider or a moving body. Its shapes
// are the enabled collision shape and collision polygon nodes among its direct children. Layers say
// what it is, the mask what it detects or collides with; bit 1 is the lowest.
class CollisionObject2D : public Node2D, public Reflected {
    ENG_CLASS(CollisionObject2D)
public:
    enum class ObjectKind { AREA, STATIC_BODY, CHARACTER_BODY };

    CollisionObject2D();
    ~CollisionObject2D() override;
    std::string get_class_name() const override { return "CollisionObject2D"; }
    virtual ObjectKind get_object_kind() const = 0;
    bool is_area() const { return get_object_kind() == ObjectKind::AREA; }

    void set_collision_layer(uint32_t layer);
    uint32_t get_collision_layer() const { return layer_; }
    void set_collision_mask(uint32_t mask);
    uint32_t get_collision_mask() const { return mask_; }
    // One bit by its number, 1 to 32.
    void set_collision_layer_value(int bit, bool on);
    bool get_collision_layer_value(int bit) const;
    void set_collision_mask_value(int bit, bool on);
    bool get_collision_mask_value(int bit) const;

    // Whether the pointer can pick it (areas only take part in picking).
    void set_pickable(bool on) { pickable_ = on; }
    bool is_pickable() const { return pickable_; }

    // The world of the tree it is in; nullptr outside a tree.
    PhysicsWorld* get_world() const { return world_.get(); }
    // Its shapes' pieces in world space as of the last refresh by the world.
    const std::vector<ConvexPiece>& get_world_pieces() const { return pieces_; }
    const Rect2& get_world_bounds() const { return bounds_; }
    bool has_shapes() const { return !pieces_.empty(); }

    // Called by its shape nodes when they change, come or go (`leaving` while one leaves); the world
    // sees the change at once.
    void shapes_changed(const CollisionShapeNode2D* leaving = nullptr);

    // Pointer events over a pickable area, top-most first, and the pointer coming and going.
    Signal<InputEvent&> input_event;
    Signal<> mouse_entered;
    Signal<> mouse_exited;

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    friend class PhysicsWorld;
    // Rebuilds the pieces when the transform or the shapes changed; true when they did.
    bool refresh_pieces();

    std::shared_ptr<PhysicsWorld> world_;
    std::vector<ConvexPiece> pieces_;
    std::vector<Transform2D> shape_xforms_;
    // Its shape nodes, listed again whenever one comes, goes or changes.
    std::vector<WeakRef<CollisionShapeNode2D>> shape_nodes_;
    const CollisionShapeNode2D* leaving_shape_ = nullptr;
    uint64_t shape_list_version_ = 0;
    Rect2 bounds_;
    Transform2D cached_xform_;
    // The items its pieces were placed through (itself and its parents, then its shapes), each with the
    // version it had: while none changed, neither did the pieces' transforms.
    std::vector<std::pair<ObjectId, uint64_t>> placed_by_;
    // Whether `placed_by_` still holds for the items as they are.
    bool placement_unchanged() const;
    uint64_t shapes_version_ = 1;
    uint64_t cached_version_ = 0;
    uint32_t layer_ = 1;
    uint32_t mask_ = 1;
    int32_t slot_ = -1;
    bool pickable_ = false;
};

// A body: something areas detect and moving bodies collide with.
class PhysicsBody2D : public CollisionObject2D {
    ENG_CLASS(PhysicsBody2D)
public:
    std::string get_class_name() const override { return "PhysicsBody2D"; }
};

// A collider that never moves by itself: walls from polygons and segments.
class StaticBody2D : public PhysicsBody2D {
    ENG_CLASS(StaticBody2D)
public:
    std::string get_class_name() const override { return "StaticBody2D"; }
    ObjectKind get_object_kind() const override { return ObjectKind::STATIC_BODY; }
};

}  // namespace eng
