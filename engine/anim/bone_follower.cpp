/*
 * Sets a node's transform from a bone of its parent sprite and keeps that sprite's count of
 * followers in the tree: entering adds one, leaving takes it back through a weak reference.
 */
#include "engine/anim/bone_follower.h"

#include "engine/anim/skeletal_sprite.h"

namespace eng {

ENG_DEFINE_CLASS(BoneFollower, "BoneFollower") {
    c.property("bone", &BoneFollower::get_bone, &BoneFollower::set_bone, std::string())
        .property("follow_rotation", &BoneFollower::get_follow_rotation, &BoneFollower::set_follow_rotation,
                  true)
        .property("follow_scale", &BoneFollower::get_follow_scale, &BoneFollower::set_follow_scale, false);
}

void BoneFollower::_enter_tree() {
    Node2D::_enter_tree();
    if (auto* sprite = dynamic_cast<SkeletalSprite*>(get_parent())) {
        ++sprite->followers_in_tree_;
        counted_by_ = WeakRef<SkeletalSprite>(sprite);
    }
}

void BoneFollower::_exit_tree() {
    // The sprite counted on entry is the one to decrement, whatever the parent is by now; if it no
    // longer exists, nothing is left to correct.
    if (SkeletalSprite* sprite = counted_by_.get()) --sprite->followers_in_tree_;
    counted_by_ = WeakRef<SkeletalSprite>();
    Node2D::_exit_tree();
}

void BoneFollower::follow(const Transform2D& bone_world) {
    set_position(bone_world.origin);
    if (follow_rotation_) set_rotation(bone_world.get_rotation());
    if (follow_scale_) set_scale(bone_world.get_scale());
}

}  // namespace eng
