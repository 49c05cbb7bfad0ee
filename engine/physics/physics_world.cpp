/*
 * Keeps track of what overlaps each area and answers point and shape queries. Every object holds a
 * slot, an index shared by entries_ and the grid, and the grid narrows each search to nearby
 * slots. An overlap is stored on both sides, in the area's overlapping_ and in the other object's
 * in_areas, and link and unlink keep the two in step. Each physics frame refreshes the objects,
 * evaluates the dirty ones against their neighbours and queues the differences as events. Signals
 * go out only after the lists are up to date, so handlers see a consistent state.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/core/tree_service.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/shape_2d.h"

namespace eng {

namespace {

// Edges that coincide count as touching, in line with the closed shapes of the piece tests.
bool bounds_touch(const Rect2& a, const Rect2& b) {
    return a.position.x <= b.end().x && b.position.x <= a.end().x && a.position.y <= b.end().y &&
           b.position.y <= a.end().y;
}

template <class T>
bool contains(const std::vector<T*>& v, const T* x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Only the tree's id is kept, so get_tree() looks it up anew and its callers have to handle null.
PhysicsWorld::PhysicsWorld(SceneTree& tree) : tree_id_(tree.get_instance_id()) {
    tree.physics_frame.connect(this, &PhysicsWorld::step);
}

PhysicsWorld::~PhysicsWorld() = default;

std::shared_ptr<PhysicsWorld> PhysicsWorld::of(SceneTree& tree) {
    return TreeService<PhysicsWorld>::of(tree);
}

PhysicsWorld* PhysicsWorld::find(const SceneTree& tree) { return TreeService<PhysicsWorld>::find(tree); }

SceneTree* PhysicsWorld::get_tree() const { return dynamic_cast<SceneTree*>(object_from_id(tree_id_)); }

PhysicsWorld::Entry* PhysicsWorld::entry_of(ObjectId id) {
    auto it = slot_of_.find(id);
    return it == slot_of_.end() ? nullptr : &entries_[it->second];
}

void PhysicsWorld::add_object(CollisionObject2D& o) {
    uint32_t slot;
    // Freed slots are reused before the table grows, so a slot number identifies an object only
    // while that object is registered.
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.object = &o;
    e.id = o.get_instance_id();
    o.slot_ = static_cast<int32_t>(slot);
    slot_of_[e.id] = slot;
    // An area that joins takes its requested monitoring state at once; there are no links yet to
    // make or undo.
    if (auto* area = dynamic_cast<Area2D*>(&o)) area->monitoring_applied_ = area->monitoring_;
    o.cached_version_ = 0;
    o.shape_list_version_ = 0;
    // The grid insert below reads bounds_, so the pieces have to be brought up to date first.
    o.refresh_pieces();
    grid_.insert(slot, o.bounds_);
    ++live_count_;
    mark_dirty(slot);
}

// Undoes the links in both directions: the areas that hold this object and, if it is an area, what
// it holds itself. Without report the links go silently. An object with no slot is left alone, so
// a second call does nothing.
void PhysicsWorld::remove_object(CollisionObject2D& o, bool report) {
    if (o.slot_ < 0) return;
    const uint32_t slot = static_cast<uint32_t>(o.slot_);
    // A copy, because unlink erases from the list being walked.
    std::vector<Area2D*> areas = entries_[slot].in_areas;
    for (Area2D* a : areas) {
        unlink(*a, o);
        if (report) events_.push_back({a, &o, false});
    }
    if (auto* self = dynamic_cast<Area2D*>(&o)) {
        std::vector<CollisionObject2D*> inside = self->overlapping_;
        for (CollisionObject2D* x : inside) {
            unlink(*self, *x);
            if (report) events_.push_back({self, x, false});
        }
    }
    // The links have to be gone before this point, since unlink finds the object's entry through
    // slot_of_.
    grid_.remove(slot);
    slot_of_.erase(entries_[slot].id);
    entries_[slot] = Entry{};
    free_slots_.push_back(slot);
    o.slot_ = -1;
    --live_count_;
    std::erase_if(hovered_, [&](const WeakRef<Area2D>& h) { return h.get() == &o; });
    // Handlers run last, when the object no longer has a slot and cannot turn up in a query.
    if (report) emit_events();
}

void PhysicsWorld::object_settings_changed(CollisionObject2D& o) {
    if (o.slot_ >= 0) mark_dirty(static_cast<uint32_t>(o.slot_));
}

void PhysicsWorld::monitoring_requested(Area2D& area) {
    SceneTree* tree = get_tree();
    if (!tree) return;
    Area2D* a = &area;
    // The switch is deferred, so changing the flag inside a signal handler does not alter the
    // overlap lists under it. Until then detects() goes by monitoring_applied_.
    tree->call_deferred(a, [a] {
        if (PhysicsWorld* w = a->get_world())
            w->apply_monitoring(*a);
        else
            a->monitoring_applied_ = a->monitoring_;
    });
}

void PhysicsWorld::apply_monitoring(Area2D& area) {
    // Turning monitoring off and on again before the deferred call leaves both flags equal, and no
    // events result.
    if (area.monitoring_ == area.monitoring_applied_ || area.slot_ < 0) return;
    area.monitoring_applied_ = area.monitoring_;
    if (!area.monitoring_applied_) {
        std::vector<CollisionObject2D*> inside = area.overlapping_;
        for (CollisionObject2D* x : inside) {
            unlink(area, *x);
            events_.push_back({&area, x, false});
        }
    } else {
        // The area may have moved since the last step, so its pieces and grid place are renewed
        // before it looks for neighbours.
        refresh(area);
        evaluate(static_cast<uint32_t>(area.slot_));
    }
    emit_events();
}

void PhysicsWorld::mark_dirty(uint32_t slot) {
    Entry& e = entries_[slot];
    // The flag keeps a slot from being listed twice, however often its object changes within a
    // frame.
    if (e.dirty) return;
    e.dirty = true;
    dirty_.push_back(slot);
}

void PhysicsWorld::refresh(CollisionObject2D& o) {
    if (o.slot_ < 0) return;
    if (o.refresh_pieces()) {
        grid_.update(static_cast<uint32_t>(o.slot_), o.bounds_);
        mark_dirty(static_cast<uint32_t>(o.slot_));
    }
}

// Works one way only: the area's mask against the other's layer. Mask 6 and layer 4 share a bit
// and match, while layer 1 does not. Two areas may therefore see each other, or just one of them
// the other.
bool PhysicsWorld::detects(const Area2D& area, const CollisionObject2D& other) const {
    if (&area == &other || !area.monitoring_applied_) return false;
    if ((area.get_collision_mask() & other.get_collision_layer()) == 0) return false;
    if (other.is_area() && !static_cast<const Area2D&>(other).monitorable_) return false;
    return true;
}

bool PhysicsWorld::objects_overlap(const CollisionObject2D& a, const CollisionObject2D& b) {
    // Goes from cheap to costly: whole boxes, then each piece of a against b's box, then the exact
    // test, stopping at the first hit. An object without pieces overlaps nothing.
    if (a.pieces_.empty() || b.pieces_.empty() || !bounds_touch(a.bounds_, b.bounds_)) return false;
    for (const ConvexPiece& pa : a.pieces_) {
        if (!bounds_touch(pa.bounds, b.bounds_)) continue;
        for (const ConvexPiece& pb : b.pieces_) {
            ++pair_tests_;
            if (pieces_overlap(pa, {}, pb)) return true;
        }
    }
    return false;
}

void PhysicsWorld::link(Area2D& area, CollisionObject2D& other) {
    area.overlapping_.push_back(&other);
    if (Entry* e = entry_of(other.get_instance_id())) e->in_areas.push_back(&area);
}

void PhysicsWorld::unlink(Area2D& area, CollisionObject2D& other) {
    std::erase(area.overlapping_, &other);
    if (Entry* e = entry_of(other.get_instance_id())) std::erase(e->in_areas, &area);
}

// Finds the current overlaps of one object and compares them with the stored ones. A move can
// change both which areas contain it and, if it is an area, what it contains, so both directions
// are checked in one pass over the neighbours.
void PhysicsWorld::evaluate(uint32_t slot) {
    CollisionObject2D* o = entries_[slot].object;
    if (!o) return;
    Area2D* self_area = o->is_area() ? static_cast<Area2D*>(o) : nullptr;
    scratch_.clear();
    grid_.query(o->bounds_, scratch_);
    std::vector<Area2D*> now_in;
    scratch_objects_.clear();
    for (uint32_t c : scratch_) {
        CollisionObject2D* x = entries_[c].object;
        if (!x || x == o) continue;
        // Every object near every changed one is asked; the kind says what a cast would.
        if (auto* a = x->is_area() ? static_cast<Area2D*>(x) : nullptr;
            a && detects(*a, *o) && objects_overlap(*a, *o))
            now_in.push_back(a);
        if (self_area && detects(*self_area, *x) && objects_overlap(*self_area, *x))
            scratch_objects_.push_back(x);
    }
    std::vector<Area2D*> was_in = entries_[slot].in_areas;
    // If the object was in A and B and is now in B and C, A gets an exit, C an enter and B
    // nothing. Exits are queued before enters.
    for (Area2D* a : was_in)
        if (!contains(now_in, a)) {
            unlink(*a, *o);
            events_.push_back({a, o, false});
        }
    for (Area2D* a : now_in)
        if (!contains(entries_[slot].in_areas, a)) {
            link(*a, *o);
            events_.push_back({a, o, true});
        }
    if (!self_area) return;
    std::vector<CollisionObject2D*> was_inside = self_area->overlapping_;
    for (CollisionObject2D* x : was_inside)
        if (!contains(scratch_objects_, x)) {
            unlink(*self_area, *x);
            events_.push_back({self_area, x, false});
        }
    // When two areas that see each other are both dirty, the first evaluation links both
    // directions, and the second finds the links here and queues nothing.
    for (CollisionObject2D* x : scratch_objects_)
        if (!contains(self_area->overlapping_, x)) {
            link(*self_area, *x);
            events_.push_back({self_area, x, true});
        }
}

void PhysicsWorld::step() {
    pair_tests_ = 0;
    // Every object is refreshed before any is evaluated; otherwise an early one would be compared
    // with the old positions of later ones.
    for (uint32_t slot = 0; slot < entries_.size(); ++slot)
        if (CollisionObject2D* o = entries_[slot].object) refresh(*o);
    for (size_t i = 0; i < dirty_.size(); ++i) {
        uint32_t slot = dirty_[i];
        entries_[slot].dirty = false;
        evaluate(slot);
    }
    // Cleared before the signals go out, so objects that handlers mark dirty stay listed for the
    // next step.
    dirty_.clear();
    emit_events();
    if (has_pointer_ || !hovered_.empty()) update_hover();
}

void PhysicsWorld::emit_events() {
    if (events_.empty()) return;
    std::vector<Event> events;
    // The queue is emptied into a local list first. A handler may remove an object and so cause a
    // nested call, which then sends only its own new events and does not disturb this loop.
    events.swap(events_);
    for (Event& ev : events) {
        Area2D* area = ev.area.get();
        CollisionObject2D* other = ev.other.get();
        // An earlier handler may have destroyed either side, and its event is then dropped.
        if (!area || !other) continue;
        if (auto* body = dynamic_cast<PhysicsBody2D*>(other)) {
            if (ev.entered)
                area->body_entered.emit(body);
            else
                area->body_exited.emit(body);
        } else if (auto* a = dynamic_cast<Area2D*>(other)) {
            if (ev.entered)
                area->area_entered.emit(a);
            else
                area->area_exited.emit(a);
        }
    }
}

std::vector<CollisionObject2D*> PhysicsWorld::intersect_point(Vector2 point, uint32_t mask, bool areas,
                                                              bool bodies) {
    std::vector<CollisionObject2D*> out;
    scratch_.clear();
    // A rectangle of no size fetches the objects around the point; the exact test on their pieces
    // follows.
    grid_.query(Rect2(point, {}), scratch_);
    for (uint32_t c : scratch_) {
        CollisionObject2D* x = entries_[c].object;
        if (!x || (x->get_collision_layer() & mask) == 0) continue;
        if (x->is_area() ? !areas : !bodies) continue;
        for (const ConvexPiece& p : x->pieces_)
            if (piece_contains_point(p, point)) {
                out.push_back(x);
                // One containing piece is enough, and stopping here keeps an object with several
                // from being listed twice.
                break;
            }
    }
    return out;
}

std::vector<CollisionObject2D*> PhysicsWorld::intersect_shape(const Shape2D& shape, const Transform2D& xform,
                                                              uint32_t mask, bool areas, bool bodies) {
    std::vector<ConvexPiece> pieces;
    shape.append_pieces(xform, pieces);
    std::vector<CollisionObject2D*> out;
    if (pieces.empty()) return out;
    Rect2 bounds = pieces[0].bounds;
    // The shape's pieces share one merged box, so the grid is asked once and each object comes up
    // for testing against all of them.
    for (const ConvexPiece& p : pieces) bounds = bounds.merge(p.bounds);
    scratch_.clear();
    grid_.query(bounds, scratch_);
    for (uint32_t c : scratch_) {
        CollisionObject2D* x = entries_[c].object;
        if (!x || (x->get_collision_layer() & mask) == 0) continue;
        if (x->is_area() ? !areas : !bodies) continue;
        bool hit = false;
        for (const ConvexPiece& a : pieces)
            for (const ConvexPiece& b : x->pieces_)
                if (!hit && pieces_overlap(a, {}, b)) hit = true;
        if (hit) out.push_back(x);
    }
    return out;
}

// Gathers candidates by box only; the exact piece tests are left to the caller. Areas are skipped,
// only the mover's mask counts, and results are added to out without clearing it.
void PhysicsWorld::collect_colliders(const CollisionObject2D& mover, const Rect2& bounds,
                                     std::vector<CollisionObject2D*>& out) {
    scratch_.clear();
    grid_.query(bounds, scratch_);
    for (uint32_t c : scratch_) {
        CollisionObject2D* x = entries_[c].object;
        if (!x || x == &mover || x->is_area() || x->pieces_.empty()) continue;
        if ((mover.get_collision_mask() & x->get_collision_layer()) == 0) continue;
        if (!bounds_touch(bounds, x->bounds_)) continue;
        out.push_back(x);
    }
}

std::vector<CollisionObject2D*> PhysicsWorld::get_objects() const {
    std::vector<CollisionObject2D*> out;
    for (const Entry& e : entries_)
        if (e.object) out.push_back(e.object);
    return out;
}

void PhysicsWorld::set_debug_draw(bool on) {
    // The wish is remembered even when there is no tree to draw in, so is_debug_draw() reports the
    // setting and not whether a node exists.
    debug_on_ = on;
    SceneTree* tree = get_tree();
    if (on && !debug_ && tree) {
        auto node = std::make_unique<PhysicsDebugDraw>();
        node->set_name("PhysicsDebugDraw");
        // The root owns the node and debug_ only refers to it, which is why switching off goes
        // through queue_free().
        debug_ = static_cast<PhysicsDebugDraw*>(tree->get_root()->add_child(std::move(node)));
    } else if (!on && debug_) {
        debug_->queue_free();
        debug_.reset();
    }
}

bool PhysicsWorld::is_debug_draw() const { return debug_on_; }

}  // namespace eng
