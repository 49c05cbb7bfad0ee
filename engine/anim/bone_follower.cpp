#include "engine/anim/bone_follower.h"

namespace eng {

ENG_DEFINE_CLASS(BoneFollower, "BoneFollower") {
    c.property("bone", &BoneFollower::get_bone, &BoneFollower::set_bone, std::string())
        .property("follow_rotation", &BoneFollower::get_follow_rotation, &BoneFollower::set_follow_rotation,
                  true)
        .property("follow_scale", &BoneFollower::get_follow_scale, &BoneFollower::set_follow_scale, false);
}

void BoneFollower::follow(const Transform2D& bone_world) {
    set_position(bone_world.origin);
    if (follow_rotation_) set_rotation(bone_world.get_rotation());
    if (follow_scale_) set_scale(bone_world.get_scale());
}

}  // namespace eng
