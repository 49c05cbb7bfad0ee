/*
 * Registers the prop node types by name, so that a scene can create them from text and reach
 * TaskProp's signals by name.
 */
#include "main/props/prop_glob.h"

#include "engine/scene/node_registry.h"
#include "main/props/fight_station.h"
#include "main/props/task_prop.h"
#include "main/unit/unit_root.h"

namespace quib {

void PropGlob::register_prop_node_types(eng::NodeRegistry& r) {
    // These strings are lookup keys: renaming one breaks whatever refers to it by the old name.
    r.add<TaskProp, eng::Node2D>("TaskProp")
        .signal("task_claimed", &TaskProp::task_claimed)
        .signal("task_started", &TaskProp::task_started)
        .signal("task_completed", &TaskProp::task_completed)
        .signal("task_released", &TaskProp::task_released)
        .signal("interrupt_requested", &TaskProp::interrupt_requested);
    r.add<FightStation, eng::Node2D>("FightStation");
}

}  // namespace quib
