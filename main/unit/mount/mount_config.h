#pragma once

#include <memory>
#include <string>

#include "engine/core/resource.h"

namespace eng {
class PackedScene;
class SkeletalSprite;
}  // namespace eng

namespace quib {

// One kind of mount, a stored resource: the sprite drawn under the rider and how much faster it goes.
class MountConfig : public eng::Resource {
    ENG_CLASS(MountConfig)
public:
    static constexpr const char* SkateboardPath = "main/unit/mount/skateboard_mount_config";

    // The mount's sprite scene, rooted in a skeletal sprite that loops "up", "down", "left" and
    // "right" as the rider turns.
    std::shared_ptr<eng::PackedScene> mount_scene;
    double speed_multiplier = 1.5;
    std::string mount_id = "skateboard";
    // Kept with the configuration; the mount slot does not apply it.
    double y_position_offset = 0.0;

    // The mount's sprite, built from its scene; null, with the fault logged, when the scene is missing
    // or its root is no skeletal sprite.
    std::unique_ptr<eng::SkeletalSprite> instantiate_sprite() const;

    // The skateboard, the one mount the game ships, from its stored configuration; null, with the
    // fault logged, when that file is missing or broken.
    static std::shared_ptr<MountConfig> skateboard();
};

}  // namespace quib
