#include "main/unit/mount/mount_config.h"

namespace quib {

ENG_DEFINE_CLASS(MountConfig, "MountConfig") {
    c.field("mount_scene", &MountConfig::mount_scene)
        .field("speed_multiplier", &MountConfig::speed_multiplier, 1.5)
        .field("mount_id", &MountConfig::mount_id, std::string("skateboard"))
        .field("y_position_offset", &MountConfig::y_position_offset, 0.0);
}

std::shared_ptr<MountConfig> MountConfig::skateboard() {
    static const std::shared_ptr<MountConfig> config = [] {
        auto made = std::make_shared<MountConfig>();
        made->set_path(SkateboardPath);
        made->mount_scene = "main/unit/mount/skateboard";
        return made;
    }();
    return config;
}

}  // namespace quib
