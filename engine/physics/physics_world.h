#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/convex_piece.h"

namespace eng {

class Area2D;
class CollisionObject2D;
class InputEvent;
class SceneTree;
class Shape2D;
class PhysicsDebugDraw;

// The physics of one scene tree: every collision object in it, the broad phase, the overlaps of
// areas and pointer picking. It runs at the start of each physics tick (before the nodes' own physics
// step), so areas report what the bodies did in the previous tick.
class PhysicsWorld : public Object {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    explicit PhysicsWorld(SceneTree& tree);
    ~PhysicsWorld() override;
    std::string get_class_name() const override { return "PhysicsWorld"; }

    // The tree's world, made and hooked to its physics tick on first use.
    static std::shared_ptr<PhysicsWorld> of(SceneTree& tree);
    // Without making one.
    static PhysicsWorld* find(const SceneTree& tree);

    SceneTree* get_tree() const;

    // One tick: refresh moved objects, update overlaps, report them, update hover.
    void step();

    // Objects whose shapes contain the point (or overlap the shape), on layers meeting the mask.
    std::vector<CollisionObject2D*> intersect_point(Vector2 point, uint32_t mask = ALL_LAYERS,
                                                    bool collide_with_areas = false,
                                                    bool collide_with_bodies = true);
    std::vector<CollisionObject2D*> intersect_shape(const Shape2D& shape, const Transform2D& xform,
                                                    uint32_t mask = ALL_LAYERS,
                                                    bool collide_with_areas = false,
                                                    bool collide_with_bodies = true);

    // Pickable areas under the point, top-most in draw order first.
    std::vector<Area2D*> pick(Vector2 world_point);
    // A pointer event at a world point: hover follows it, then the areas under it receive the event
    // top-most first until one marks the input handled.
    void handle_pointer_input(InputEvent& event, Vector2 world_point);
    // Hover follows this point at every tick (things move under a still pointer).
    void set_pointer_position(Vector2 world_point);
    void clear_pointer();

    // Shapes, areas and their state drawn over the game (per tree).
    void set_debug_draw(bool on);
    bool is_debug_draw() const;

    size_t get_object_count() const { return live_count_; }
    // Shape pairs tested in the last step (the broad phase keeps this to what is near).
    size_t get_last_pair_tests() const { return pair_tests_; }
    // Every registered object, for the debug drawing.
    std::vector<CollisionObject2D*> get_objects() const;

    // Bodies near `bounds` that `mover` collides with (its mask meets their layer), for slide movement.
    void collect_colliders(const CollisionObject2D& mover, const Rect2& bounds,
                           std::vector<CollisionObject2D*>& out);
    // Bring one object's pieces up to date now (a body about to move).
    void refresh(CollisionObject2D& object);

    // Internal: collision objects entering and leaving the tree.
    void add_object(CollisionObject2D& object);
    void remove_object(CollisionObject2D& object, bool report);
    void object_settings_changed(CollisionObject2D& object);
    void monitoring_requested(Area2D& area);

private:
    struct Entry {
        CollisionObject2D* object = nullptr;
        ObjectId id = 0;
        // The areas it is in; an area's own contents are its overlap list.
        std::vector<Area2D*> in_areas;
        bool dirty = false;
    };
    struct Event {
        WeakRef<Area2D> area;
        WeakRef<CollisionObject2D> other;
        bool entered = false;
    };

    Entry* entry_of(ObjectId id);
    void mark_dirty(uint32_t slot);
    void evaluate(uint32_t slot);
    bool detects(const Area2D& area, const CollisionObject2D& other) const;
    bool objects_overlap(const CollisionObject2D& a, const CollisionObject2D& b);
    void link(Area2D& area, CollisionObject2D& other);
    void unlink(Area2D& area, CollisionObject2D& other);
    void apply_monitoring(Area2D& area);
    void emit_events();
    void update_hover();

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_slots_;
    std::unordered_map<ObjectId, uint32_t> slot_of_;
    std::vector<uint32_t> dirty_;
    std::vector<uint32_t> scratch_;
    std::vector<CollisionObject2D*> scratch_objects_;
    std::vector<Event> events_;
    std::vector<WeakRef<Area2D>> hovered_;
    BroadPhase grid_;
    ObjectId tree_id_ = 0;
    WeakRef<PhysicsDebugDraw> debug_;
    Vector2 pointer_;
    size_t live_count_ = 0;
    size_t pair_tests_ = 0;
    bool has_pointer_ = false;
    bool debug_on_ = false;
};

// Whether `a` draws above `b`: canvas layer, then z index, then tree order (y order inside y-sorted
// parents; children above their parent).
class CanvasItem;
bool draws_above(const CanvasItem& a, const CanvasItem& b);

}  // namespace eng
