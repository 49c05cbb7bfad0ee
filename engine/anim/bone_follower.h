#pragma once

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"

namespace eng {

class SkeletalSprite;

// A node that sits on a bone of its parent skeletal sprite (a weapon, an effect anchor, a label
// over the head). The sprite places it each time it poses.
class BoneFollower : public Node2D {
    ENG_CLASS_STATIC(BoneFollower)
public:
    std::string get_class_name() const override { return "BoneFollower"; }

    void set_bone(const std::string& bone) { bone_ = bone; }
    const std::string& get_bone() const { return bone_; }
    void set_follow_rotation(bool on) { follow_rotation_ = on; }
    bool get_follow_rotation() const { return follow_rotation_; }
    void set_follow_scale(bool on) { follow_scale_ = on; }
    bool get_follow_scale() const { return follow_scale_; }

    // Called by the sprite with the bone's transform in the sprite's space.
    void follow(const Transform2D& bone_world);

    void _enter_tree() override;
    void _exit_tree() override;

private:
    // The sprite this follower is counted by while both are in the tree.
    WeakRef<SkeletalSprite> counted_by_;
    std::string bone_;
    bool follow_rotation_ = true;
    bool follow_scale_ = false;
};

}  // namespace eng
