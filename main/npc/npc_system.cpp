#include "main/npc/npc_system.h"

namespace quib {

void NpcSystem::reset_active_system_vars() {
    spawner_by_unit.clear();
    units_in_conversation.clear();
    dialogue_foreground = nullptr;
    dialogue_queue.clear();
    dialogue_block_count = 0;
}

}  // namespace quib
