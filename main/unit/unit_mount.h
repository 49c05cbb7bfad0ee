#pragma once

#include <memory>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "main/unit/mount/mount_config.h"
#include "main/unit/unit_enums.h"

namespace eng {
class SkeletalSprite;
}

namespace quib {

class UnitRoot;

// The mount slot of every unit: puts a mount under the rider's figure and makes the body faster.
class UnitMount : public eng::Node2D {
public:
    std::string get_class_name() const override { return "UnitMount"; }

    eng::WeakRef<UnitRoot> unit_root;
    bool is_mounted = false;
    eng::WeakRef<eng::SkeletalSprite> mount_sprite;
    std::shared_ptr<MountConfig> mount_config;
    double pre_mount_speed_scalar = 1.0;

    // Replaces a mount already on. A configuration whose sprite cannot be built is refused (logged),
    // leaving the rider as it was.
    void mount(std::shared_ptr<MountConfig> config);
    // Nothing when no mount is on.
    void dismount();

private:
    void on_facing_updated(UnitFacing facing);
};

}  // namespace quib
