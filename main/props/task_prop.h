#pragma once

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

class UnitRoot;

// A map's task station, where units work; its claims and cooldown come with the task props' own work.
class TaskProp : public eng::Node2D {
public:
    eng::StringName task_id;
    // Where a unit stands to work it; the prop itself without one.
    eng::WeakRef<eng::Node2D> interact_point;

    eng::Signal<TaskProp*, UnitRoot*> task_completed;

    eng::Vector2 get_interact_position() const {
        const eng::Node2D* point = interact_point.get();
        return point ? point->get_global_position() : get_global_position();
    }
};

}  // namespace quib
