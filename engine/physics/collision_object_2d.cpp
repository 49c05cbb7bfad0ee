/*
 * Keeps a node's collision settings and its convex pieces in world space, and ties both to the
 * physics world while the node is in the tree. Entering the tree registers the object and leaving
 * removes it; setting and shape changes are passed on in between. refresh_pieces rebuilds the
 * pieces only when a shape, its geometry or a transform changed, using stored versions to skip the
 * work when nothing did.
 */
#include "engine/physics/collision_object_2d.h"

#include "engine/core/scene_tree.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_world.h"

namespace eng {

CollisionObject2D::CollisionObject2D() = default;

CollisionObject2D::~CollisionObject2D() {
    // An object that left the tree has already dropped its world in _exit_tree and skips this.
    if (world_ && slot_ >= 0) world_->remove_object(*this, false);
}

void CollisionObject2D::set_collision_layer(uint32_t layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    if (world_ && slot_ >= 0) world_->object_settings_changed(*this);
}

void CollisionObject2D::set_collision_mask(uint32_t mask) {
    if (mask_ == mask) return;
    mask_ = mask;
    if (world_ && slot_ >= 0) world_->object_settings_changed(*this);
}

// Bits count from 1, so bit 3 is the value 4; others than 1 to 32 are ignored. Going through the
// setter lets the world hear of the change.
void CollisionObject2D::set_collision_layer_value(int bit, bool on) {
    if (bit < 1 || bit > 32) return;
    uint32_t b = 1u << (bit - 1);
    set_collision_layer(on ? (layer_ | b) : (layer_ & ~b));
}

bool CollisionObject2D::get_collision_layer_value(int bit) const {
    // The range is tested first, as a shift by a negative count or by 32 and more is undefined.
    return bit >= 1 && bit <= 32 && (layer_ & (1u << (bit - 1))) != 0;
}

void CollisionObject2D::set_collision_mask_value(int bit, bool on) {
    if (bit < 1 || bit > 32) return;
    uint32_t b = 1u << (bit - 1);
    set_collision_mask(on ? (mask_ | b) : (mask_ & ~b));
}

bool CollisionObject2D::get_collision_mask_value(int bit) const {
    return bit >= 1 && bit <= 32 && (mask_ & (1u << (bit - 1))) != 0;
}

// The raised version makes refresh_pieces list the shapes again. A shape on its way out may still
// be among the children, so it is named for the length of this refresh and skipped.
void CollisionObject2D::shapes_changed(const CollisionShapeNode2D* leaving) {
    ++shapes_version_;
    leaving_shape_ = leaving;
    if (world_ && slot_ >= 0) world_->refresh(*this);
    leaving_shape_ = nullptr;
}

void CollisionObject2D::_enter_tree() {
    Node2D::_enter_tree();
    world_ = PhysicsWorld::of(*get_tree());
    world_->add_object(*this);
}

void CollisionObject2D::_exit_tree() {
    // Removal comes while the node is still in the tree and the world pointer still held.
    if (world_ && slot_ >= 0) world_->remove_object(*this, true);
    world_.reset();
    Node2D::_exit_tree();
}

// Compares in the order refresh_pieces recorded: this node, its parents up to the root, then the
// shapes. Every listed shape must be alive, which refresh_pieces checks first.
bool CollisionObject2D::placement_unchanged() const {
    size_t k = 0;
    auto same = [&](const CanvasItem* item) {
        if (k >= placed_by_.size()) return false;
        const auto& [id, version] = placed_by_[k++];
        return id == item->get_instance_id() && version == item->get_redraw_version();
    };
    for (const CanvasItem* item = this; item; item = item->get_parent_item())
        if (!same(item)) return false;
    for (const auto& ref : shape_nodes_)
        if (!same(ref.get())) return false;
    // Entries left over mean the chain has become shorter, for example after moving to a higher
    // parent.
    return k == placed_by_.size();
}

// True when the pieces were rebuilt, false when the old ones stand. A cheap check of versions
// comes first, then one of the actual transforms.
bool CollisionObject2D::refresh_pieces() {
    // A listed shape that was freed or moved elsewhere without telling lists them again.
    bool stale = shape_list_version_ != shapes_version_;
    for (size_t i = 0; !stale && i < shape_nodes_.size(); ++i) {
        CollisionShapeNode2D* s = shape_nodes_[i].get();
        stale = !s || s->get_parent() != this;
    }
    if (stale) {
        shape_list_version_ = shapes_version_;
        shape_nodes_.clear();
        for (int i = 0, n = get_child_count(); i < n; ++i) {
            auto* s = dynamic_cast<CollisionShapeNode2D*>(get_child(i));
            if (s && s != leaving_shape_) shape_nodes_.emplace_back(s);
        }
        cached_version_ = 0;
    }
    // Multiplying by 31 makes order count: list version 2 with geometry versions 5 and 7 gives
    // 2084, with 7 and 5 it gives 2144.
    uint64_t version = shapes_version_;
    for (auto& ref : shape_nodes_) version = version * 31 + ref.get()->get_geometry_version();
    // Nothing on the way from the root to its shapes moved: the pieces stand.
    if (!stale && version == cached_version_ && placement_unchanged()) return false;
    // Recorded before the second check, so a redraw that moved nothing costs the longer comparison
    // once and the next call returns early.
    placed_by_.clear();
    for (const CanvasItem* item = this; item; item = item->get_parent_item())
        placed_by_.emplace_back(item->get_instance_id(), item->get_redraw_version());
    for (auto& ref : shape_nodes_) placed_by_.emplace_back(ref->get_instance_id(), ref->get_redraw_version());
    Transform2D xform = get_global_transform();
    version = shapes_version_;
    // Redraw versions can rise without any movement, so the transforms themselves decide here.
    bool same = xform == cached_xform_ && shape_nodes_.size() == shape_xforms_.size();
    for (size_t i = 0; i < shape_nodes_.size(); ++i) {
        CollisionShapeNode2D* s = shape_nodes_[i].get();
        version = version * 31 + s->get_geometry_version();
        if (same && !(shape_xforms_[i] == s->get_transform())) same = false;
    }
    if (same && version == cached_version_) return false;
    cached_xform_ = xform;
    cached_version_ = version;
    shape_xforms_.clear();
    recycle_pieces(pieces_);
    for (auto& ref : shape_nodes_) {
        CollisionShapeNode2D* s = ref.get();
        Transform2D local = s->get_transform();
        // Kept in step with shape_nodes_, since the comparison above pairs the two by index.
        shape_xforms_.push_back(local);
        s->append_pieces(xform * local, pieces_);
    }
    if (pieces_.empty()) {
        // Without shapes the bounds are an empty box at the node's origin, so they still follow
        // it.
        bounds_ = Rect2(xform.origin, {});
    } else {
        bounds_ = pieces_[0].bounds;
        for (const ConvexPiece& p : pieces_) bounds_ = bounds_.merge(p.bounds);
    }
    return true;
}

ENG_DEFINE_CLASS(CollisionObject2D, "CollisionObject2D") {
    // Layer and mask both default to bit 1 alone, so objects left at their defaults meet each
    // other.
    c.property("collision_layer", &CollisionObject2D::get_collision_layer,
               &CollisionObject2D::set_collision_layer, uint32_t(1))
        .property("collision_mask", &CollisionObject2D::get_collision_mask,
                  &CollisionObject2D::set_collision_mask, uint32_t(1))
        .property("input_pickable", &CollisionObject2D::is_pickable, &CollisionObject2D::set_pickable, false);
}

// Adds no properties of its own; layer, mask and picking come from the base.
ENG_DEFINE_CLASS(PhysicsBody2D, "PhysicsBody2D") { c.base<CollisionObject2D>(); }

ENG_DEFINE_CLASS(StaticBody2D, "StaticBody2D") { c.base<PhysicsBody2D>(); }

}  // namespace eng
