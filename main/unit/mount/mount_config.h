#pragma once

#include <memory>
#include <string>

#include "engine/core/resource.h"

namespace quib {

// One kind of mount: the sprite drawn under the rider and how much faster it goes.
class MountConfig : public eng::Resource {
    ENG_CLASS(MountConfig)
public:
    static constexpr const char* SkateboardPath = "main/unit/mount/skateboard_mount_config";

    // The mount's sprite scene; it plays "up", "down", "left" and "right" as the rider turns.
    std::string mount_scene;
    double speed_multiplier = 1.5;
    std::string mount_id = "skateboard";
    // Kept with the configuration; the mount slot does not apply it.
    double y_position_offset = 0.0;

    // The skateboard, the one mount the game ships; the same instance on every call.
    static std::shared_ptr<MountConfig> skateboard();
};

}  // namespace quib
