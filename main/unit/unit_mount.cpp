/*
 * Puts a mount's sprite under the rider, holds the rider in its idle animation and scales the
 * body's speed, then undoes this on dismount. The speed from before mounting is saved here and put
 * back as it was. While mounted, the skeleton's facing signal picks the mount's animation.
 */
#include "main/unit/unit_mount.h"

#include <cctype>

#include "engine/anim/skeletal_sprite.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

void UnitMount::mount(std::shared_ptr<MountConfig> config) {
    UnitRoot* root = unit_root.get();
    if (!config || !root) return;
    // Built before the old mount is taken off, so a failed build leaves the rider on the mount it
    // had.
    std::unique_ptr<eng::SkeletalSprite> sprite = config->instantiate_sprite();
    if (!sprite) return;
    // Must come before the speed is saved below. With a base of 1.0, going from a 1.5 mount to a
    // 2.0 one gives 2.0; saving first would store 1.5 and give 3.0, and the rider would not get
    // back to 1.0.
    if (is_mounted) dismount();
    UnitBody* body = root->get_unit_body();
    UnitSkeleton* skeleton = root->get_skeleton();
    UnitMapSpaceTracker* tracker = root->get_map_space_tracker();
    mount_config = config;
    pre_mount_speed_scalar = body ? body->speed_scalar : 1.0;

    if (tracker) {
        sprite->set_name(root->get_name() + "MountSprite");
        auto* added = static_cast<eng::SkeletalSprite*>(tracker->add_child(std::move(sprite)));
        // Just before the skeleton, so it is drawn beneath the figure.
        if (skeleton && skeleton->get_parent() == tracker) {
            const std::vector<eng::Node*> children = tracker->get_children();
            for (int i = 0; i < static_cast<int>(children.size()); ++i) {
                if (children[static_cast<size_t>(i)] == skeleton) {
                    tracker->move_child(added, i);
                    break;
                }
            }
        }
        mount_sprite = added;
    }
    if (skeleton) {
        // Set before later movement requests arrive: with this flag on, the skeleton still notes
        // that it is moving but stays in idle.
        skeleton->is_mounted = true;
        skeleton->set_idle_animation();
    }
    if (body) {
        body->speed_scalar = pre_mount_speed_scalar * config->speed_multiplier;
        body->_apply_speed_scalar();
    }
    if (skeleton) {
        skeleton->facing_updated.connect(this, &UnitMount::on_facing_updated);
        // The signal fires only when the facing changes, so the present facing is applied once by
        // hand; otherwise the mount would have no animation until the rider's first turn.
        on_facing_updated(skeleton->current_facing);
    }
    is_mounted = true;
}

void UnitMount::dismount() {
    if (!is_mounted) return;
    UnitRoot* root = unit_root.get();
    UnitSkeleton* skeleton = root ? root->get_skeleton() : nullptr;
    UnitBody* body = root ? root->get_unit_body() : nullptr;
    if (skeleton) {
        skeleton->is_mounted = false;
        // With the flag already cleared, this picks the move animation if the rider is walking at
        // that moment, and idle otherwise.
        skeleton->play_movement_track();
    }
    if (body) {
        body->speed_scalar = pre_mount_speed_scalar;
        body->_apply_speed_scalar();
    }
    if (skeleton) skeleton->facing_updated.disconnect(this, &UnitMount::on_facing_updated);
    if (eng::SkeletalSprite* sprite = mount_sprite.get()) sprite->queue_free();
    mount_sprite.reset();
    mount_config.reset();
    is_mounted = false;
}

void UnitMount::on_facing_updated(UnitFacing facing) {
    eng::SkeletalSprite* sprite = mount_sprite.get();
    eng::AnimationState* state = sprite ? sprite->get_animation_state() : nullptr;
    if (!state) return;
    std::string name = UnitGlob::facing_to_string(facing);
    // The mount's animations are named by the facing in lower case. The cast to unsigned char is
    // needed because std::tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    state->set_animation(0, name, true);
}

}  // namespace quib
