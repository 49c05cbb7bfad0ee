#pragma once

namespace eng {
class BtTaskRegistry;
}

namespace quib {

// The game's behaviour-tree tasks, known to tree files by name. Registered from start-up code:
// nothing in the tasks' own files would keep them in the linked game.
class TasksGlob {
public:
    // Adds the battle tasks and the movement task they share with the field; names already taken
    // are left as they are.
    static void register_battle_tasks(eng::BtTaskRegistry& registry);
    // Adds the field's building-block tasks (distance, facing, waits, following, moving, points) and
    // the field life of foes and non-player characters: wandering, chatting, reactions, naps and work.
    static void register_field_tasks(eng::BtTaskRegistry& registry);
};

}  // namespace quib
