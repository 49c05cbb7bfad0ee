#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Picks a point in a disc around the wander home (or the unit itself) into a tree variable.
class RandomCirclePoint : public eng::BtTask {
    ENG_CLASS_STATIC(RandomCirclePoint)
public:
    static constexpr double UnsetRadius = -1.0;
    static constexpr double DefaultRadius = 100.0;

    eng::StringName move_to_var = "move_to_position";
    double radius = UnsetRadius;
    bool is_origin_hero = false;

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
